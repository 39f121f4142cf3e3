#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ledbuck {

// A record in the record list is its "---<time>---" line, the eight field
// lines ("caption: value unit", e.g. "Vin: 24V") and a blank line.
inline constexpr std::size_t kRecordFieldCount = 8;

// Whether a line is a record's dated first line.
bool IsRecordHeader(std::string_view line);
// The time inside a record's first line.
std::string_view RecordTime(std::string_view header);

// A field line split into its parts: "建议电感值: 1.25E-05uH" gives
// "建议电感值", "1.25E-05" and "uH". A line without ": " is all value.
struct RecordField {
    std::string_view caption;
    std::string_view value;
    std::string_view unit;
};
RecordField SplitRecordField(std::string_view line);

// One CSV field as RFC 4180 writes it: quoted, inner quotes doubled, when it
// holds a comma, a quote, a line break or blanks at either end.
std::string CsvField(std::string_view text);

// The records among the lines 0 .. count-1 as CSV: a header row, then one
// row per record, each row ending in CRLF. Columns: the time (headed
// timeColumn), then each field's value, headed by the caption and unit of
// the first record's field ("Vin (V)"). A field line missing from a cut-off
// record gives an empty cell; lines outside any record are left out.
using LineAt = std::function<std::string_view(std::size_t)>;
std::string RecordsCsv(std::size_t count, const LineAt& lineAt, std::string_view timeColumn);

} // namespace ledbuck
