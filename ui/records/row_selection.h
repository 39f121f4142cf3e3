#pragma once

#include <utility>
#include <vector>

namespace ledbuck::ui {

// The selected rows of a list as sorted, disjoint, non-touching half-open
// ranges: selecting all of a million rows is one range, not a million flags.
class RowSelection {
public:
    using Range = std::pair<int, int>; // [first, end)

    bool empty() const { return ranges_.empty(); }
    void clear() { ranges_.clear(); }
    bool contains(int row) const;
    int count() const;
    const std::vector<Range>& ranges() const { return ranges_; }

    // Selects, or deselects, rows first..last in either order, inclusive.
    void set(int first, int last, bool selected);

private:
    std::vector<Range> ranges_;
};

} // namespace ledbuck::ui
