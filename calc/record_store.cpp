/*
 * Packs each record into one 64-bit word plus its texts in a shared character arena, and builds it
 * back on demand. Appending squeezes the time, product row and outcome into the word and notes
 * where the arena ends before the texts go in. Reading reverses this, walking the length-prefixed
 * texts from that offset. The two directions share the bit-field constants and the length coding,
 * so a change to either must suit both.
 */
#include "record_store.h"

#include <cassert>

namespace ledbuck {

namespace {

// A packed entry's bit fields, from the lowest bit up: second (6 bits),
// minute (6), hour (5), day (5), month (4), year (15, 0 to 32767), product
// row (8), outcome (8).
struct BitField {
    unsigned shift;
    unsigned bits;
};
constexpr BitField kSecond{0, 6};
constexpr BitField kMinute{6, 6};
constexpr BitField kHour{12, 5};
constexpr BitField kDay{17, 5};
constexpr BitField kMonth{22, 4};
constexpr BitField kYear{26, 15};
constexpr BitField kProduct{41, 8};
constexpr BitField kOutcome{49, 8};

// Bits above the field's width are masked off, so an oversized value cannot spill into its
// neighbours. Minute 37 becomes 37 << 6 = 2368.
constexpr std::uint64_t Put(BitField f, int value)
{
    const std::uint64_t mask = (std::uint64_t{1} << f.bits) - 1;
    return (static_cast<std::uint64_t>(value) & mask) << f.shift;
}

constexpr int Get(BitField f, std::uint64_t packed)
{
    const std::uint64_t mask = (std::uint64_t{1} << f.bits) - 1;
    return static_cast<int>((packed >> f.shift) & mask);
}

// A text's length before its bytes: seven bits a byte, low first, the high
// bit set on all but the last.
constexpr unsigned kLengthBits = 7;
constexpr unsigned char kMoreBit = 0x80;

void PutLength(std::string& out, std::size_t length)
{
    // Length 300 gives 0xAC (its low seven bits, 44, with the high bit set) and then 0x02. Length
    // 0 still takes one byte.
    while (length >= kMoreBit) {
        out.push_back(static_cast<char>(static_cast<unsigned char>(length & (kMoreBit - 1)) | kMoreBit));
        length >>= kLengthBits;
    }
    out.push_back(static_cast<char>(length));
}

// Leaves at on the first byte of the text. No end is checked, so at must stand where PutLength
// began a length.
std::size_t GetLength(const char*& at)
{
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += kLengthBits) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= static_cast<std::size_t>(byte & (kMoreBit - 1)) << shift;
        if (!(byte & kMoreBit))
            return length;
    }
}

// The row of ProductWindows() that product is, or that names the same
// product.
std::size_t ProductRow(const ProductWindow* product)
{
    // Identity is tried over the whole table before the product is compared, so a pointer into the
    // table keeps its exact row even if two rows share a product.
    const auto rows = ProductWindows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (&rows[i] == product)
            return i;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].product == product->product)
            return i;
    assert(false && "a record's product is one of ProductWindows()");
    return 0;
}

} // namespace

Design DesignOf(const RecordValue& record) { return DesignFromTexts(*record.product, record.texts); }

void RecordStore::append(const RecordValue& record)
{
    const LocalDateTime& t = record.time;
    const std::uint64_t packed = Put(kSecond, t.second) | Put(kMinute, t.minute) | Put(kHour, t.hour)
                                 | Put(kDay, t.day) | Put(kMonth, t.month) | Put(kYear, t.year)
                                 | Put(kProduct, static_cast<int>(ProductRow(record.product)))
                                 | Put(kOutcome, static_cast<int>(record.outcome));
    // The offset is the arena's size before this record's texts are added, so the entry must be
    // pushed first.
    entries_.push_back({arena_.size(), packed});
    for (const std::string_view text : record.texts) {
        PutLength(arena_, text.size());
        arena_.append(text);
    }
}

RecordValue RecordStore::operator[](std::size_t i) const
{
    const Entry& e = entries_[i];
    RecordValue r;
    r.time = {Get(kYear, e.packed), Get(kMonth, e.packed), Get(kDay, e.packed),
              Get(kHour, e.packed), Get(kMinute, e.packed), Get(kSecond, e.packed)};
    r.product = &ProductWindows()[static_cast<std::size_t>(Get(kProduct, e.packed))];
    r.outcome = static_cast<DesignOutcome>(Get(kOutcome, e.packed));
    // Only the first text's offset is stored, so a later text is reached by stepping over those
    // before it.
    const char* at = arena_.data() + e.textsAt;
    for (std::string_view& text : r.texts) {
        const std::size_t length = GetLength(at);
        text = std::string_view(at, length);
        at += length;
    }
    return r;
}

void RecordStore::clear()
{
    entries_ = {};
    arena_ = {};
}

std::size_t RecordStore::capacityBytes() const
{
    // Counts reserved room rather than room in use, so it can exceed what the records need.
    return entries_.capacity() * sizeof(Entry) + arena_.capacity();
}

} // namespace ledbuck
