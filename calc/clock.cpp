/*
 * Reads the local time and formats it as year/month/day hour:minute:second, into a caller's buffer
 * or a new string. Both forms share WriteTimestamp, whose returned end pointer gives the length.
 */
#include "clock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

namespace ledbuck {

LocalDateTime SystemClock::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec};
}

char* WriteTimestamp(char* at, const LocalDateTime& t)
{
    const int fields[] = {t.month, t.day, t.hour, t.minute, t.second};
    // Checks only that each field fits its digits, not that the date exists.
    const bool usual = t.year >= 0 && t.year <= 9999
        && std::all_of(std::begin(fields), std::end(fields), [](int f) { return f >= 0 && f <= 99; });
    if (!usual) {
        const int n = std::snprintf(at, kMaxTimestampChars, "%04d/%02d/%02d %02d:%02d:%02d",
                                    t.year, t.month, t.day, t.hour, t.minute, t.second);
        // snprintf returns the untruncated length, or a negative value on error; the clamp keeps
        // the end inside the buffer.
        return at + std::clamp(n, 0, static_cast<int>(kMaxTimestampChars) - 1);
    }
    // Written digit by digit: every completed run formats two timestamps.
    constexpr char kPattern[] = "0000/00/00 00:00:00";
    // The terminator is not copied, so callers must use the returned end.
    std::memcpy(at, kPattern, sizeof kPattern - 1);
    const auto put = [at](std::size_t from, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            at[from + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, t.year, 4);
    put(5, t.month, 2);
    put(8, t.day, 2);
    put(11, t.hour, 2);
    put(14, t.minute, 2);
    put(17, t.second, 2);
    return at + sizeof kPattern - 1;
}

std::string FormatTimestamp(const LocalDateTime& t)
{
    char buf[kMaxTimestampChars];
    return std::string(buf, WriteTimestamp(buf, t));
}

} // namespace ledbuck
