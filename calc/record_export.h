#pragma once

#include "design_aids.h"
#include "record_store.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledbuck {

// A record in a saved text file is its "---<time>---" line, the value lines
// of the field table's kRecordLines and a blank line; these read such a
// file's dated lines.
bool IsRecordHeader(std::string_view line);
// The time inside a record's first line.
std::string_view RecordTime(std::string_view header);

// One CSV field as RFC 4180 writes it: quoted, inner quotes doubled, when it
// holds a comma, a quote, a line break or blanks at either end.
std::string CsvField(std::string_view text);

// Which column of the field table names the CSV's columns.
enum class NameLanguage { Chinese, English };

// A column of the design aids in the CSV: the aid's part, named in both
// languages, in the unit its cells are written in; the value is missing
// where the design gives that aid none.
struct AidColumn {
    std::string_view name;        // Chinese
    std::string_view englishName;
    std::string_view unit;
    std::optional<double> (*value)(const DesignAids& aids);
};
// The aids' columns in the order the design aids show them: the E96 and the
// E24 sense resistor with the current, error, power and power rating each
// gives, the E12 inductor with its ripple and currents, the dimming
// contrast. Currents, powers and ratios to four significant digits, as the
// aids show them; series values as they are.
extern const std::array<AidColumn, 16> kAidColumns;

// The headings of the columns that are not a table's, in the interface's
// language.
struct CsvHeadings {
    std::string_view product;
    std::string_view time;
    std::string_view warnings;
};

// The warning of a design as the interface writes it, for the warnings
// column; called from several threads at once.
using WarningText = std::function<std::string(const NoFrequencyWarning& warning)>;

// Where building the CSV tells how far it is and learns that it is to stop.
struct CsvProgress {
    std::atomic<std::size_t>* done = nullptr;      // records written so far, when not null
    const std::atomic<bool>* cancel = nullptr;     // set: stop soon, the result then unusable
};

// The UTF-8 byte-order mark the CSV starts with, so that spreadsheets read
// it as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The records as CSV, each row ending in CRLF: the byte-order mark, a
// heading row, then one row per record, its design made again from its
// texts. Columns: the product, the time, the four targets (the dimming
// frequency empty when none was typed), every field of the table in the
// order of the signal path as the labels show it, empty where the product
// has no such field, the aids' columns, then the warnings. A target's,
// field's or aid's heading is its name and unit, "二极管耐压 (V)".
std::string DesignsCsv(const RecordStore& records, NameLanguage language, const CsvHeadings& headings,
                       const WarningText& warningText, CsvProgress progress = {});
// The same in pieces to be written one after another: the byte-order mark
// with the heading row, then the rows of consecutive runs of records, made
// on up to threads threads (0: as many as the machine runs at once).
std::vector<std::string> DesignsCsvPieces(const RecordStore& records, NameLanguage language,
                                          const CsvHeadings& headings, const WarningText& warningText,
                                          CsvProgress progress = {}, unsigned threads = 0);

} // namespace ledbuck
