#include "records/row_selection.h"

#include <algorithm>

namespace ledbuck::ui {

bool RowSelection::contains(int row) const
{
    // The last range starting at or before row.
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), row,
                               [](int r, const Range& range) { return r < range.first; });
    return it != ranges_.begin() && row < std::prev(it)->second;
}

int RowSelection::count() const
{
    int n = 0;
    for (const auto& [first, end] : ranges_)
        n += end - first;
    return n;
}

void RowSelection::set(int first, int last, bool selected)
{
    if (first > last)
        std::swap(first, last);
    const int end = last + 1;
    std::vector<Range> out;
    out.reserve(ranges_.size() + 2);
    // Ranges wholly before the new one stay; those it meets are cut or
    // merged; those wholly after stay.
    auto it = ranges_.begin();
    for (; it != ranges_.end() && it->second < first; ++it)
        out.push_back(*it);
    // Selecting: the new range grown by those it meets. Deselecting: what
    // is left of the last range it meets past its end.
    Range merged = selected ? Range{first, end} : Range{0, 0};
    for (; it != ranges_.end() && it->first <= end; ++it) {
        if (selected) {
            merged.first = std::min(merged.first, it->first);
            merged.second = std::max(merged.second, it->second);
        } else {
            if (it->first < first)
                out.emplace_back(it->first, first);
            if (it->second > end)
                merged = {end, it->second}; // the part after, kept below
            else
                merged = {0, 0};
        }
    }
    if (selected || merged.first < merged.second)
        out.push_back(merged);
    out.insert(out.end(), it, ranges_.end());
    ranges_ = std::move(out);
}

} // namespace ledbuck::ui
