#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

// A property that failed: say which, then stop so the fuzzer keeps the input.
#define FUZZ_CHECK(condition, ...)                                                \
    do {                                                                          \
        if (!(condition)) {                                                       \
            std::fprintf(stderr, "property failed: %s: ", #condition);            \
            std::fprintf(stderr, __VA_ARGS__);                                    \
            std::fprintf(stderr, "\n");                                           \
            std::abort();                                                         \
        }                                                                         \
    } while (0)

// The finite double in the input's first eight bytes, or nothing when the
// input is shorter or the bits are an infinity or a NaN.
inline std::optional<double> FiniteDoubleFrom(const std::uint8_t* data, std::size_t size)
{
    double value = 0;
    if (size < sizeof value)
        return std::nullopt;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
