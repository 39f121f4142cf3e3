/*
 * Turns the text lines of the record list into a table. RecordsCsv walks the lines by index, finds
 * each record's start with IsRecordHeader, has SplitRecordField cut the lines below it into
 * caption, value and unit, and hands the row to AppendRow, which passes every cell through
 * CsvField. The cells are views into the caller's lines, so what lineAt returns has to stay valid
 * until that record's row is written.
 */
#include "record_export.h"

#include <algorithm>
#include <array>

namespace ledbuck {

namespace {

constexpr std::string_view kHeaderMark = "---";
constexpr std::string_view kCaptionEnd = ": ";
// What a displayed number is written with (NumberToText), a decimal comma
// included; a unit never starts with one of these.
constexpr std::string_view kNumberCharacters = "0123456789+-.,E";

void AppendRow(std::string& out, const std::array<std::string_view, kRecordFieldCount + 1>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out += CsvField(cells[i]);
    }
    out += "\r\n";
}

} // namespace

bool IsRecordHeader(std::string_view line)
{
    // Five dashes pass both mark tests although the marks overlap. The size test turns them down,
    // so the subtraction in RecordTime cannot wrap for an accepted line; six dashes give an empty
    // time.
    return line.size() >= 2 * kHeaderMark.size() && line.starts_with(kHeaderMark) && line.ends_with(kHeaderMark);
}

std::string_view RecordTime(std::string_view header)
{
    return header.substr(kHeaderMark.size(), header.size() - 2 * kHeaderMark.size());
}

RecordField SplitRecordField(std::string_view line)
{
    RecordField field;
    std::string_view rest = line;
    if (const std::size_t colon = line.find(kCaptionEnd); colon != std::string_view::npos) {
        field.caption = line.substr(0, colon);
        rest = line.substr(colon + kCaptionEnd.size());
    }
    // With nothing after the number the search gives npos, which min cuts to the length, leaving
    // the unit empty. "24V" splits at 1+1 = 2 into "24" and "V".
    const std::size_t end = std::min(rest.find_first_not_of(kNumberCharacters), rest.size());
    field.value = rest.substr(0, end);
    field.unit = rest.substr(end);
    return field;
}

std::string CsvField(std::string_view text)
{
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos
        || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (const char c : text) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string RecordsCsv(std::size_t count, const LineAt& lineAt, std::string_view timeColumn)
{
    std::string out;
    std::array<std::string_view, kRecordFieldCount + 1> cells{};
    std::array<std::string, kRecordFieldCount> headings;
    bool headed = false;
    for (std::size_t row = 0; row < count; ++row) {
        const std::string_view header = lineAt(row);
        if (!IsRecordHeader(header))
            continue;
        // Without this a cut-off record would repeat the previous record's values in its missing
        // cells.
        cells.fill({});
        cells[0] = RecordTime(header);
        std::size_t field = 0;
        // A record's fields are the lines after its first, up to the next
        // record.
        for (; field < kRecordFieldCount && row + 1 < count && !IsRecordHeader(lineAt(row + 1)); ++field) {
            ++row;
            const RecordField parts = SplitRecordField(lineAt(row));
            cells[field + 1] = parts.value;
            if (!headed)
                headings[field] = std::string(parts.caption) + " (" + std::string(parts.unit) + ")";
        }
        // The header row has to wait until the first record's fields are read, because its
        // headings come from them.
        if (!headed) {
            std::array<std::string_view, kRecordFieldCount + 1> head{timeColumn};
            for (std::size_t i = 0; i < kRecordFieldCount; ++i)
                head[i + 1] = headings[i];
            AppendRow(out, head);
            headed = true;
        }
        AppendRow(out, cells);
    }
    if (!headed) {
        out += CsvField(timeColumn);
        out += "\r\n";
    }
    return out;
}

} // namespace ledbuck
