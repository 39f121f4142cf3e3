#pragma once

#include "clock.h"

#include <vector>

// Hands out the given readings in turn, then repeats the last one; counts
// how often it was read.
class SequenceClock final : public ledbuck::Clock {
public:
    explicit SequenceClock(std::vector<ledbuck::LocalDateTime> readings) : readings_(std::move(readings)) {}

    ledbuck::LocalDateTime Now() override
    {
        const std::size_t i = reads_ < readings_.size() ? reads_ : readings_.size() - 1;
        ++reads_;
        return readings_[i];
    }

    std::size_t reads() const { return reads_; }

private:
    std::vector<ledbuck::LocalDateTime> readings_;
    std::size_t reads_ = 0;
};

// Two readings either side of a second boundary.
inline SequenceClock TwoSecondClock()
{
    return SequenceClock({{2026, 12, 22, 9, 59, 59}, {2026, 12, 22, 10, 0, 0}});
}

// The readings of two completed runs, each of which reads the time for its
// caption and then the one for its record: TwoSecondClock's, then two a
// second apart five minutes later.
inline SequenceClock TwoRunClock()
{
    return SequenceClock({{2026, 12, 22, 9, 59, 59},
                          {2026, 12, 22, 10, 0, 0},
                          {2026, 12, 22, 10, 5, 0},
                          {2026, 12, 22, 10, 5, 1}});
}
