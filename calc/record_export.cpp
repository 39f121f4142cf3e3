/*
 * Turns stored records into CSV text and recognises the dated lines of saved text files. The
 * records are split into consecutive runs, each written by one thread into its own string, so the
 * pieces joined in order give the file without any locking. Each row is built in a fixed buffer
 * whose size is worked out beforehand, and only the warning goes straight to the output. The
 * heading row and the record rows walk the same field and aid tables, which keeps headings above
 * their cells.
 */
#include "record_export.h"

#include "design_fields.h"
#include "value_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

namespace ledbuck {

namespace {

constexpr std::string_view kHeaderMark = "---";

// The bytes for which RFC 4180 quotes a field: a comma, a quote, a line
// break; blanks at either end are looked at apart.
constexpr std::array<bool, 256> kQuotedBytes = [] {
    std::array<bool, 256> quoted{};
    for (const unsigned char c : {',', '"', '\r', '\n'})
        quoted[c] = true;
    return quoted;
}();

bool NeedsQuotes(std::string_view text)
{
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        return true;
    // The cast matters for Chinese text: its UTF-8 bytes are above 127 and would index below zero
    // where char is signed.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return kQuotedBytes[static_cast<unsigned char>(c)]; });
}

// Writes the field at at, which has room for 2 * text.size() + 2 bytes;
// returns the end.
char* WriteCsvField(char* at, std::string_view text)
{
    // The worst case is a text of nothing but quotes, which doubles and gains the outer pair. For
    // example, a"b has 3 bytes and becomes "a""b" with 6, within the 8 allowed.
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
}

void AppendCsvField(std::string& out, std::string_view text)
{
    // Grows out to the field's worst case, writes in place, then cuts it back to what was used.
    // The start pointer is taken after the first resize because that may move the buffer; for the
    // same reason text must not point into out.
    const std::size_t from = out.size();
    out.resize(from + 2 * text.size() + 2);
    char* const start = out.data() + from;
    out.resize(from + static_cast<std::size_t>(WriteCsvField(start, text) - start));
}

std::string Heading(std::string_view name, std::string_view unit)
{
    return std::string(name).append(" (").append(unit).append(")");
}

// An aid's value as the aids show it.
double Brief(double value) { return RoundToSignificantDigits(value, kAidShownDigits); }

constexpr double kMicrohenriesPerHenry = 1e6;
constexpr double kPercentPerFraction = 100;

// The column of one member of a choice that may be missing, its value
// passed through shown.
template <auto kChoice, auto kMember, double (*kShown)(double)>
std::optional<double> Member(const DesignAids& aids)
{
    // The member pointers are template arguments, so each instantiation is an ordinary function
    // that fits the value pointer of AidColumn.
    const auto& choice = aids.*kChoice;
    if (!choice)
        return std::nullopt;
    return kShown((*choice).*kMember);
}

double AsIs(double v) { return v; }
double BriefMicrohenries(double henries) { return Brief(henries * kMicrohenriesPerHenry); }
// For ratios kept as fractions: 0.3 is written as 30. The errorPercent columns go through Brief
// alone, without this factor.
double BriefPercent(double fraction) { return Brief(fraction * kPercentPerFraction); }

template <auto kChoice>
std::optional<double> RatingWatts(const DesignAids& aids)
{
    // Two things can be missing here, the resistor itself and a rating for it; either one leaves
    // the cell empty.
    const auto& choice = aids.*kChoice;
    if (!choice || !choice->rating)
        return std::nullopt;
    return choice->rating->watts;
}

std::optional<double> Contrast(const DesignAids& aids) { return Brief(aids.contrastRatio); }

using A = DesignAids;
using R = SenseResistorChoice;
using L = InductorChoice;

} // namespace

const std::array<AidColumn, 16> kAidColumns = {{
    {"E96检流电阻", "E96 sense resistor", "ohm", Member<&A::senseE96, &R::resistance, AsIs>},
    {"E96电阻LED电流", "LED current with E96 resistor", "A", Member<&A::senseE96, &R::ledCurrent, Brief>},
    {"E96电阻电流误差", "LED current error with E96 resistor", "%", Member<&A::senseE96, &R::errorPercent, Brief>},
    {"E96电阻功率", "E96 resistor power", "W", Member<&A::senseE96, &R::power, Brief>},
    {"E96电阻额定功率", "E96 resistor power rating", "W", RatingWatts<&A::senseE96>},
    {"E24检流电阻", "E24 sense resistor", "ohm", Member<&A::senseE24, &R::resistance, AsIs>},
    {"E24电阻LED电流", "LED current with E24 resistor", "A", Member<&A::senseE24, &R::ledCurrent, Brief>},
    {"E24电阻电流误差", "LED current error with E24 resistor", "%", Member<&A::senseE24, &R::errorPercent, Brief>},
    {"E24电阻功率", "E24 resistor power", "W", Member<&A::senseE24, &R::power, Brief>},
    {"E24电阻额定功率", "E24 resistor power rating", "W", RatingWatts<&A::senseE24>},
    {"E12电感", "E12 inductor", "uH", Member<&A::inductorE12, &L::inductance, BriefMicrohenries>},
    {"E12电感纹波", "E12 inductor ripple", "A", Member<&A::inductorE12, &L::ripple, Brief>},
    {"纹波占LED电流", "Ripple of LED current", "%", Member<&A::inductorE12, &L::rippleRatio, BriefPercent>},
    {"E12电感峰值电流", "E12 inductor peak current", "A", Member<&A::inductorE12, &L::peakCurrent, Brief>},
    {"E12电感耐流", "E12 inductor current rating", "A", Member<&A::inductorE12, &L::currentRating, Brief>},
    {"调光对比度", "Dimming contrast ratio", ":1", Contrast},
}};

namespace {

// Number cells of a row: the targets, the fields and the aids.
constexpr std::size_t kNumberCells = kTargetFields.size() + kDesignFields.size() + kAidColumns.size();

// Room for a row without its warning: the product and the time quoted at
// their longest, every number cell at its longest after its comma, the
// line's end.
std::size_t RowRoom()
{
    std::size_t product = 0;
    for (const ProductWindow& p : ProductWindows())
        product = std::max(product, p.product.size());
    // In order: the quoted product, a comma, the time, the number cells with their commas, the
    // comma before the warning and the line's end. For the 13 characters of "RQ4870/RQ4871" the
    // first part is 28 bytes.
    return 2 * product + 2 + 1 + kMaxTimestampChars + kNumberCells * (1 + kMaxNumberTextChars) + 1 + 2;
}

// Appends the rows of records [from, to) to out; false when cancelled.
bool AppendRows(std::string& out, const RecordStore& records, std::size_t from, std::size_t to,
                const WarningText& warningText, CsvProgress progress)
{
    // Records between looks at the cancel flag and reports of progress.
    constexpr std::size_t kRecordsPerReport = 1024;
    const auto fields = FieldsBySignalPath();
    // One buffer serves all rows of the run. The writes below don't check its end, so any cell
    // added to a row must be counted in RowRoom.
    std::vector<char> row(RowRoom());
    std::size_t reported = from;
    for (std::size_t i = from; i < to; ++i) {
        // A run of 2500 records reports 1024, 1024 and, after the loop, the remaining 452. The
        // cancel flag is looked at only here, so a run of 1024 records or fewer finishes
        // regardless of it.
        if (i - reported == kRecordsPerReport) {
            if (progress.done)
                progress.done->fetch_add(i - reported, std::memory_order_relaxed);
            reported = i;
            if (progress.cancel && progress.cancel->load(std::memory_order_relaxed))
                return false;
        }
        const RecordValue r = records[i];
        const Design d = DesignOf(r);
        char* at = WriteCsvField(row.data(), r.product->product);
        *at++ = ',';
        at = WriteTimestamp(at, r.time); // digits, slashes, colons and one inner blank: never quoted
        for (const double v : {d.targets.vin, d.targets.vled, d.targets.iled}) {
            *at++ = ',';
            at = WriteNumberText(at, v);
        }
        *at++ = ',';
        // The comma is already written, so a missing number leaves an empty cell and later cells
        // stay in their columns. The fields and aids below work the same way.
        if (d.targets.dimming.kind == DimmingInput::Kind::Number)
            at = WriteNumberText(at, d.targets.dimming.kilohertz);
        for (const DesignField* f : fields) {
            *at++ = ',';
            if (HasField(*r.product, *f))
                at = WriteNumberText(at, ShownValue(*f, d));
        }
        for (const AidColumn& column : kAidColumns) {
            *at++ = ',';
            if (const std::optional<double> v = column.value(d.aids))
                at = WriteNumberText(at, *v);
        }
        *at++ = ',';
        // The row leaves the buffer before the warning is added, since the warning's length has no
        // bound that RowRoom could count.
        out.append(row.data(), static_cast<std::size_t>(at - row.data()));
        // An empty WarningText is allowed and leaves the column blank; calling it would throw.
        if (d.aids.noFrequency && warningText)
            AppendCsvField(out, warningText(*d.aids.noFrequency));
        out += "\r\n";
    }
    if (progress.done)
        progress.done->fetch_add(to - reported, std::memory_order_relaxed);
    return true;
}

// The cells must come in the order AppendRows writes them: product, time, targets, fields, aids,
// warning.
std::string HeadingRow(NameLanguage language, const CsvHeadings& headings)
{
    const bool english = language == NameLanguage::English;
    std::string out(kUtf8ByteOrderMark);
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
    for (const AidColumn& a : kAidColumns)
        cell(Heading(english ? a.englishName : a.name, a.unit));
    cell(headings.warnings);
    out += "\r\n";
    return out;
}

} // namespace

bool IsRecordHeader(std::string_view line)
{
    // The length check keeps the two marks from sharing dashes: "-----" is refused, while "------"
    // passes with an empty time.
    return line.size() >= 2 * kHeaderMark.size() && line.starts_with(kHeaderMark) && line.ends_with(kHeaderMark);
}

// Call it only on a line IsRecordHeader accepts, or the length subtraction can wrap round.
// "---12:30---" has 11 characters, and 11 - 6 leaves the 5 of "12:30".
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

std::vector<std::string> DesignsCsvPieces(const RecordStore& records, NameLanguage language,
                                          const CsvHeadings& headings, const WarningText& warningText,
                                          CsvProgress progress, unsigned threads)
{
    // Fewer records than this a thread are made on one: starting a thread
    // costs more than they take.
    constexpr std::size_t kMinRecordsPerThread = 4096;
    // A row's bytes, about, for reserving each piece's room once.
    constexpr std::size_t kTypicalRowBytes = 256;
    // hardware_concurrency may return 0 when the number is unknown; at least 1 is also what the
    // clamp below needs as its upper bound.
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t n = records.size();
    // 10000 records make 2 parts if threads allows. No records still make one part, which stays
    // empty, so the heading row comes out alone.
    const std::size_t parts = std::clamp<std::size_t>(n / kMinRecordsPerThread, 1, threads);
    std::vector<std::string> pieces(parts + 1);
    pieces[0] = HeadingRow(language, headings);
    // Chars and not bools: the elements of a vector<bool> share bytes, and threads setting
    // neighbouring ones would race.
    std::vector<char> finished(parts, 0);
    const auto make = [&](std::size_t part) {
        // Each part ends where the next begins, so no record is lost or doubled: 13000 records in
        // 3 parts split at 4333 and 8666.
        const std::size_t from = n * part / parts, to = n * (part + 1) / parts;
        std::string& out = pieces[part + 1];
        out.reserve((to - from) * kTypicalRowBytes);
        finished[part] = AppendRows(out, records, from, to, warningText, progress);
    };
    std::vector<std::thread> workers;
    workers.reserve(parts - 1);
    // Part 0 is kept for the calling thread. The count rises only after a thread has started, so
    // if one fails to start, it names the first part still to be made here.
    std::size_t started = 1;
    try {
        for (; started < parts; ++started)
            workers.emplace_back(make, started);
    } catch (const std::system_error&) {
        // No more threads to be had: the parts left are made here.
    }
    make(0);
    for (std::size_t part = started; part < parts; ++part)
        make(part);
    // The results may be read only after the joins, which also make the workers' writes visible to
    // this thread.
    for (std::thread& w : workers)
        w.join();
    // One cancelled part spoils the whole, so the result is empty; a finished one has at least two
    // pieces.
    if (std::find(finished.begin(), finished.end(), 0) != finished.end())
        return {};
    return pieces;
}

std::string DesignsCsv(const RecordStore& records, NameLanguage language, const CsvHeadings& headings,
                       const WarningText& warningText, CsvProgress progress)
{
    std::vector<std::string> pieces = DesignsCsvPieces(records, language, headings, warningText, progress);
    // Adding up the sizes first lets the joined text be allocated once. After a cancel there are
    // no pieces and the text is empty, without even the byte-order mark.
    std::size_t size = 0;
    for (const std::string& piece : pieces)
        size += piece.size();
    std::string out;
    out.reserve(size);
    for (std::string& piece : pieces) {
        out += piece;
        piece = {};
    }
    return out;
}

} // namespace ledbuck
