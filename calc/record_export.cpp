#include "record_export.h"

#include "design_fields.h"
#include "value_text.h"


namespace ledbuck {

namespace {

constexpr std::string_view kHeaderMark = "---";

// Whether RFC 4180 needs the field quoted: a comma, a quote or a line
// break inside, or blanks at either end that a reader would trim.
bool NeedsQuotes(std::string_view text)
{
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        return true;
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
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

std::string DesignsCsv(std::span<const CsvRecord> records, NameLanguage language, const CsvHeadings& headings)
{
    const bool english = language == NameLanguage::English;
    const auto fields = FieldsBySignalPath();
    std::string out;
    // Cells are written straight into out, each after its separator.
    bool first = true;
    const auto cell = [&out, &first](std::string_view text) {
        if (!first)
            out.push_back(',');
        first = false;
        AppendCsvField(out, text);
    };
    const auto endRow = [&out, &first] {
        out += "\r\n";
        first = true;
    };

    cell(headings.product);
    cell(headings.time);
    for (const TargetField& t : kTargetFields)
        cell(Heading(english ? t.englishName : t.name, t.shownUnit));
    for (const DesignField* f : fields)
        cell(Heading(english ? f->englishName : f->name, f->shownUnit));
    cell(headings.aids);
    cell(headings.warnings);
    endRow();

    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t rowStart = out.size();
        const CsvRecord& r = records[i];
        const Design& d = r.record->design;
        cell(d.product ? d.product->product : std::string_view());
        cell(r.time);
        for (const double v : {d.targets.vin, d.targets.vled, d.targets.iled})
            cell(NumberToText(v));
        cell(d.targets.dimming.kind == DimmingInput::Kind::Number ? NumberToText(d.targets.dimming.kilohertz)
                                                                  : std::string());
        for (const DesignField* f : fields)
            cell(d.product && HasField(*d.product, *f) ? NumberToText(ShownValue(*f, d)) : std::string());
        cell(r.record->aids);
        cell(r.record->warnings);
        endRow();
        // Rows are much alike: the first one's size, with a margin, sizes
        // the whole once.
        if (i == 0) {
            constexpr std::size_t kMarginPercent = 125;
            out.reserve(out.size() + (out.size() - rowStart) * (records.size() - 1) * kMarginPercent / 100);
        }
    }
    return out;
}

} // namespace ledbuck
