#pragma once

#include <cstddef>
#include <string>

namespace ledbuck {

// A reading of the local wall clock, to the second.
struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0; // 0..60
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() = 0;
};

// The process's local time zone, as the C library knows it.
class SystemClock final : public Clock {
public:
    LocalDateTime Now() override;
};

// "yyyy/MM/dd HH:mm:ss", every field zero-padded.
std::string FormatTimestamp(const LocalDateTime& t);

// The same text written at at, which has room for kMaxTimestampChars;
// returns the end of the text.
inline constexpr std::size_t kMaxTimestampChars = 64;
char* WriteTimestamp(char* at, const LocalDateTime& t);

} // namespace ledbuck
