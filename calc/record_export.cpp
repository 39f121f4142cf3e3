#include "record_export.h"

#include "design_fields.h"
#include "value_text.h"

#include <cstdint>
#include <cstring>


namespace ledbuck {

namespace {

constexpr std::string_view kHeaderMark = "---";

// Whether RFC 4180 needs the field quoted: a comma, a quote or a line
// break inside, or blanks at either end that a reader would trim.
// Whether any byte of the word is one of the four that need quotes, eight
// bytes at a time: a byte equal to c leaves a zero byte in word ^ c, which
// (x - 0x01..) & ~x & 0x80.. finds.
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;
constexpr bool HasZeroByte(std::uint64_t x) { return ((x - kOnes) & ~x & kHighs) != 0; }
constexpr bool HasQuotedByte(std::uint64_t word)
{
    return HasZeroByte(word ^ (kOnes * ',')) || HasZeroByte(word ^ (kOnes * '"')) || HasZeroByte(word ^ (kOnes * '\r'))
        || HasZeroByte(word ^ (kOnes * '\n'));
}

bool NeedsQuotes(std::string_view text)
{
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        return true;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (HasQuotedByte(word))
            return true;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

void AppendCsvField(std::string& out, std::string_view text)
{
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out.push_back('"');
    for (std::size_t from = 0;;) {
        const std::size_t quote = text.find('"', from);
        out += text.substr(from, quote - from);
        if (quote == std::string_view::npos)
            break;
        out += "\"\"";
        from = quote + 1;
    }
    out.push_back('"');
}

std::string Heading(std::string_view name, std::string_view unit)
{
    return std::string(name).append(" (").append(unit).append(")");
}

} // namespace

bool IsRecordHeader(std::string_view line)
{
    return line.size() >= 2 * kHeaderMark.size() && line.starts_with(kHeaderMark) && line.ends_with(kHeaderMark);
}

std::string_view RecordTime(std::string_view header)
{
    return header.substr(kHeaderMark.size(), header.size() - 2 * kHeaderMark.size());
}

std::string CsvField(std::string_view text)
{
    std::string out;
    AppendCsvField(out, text);
    return out;
}

std::string DesignsCsvHeading(NameLanguage language, const CsvHeadings& headings)
{
    const bool english = language == NameLanguage::English;
    std::string out;
    bool first = true;
    const auto cell = [&out, &first](std::string_view text) {
        if (!first)
            out.push_back(',');
        first = false;
        AppendCsvField(out, text);
    };
    cell(headings.product);
    cell(headings.time);
    for (const TargetField& t : kTargetFields)
        cell(Heading(english ? t.englishName : t.name, t.shownUnit));
    for (const DesignField* f : FieldsBySignalPath())
        cell(Heading(english ? f->englishName : f->name, f->shownUnit));
    cell(headings.aids);
    cell(headings.warnings);
    out += "\r\n";
    return out;
}

void AppendDesignsCsvRows(std::string& out, std::span<const CsvRecord> records)
{
    const auto fields = FieldsBySignalPath();
    // Each row is written through a pointer into room made for its longest
    // form: numbers never need quotes, texts at most double in quoting.
    const auto quotedRoom = [](std::string_view text) { return 2 * text.size() + 3; };
    constexpr std::size_t kNumberCells = kTargetFields.size() + kDesignFields.size();
    const auto writeText = [](char* at, std::string_view text, bool separator) {
        if (separator)
            *at++ = ',';
        if (!NeedsQuotes(text)) {
            std::memcpy(at, text.data(), text.size());
            return at + text.size();
        }
        *at++ = '"';
        for (const char c : text) {
            if (c == '"')
                *at++ = '"';
            *at++ = c;
        }
        *at++ = '"';
        return at;
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CsvRecord& r = records[i];
        const Design& d = r.record->design;
        const std::string_view product = d.product ? d.product->product : std::string_view();
        const std::size_t room = quotedRoom(product) + quotedRoom(r.time) + quotedRoom(r.record->aids)
            + quotedRoom(r.record->warnings) + kNumberCells * (1 + kMaxNumberTextChars) + 2;
        const std::size_t rowStart = out.size();
        out.resize(rowStart + room);
        char* const start = out.data() + rowStart;
        char* at = writeText(start, product, false);
        at = writeText(at, r.time, true);
        for (const double v : {d.targets.vin, d.targets.vled, d.targets.iled}) {
            *at++ = ',';
            at = WriteNumberText(at, v);
        }
        *at++ = ',';
        if (d.targets.dimming.kind == DimmingInput::Kind::Number)
            at = WriteNumberText(at, d.targets.dimming.kilohertz);
        for (const DesignField* f : fields) {
            *at++ = ',';
            if (d.product && HasField(*d.product, *f))
                at = WriteNumberText(at, ShownValue(*f, d));
        }
        at = writeText(at, r.record->aids, true);
        at = writeText(at, r.record->warnings, true);
        *at++ = '\r';
        *at++ = '\n';
        out.resize(rowStart + static_cast<std::size_t>(at - start));
        // Rows are much alike: the first one's size, with a margin, sizes
        // the whole once.
        if (i == 0) {
            constexpr std::size_t kMarginPercent = 125;
            out.reserve(out.size() + (room + out.size() - rowStart) * (records.size() - 1) * kMarginPercent / 200);
        }
    }
}

std::string DesignsCsv(std::span<const CsvRecord> records, NameLanguage language, const CsvHeadings& headings)
{
    std::string out = DesignsCsvHeading(language, headings);
    AppendDesignsCsvRows(out, records);
    return out;
}

} // namespace ledbuck
