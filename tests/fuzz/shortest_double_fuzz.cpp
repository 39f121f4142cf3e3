// The shortest-double writer over arbitrary double bit patterns: byte for
// byte what std::to_chars writes for every finite value.
#include "fuzz_check.h"
#include "shortest_double.h"

#include <charconv>
#include <cstdint>
#include <string_view>

// Writes one finite double with both writers, each into its own buffer, and compares the results
// as text, so that 0 and -0 count as different.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<double> finite = FiniteDoubleFrom(data, size);
    if (!finite)
        return 0;
    const double value = *finite;
    char expected[64];
    // The longest shortest form has 24 characters, as in -2.2250738585072014e-308, so 64 leave
    // room to spare. No terminating null is written, hence the end pointers.
    const char* const expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
    char written[ledbuck::kShortestDoubleRoom];
    const char* const writtenEnd = ledbuck::WriteShortestDouble(written, value);
    const std::string_view want(expected, static_cast<std::size_t>(expectedEnd - expected));
    const std::string_view got(written, static_cast<std::size_t>(writtenEnd - written));
    FUZZ_CHECK(got == want, "%a: wrote %.*s, std::to_chars writes %.*s", value, static_cast<int>(got.size()),
               got.data(), static_cast<int>(want.size()), want.data());
    return 0;
}
