#pragma once

#include "result_labels.h"
#include "design.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace ledbuck {

// A record in the record list is its "---<time>---" line, the value lines
// of the field table's kRecordLines and a blank line.
bool IsRecordHeader(std::string_view line);
// The time inside a record's first line.
std::string_view RecordTime(std::string_view header);

// A completed design kept beside its record, with the texts that the
// interface wrote for its aids.
struct DesignRecord {
    std::array<std::string, kInputBoxCount> texts; // as typed
    Design design;
    std::string aids;     // the design aids, one after another
    std::string warnings; // empty without any
};

// One CSV field as RFC 4180 writes it: quoted, inner quotes doubled, when it
// holds a comma, a quote, a line break or blanks at either end.
std::string CsvField(std::string_view text);

// Which column of the field table names the CSV's columns.
enum class NameLanguage { Chinese, English };

// The headings of the columns that are not the field table's, in the
// interface's language.
struct CsvHeadings {
    std::string_view product;
    std::string_view time;
    std::string_view aids;
    std::string_view warnings;
};

struct CsvRecord {
    std::string_view time; // of the record's dated line
    const DesignRecord* record;
};

// The records as CSV, each row ending in CRLF: a heading row, then one row
// per record. Columns: the product, the time, the four targets (the dimming
// frequency empty when none was typed), every field of the table in the
// order of the signal path as the labels show it, empty where the product
// has no such field, then the aids and the warnings. A target's or field's
// heading is its name and shown unit, "二极管耐压 (V)".
std::string DesignsCsv(std::span<const CsvRecord> records, NameLanguage language, const CsvHeadings& headings);
// The same in pieces: the heading row, then the rows of records appended.
std::string DesignsCsvHeading(NameLanguage language, const CsvHeadings& headings);
void AppendDesignsCsvRows(std::string& out, std::span<const CsvRecord> records);

} // namespace ledbuck
