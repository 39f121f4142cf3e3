#pragma once

#include "clock.h"

#include <ctime>

namespace ledbuck {

// Converts the wall clock to local time at most once a second. A sweep reads
// the clock twice for every design, and the conversion is the costly part.
class CachedClock final : public Clock {
public:
    explicit CachedClock(Clock& clock) : clock_(clock) {}

    LocalDateTime Now() override
    {
        const std::time_t now = std::time(nullptr);
        if (now != readAt_) {
            reading_ = clock_.Now();
            readAt_ = now;
        }
        return reading_;
    }

private:
    Clock& clock_;
    std::time_t readAt_ = -1;
    LocalDateTime reading_;
};

} // namespace ledbuck
