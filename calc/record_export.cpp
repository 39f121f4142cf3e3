#include "record_export.h"

#include "design_fields.h"
#include "value_text.h"

#include <vector>

namespace ledbuck {

namespace {

constexpr std::string_view kHeaderMark = "---";

void AppendRow(std::string& out, const std::vector<std::string>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out += CsvField(cells[i]);
    }
    out += "\r\n";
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

std::string DesignsCsv(std::span<const CsvRecord> records, NameLanguage language, const CsvHeadings& headings)
{
    const bool english = language == NameLanguage::English;
    const auto fields = FieldsBySignalPath();
    std::vector<std::string> cells{std::string(headings.product), std::string(headings.time)};
    for (const TargetField& t : kTargetFields)
        cells.push_back(Heading(english ? t.englishName : t.name, t.shownUnit));
    for (const DesignField* f : fields)
        cells.push_back(Heading(english ? f->englishName : f->name, f->shownUnit));
    cells.emplace_back(headings.aids);
    cells.emplace_back(headings.warnings);

    std::string out;
    AppendRow(out, cells);
    for (const CsvRecord& r : records) {
        const Design& d = r.record->design;
        cells.clear();
        cells.emplace_back(d.product ? d.product->product : std::string_view());
        cells.emplace_back(r.time);
        for (const double v : {d.targets.vin, d.targets.vled, d.targets.iled})
            cells.push_back(NumberToText(v));
        cells.push_back(d.targets.dimming.kind == DimmingInput::Kind::Number ? NumberToText(d.targets.dimming.kilohertz)
                                                                             : std::string());
        for (const DesignField* f : fields)
            cells.push_back(d.product && HasField(*d.product, *f) ? NumberToText(ShownValue(*f, d)) : std::string());
        cells.push_back(r.record->aids);
        cells.push_back(r.record->warnings);
        AppendRow(out, cells);
    }
    return out;
}

} // namespace ledbuck
