#pragma once

#include "clock.h"
#include "design.h"
#include "design_outcome.h"
#include "products.h"
#include "result_labels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledbuck {

// A record of the record list as a value: what its calculation was made of.
// Its lines and its design follow from it again (RecordLines, DesignOf), the
// calculation being a pure function of the product and the four texts.
struct RecordValue {
    LocalDateTime time;                              // the dated line's reading of the clock
    const ProductWindow* product = nullptr;          // a row of ProductWindows()
    std::array<std::string_view, kInputBoxCount> texts; // as typed, UTF-8
    DesignOutcome outcome = DesignOutcome::Completed;
};

// The record's design, made again from its product and texts.
Design DesignOf(const RecordValue& record);

// Records kept compactly, in the order appended: per record one entry of
// 16 bytes (time, product row, outcome, where its texts start) and its four
// texts back to back in one arena, each after its length. A record costs
// some 16 bytes plus its texts' lengths plus four.
class RecordStore {
public:
    // product must be a row of ProductWindows().
    void append(const RecordValue& record);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The record at i; its texts point into the store until it changes.
    RecordValue operator[](std::size_t i) const;
    void clear();
    // The bytes the store holds on the heap, for measuring.
    std::size_t capacityBytes() const;

private:
    // Fields of an entry's packed word, low bits first.
    struct Entry {
        std::uint64_t textsAt; // offset of the first text's length in arena_
        std::uint64_t packed;  // time, product row and outcome
    };
    std::vector<Entry> entries_;
    std::string arena_;
};

} // namespace ledbuck
