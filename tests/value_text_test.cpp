/*
 * Checks the conversion of doubles to text and of text to doubles, first against tables of
 * examples, then against the C library's printf and strtod on random input. The library follows
 * the LC_NUMERIC locale, whereas the two functions must not, so a test that changes the locale
 * copies the old name first and restores it at its end. Results are compared for exact equality,
 * without a tolerance. The generators have fixed seeds, so a failing text comes up again on the
 * next run.
 */
#include "value_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using ledbuck::NumberToText;
using ledbuck::TextToNumber;

// name becomes the end of the test's name, where GoogleTest takes only letters, digits and
// underscores and allows no duplicate within a suite.
struct NumberTextCase {
    const char* name;
    double value;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const NumberTextCase& c) { return os << c.name; }

class NumberToTextTest : public testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberToTextTest, WritesFifteenSignificantDigits)
{
    EXPECT_EQ(NumberToText(GetParam().value), GetParam().text);
}

// Plain notation covers exponents -4 to 14, and the choice is made after rounding to 15 digits:
// 999999999999999 stays plain, while 999999999999999.5 rounds up to 1E+15. Exponents have at least
// two digits. 0.1 + 0.2, stored slightly above 0.3, shows as 0.3, and negative zero loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Examples, NumberToTextTest,
    testing::Values(
        NumberTextCase{"Whole", 230, "230"},
        NumberTextCase{"TwoDecimals", 181.89, "181.89"},
        NumberTextCase{"FourDecimals", 0.4375, "0.4375"},
        NumberTextCase{"LowestPlainExponent", 0.0001, "0.0001"},
        NumberTextCase{"FirstScientificBelow", 0.00001, "1E-05"},
        NumberTextCase{"ScientificWithFraction", 1.25 * 0.00001, "1.25E-05"},
        NumberTextCase{"FirstScientificAbove", 1e15, "1E+15"},
        NumberTextCase{"HighestPlainExponent", 999999999999999.0, "999999999999999"},
        NumberTextCase{"RoundsIntoScientific", 999999999999999.5, "1E+15"},
        NumberTextCase{"ResidueHidden", 1.25 * 0.35 * 1.2, "0.525"},
        NumberTextCase{"TenthPlusTwoTenths", 0.1 + 0.2, "0.3"},
        NumberTextCase{"Negative", -0.34, "-0.34"},
        NumberTextCase{"NegativeZero", -0.0, "0"},
        NumberTextCase{"Zero", 0.0, "0"},
        NumberTextCase{"SixteenDigitsRounded", 1234567890123456.0, "1.23456789012346E+15"},
        NumberTextCase{"PlainFifteenDigits", 0.123456789012345678, "0.123456789012346"},
        NumberTextCase{"ThreeDigitExponent", 1e-100, "1E-100"},
        NumberTextCase{"LargestDouble", std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        NumberTextCase{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        NumberTextCase{"NegativeScientific", -2.5e20, "-2.5E+20"},
        NumberTextCase{"PeakOf3_68", 1.25 * 3.68, "4.6"}),
    [](const auto& info) { return std::string(info.param.name); });

// A desktop session may set a locale with a decimal comma; Qt applies it.
// On Linux the locale is compiled into a scratch folder, so no system set-up
// is needed; Windows has its locales built in.
bool UseDecimalCommaLocale()
{
#ifdef _WIN32
    // The name the Universal CRT knows, then the one the older msvcrt does.
    return std::setlocale(LC_NUMERIC, "de-DE") != nullptr
        || std::setlocale(LC_NUMERIC, "German_Germany.1252") != nullptr;
#else
    const std::string dir = testing::TempDir() + "ledbuck-locales";
    const std::string compile = "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir
        + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(compile.c_str()) != 0)
        return false;
    // setlocale looks at LOCPATH at the time of its call, so the variable has to be set first.
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
#endif
}

TEST(NumberToText, IgnoresTheProcessLocale)
{
    // Copied at once, because the next setlocale call may overwrite the string the pointer refers
    // to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!UseDecimalCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma here";
    char probe[16];
    // Shows that the comma reaches the C library; otherwise the checks below would pass without
    // testing anything. They use EXPECT, which carries on after a failure, so the locale is
    // restored in either case.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the locale is in force";
    EXPECT_EQ(NumberToText(181.89), "181.89");
    EXPECT_EQ(NumberToText(1.25e-5), "1.25E-05");
    EXPECT_EQ(TextToNumber("1.5"), 1.5);
    EXPECT_FALSE(TextToNumber("1,5"));
    // The locale belongs to the whole process: left with a comma, strtod and snprintf would
    // misread or miswrite the reference values of later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
#ifndef _WIN32
    unsetenv("LOCPATH");
#endif
}

struct TextNumberCase {
    const char* name;
    const char* text;
    std::optional<double> value;
};

std::ostream& operator<<(std::ostream& os, const TextNumberCase& c) { return os << c.name; }

class TextToNumberTest : public testing::TestWithParam<TextNumberCase> {};

TEST_P(TextToNumberTest, ConvertsOnlyPlainDecimalNumbers)
{
    const auto& c = GetParam();
    const std::optional<double> v = TextToNumber(c.text);
    ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (v) {
        EXPECT_EQ(*v, *c.value);
        // == takes 0.0 and -0.0 as equal, so the sign of a zero needs its own check.
        EXPECT_EQ(std::signbit(*v), std::signbit(*c.value));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, TextToNumberTest,
    testing::Values(
        TextNumberCase{"Integer", "24", 24},
        TextNumberCase{"Fraction", "0.35", 0.35},
        TextNumberCase{"LeadingFullStop", ".5", 0.5},
        TextNumberCase{"TrailingFullStop", "2.", 2},
        TextNumberCase{"Exponent", "1e2", 100},
        TextNumberCase{"UpperExponentSigned", "1.5E-3", 0.0015},
        TextNumberCase{"ExponentPlus", "2e+1", 20},
        TextNumberCase{"PlusSign", "+7", 7},
        TextNumberCase{"MinusSign", "-0.5", -0.5},
        TextNumberCase{"MinusZero", "-0", -0.0},
        TextNumberCase{"BlanksAround", "  12 \t", 12},
        TextNumberCase{"LeadingZeros", "000.000100", 0.0001},
        TextNumberCase{"FullWidthDigits", "\uFF12\uFF14", 24},
        TextNumberCase{"FullWidthStopAndSign", "\uFF0D\uFF10\uFF0E\uFF15", -0.5},
        TextNumberCase{"FullWidthPlusAndE", "\uFF0B1\uFF452", 100},
        TextNumberCase{"FullWidthUpperE", "1\uFF25\uFF0D1", 0.1},
        TextNumberCase{"IdeographicSpace", "\u300012\u3000", 12},
        TextNumberCase{"Subnormal", "4.9e-324", std::numeric_limits<double>::denorm_min()},
        TextNumberCase{"UnderflowToZero", "1e-400", 0.0},
        TextNumberCase{"NegativeUnderflow", "-1e-99999999999999999999", -0.0},
        TextNumberCase{"LargestDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        TextNumberCase{"RoundsDownToLargest", "1.7976931348623158e308", std::numeric_limits<double>::max()},
        TextNumberCase{"HugeExponentOfZero", "0e999999999999", 0.0},
        TextNumberCase{"HalfwayRoundsToEven", "9007199254740993", 9007199254740992.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The edge of the range is decided after rounding: 1.7976931348623158e308 still rounds down to the
// largest double, while 1.7976931348623159e308 lies past the halfway point and is refused. Space
// and tab are allowed around a number, but not a newline or a no-break space.
INSTANTIATE_TEST_SUITE_P(
    Rejected, TextToNumberTest,
    testing::Values(
        TextNumberCase{"Empty", "", std::nullopt},
        TextNumberCase{"Blanks", "   ", std::nullopt},
        TextNumberCase{"Letters", "abc", std::nullopt},
        TextNumberCase{"TrailingLetters", "12V", std::nullopt},
        TextNumberCase{"FullStopOnly", ".", std::nullopt},
        TextNumberCase{"SignOnly", "-", std::nullopt},
        TextNumberCase{"TwoSigns", "--1", std::nullopt},
        TextNumberCase{"InnerBlank", "1 2", std::nullopt},
        TextNumberCase{"ExponentWithoutDigits", "1e", std::nullopt},
        TextNumberCase{"ExponentOnly", "e3", std::nullopt},
        TextNumberCase{"DecimalComma", "0,35", std::nullopt},
        TextNumberCase{"DigitGrouping", "1,000", std::nullopt},
        TextNumberCase{"Hexadecimal", "0x10", std::nullopt},
        TextNumberCase{"OctalPrefix", "&O17", std::nullopt},
        TextNumberCase{"Currency", "$5", std::nullopt},
        TextNumberCase{"TrailingSign", "5-", std::nullopt},
        TextNumberCase{"Parentheses", "(5)", std::nullopt},
        TextNumberCase{"Infinity", "inf", std::nullopt},
        TextNumberCase{"NotANumber", "nan", std::nullopt},
        TextNumberCase{"BeyondRange", "1e309", std::nullopt},
        TextNumberCase{"JustBeyondRange", "1.7976931348623159e308", std::nullopt},
        TextNumberCase{"NegativeBeyondRange", "-2e308", std::nullopt},
        TextNumberCase{"HugeExponent", "1e99999999999999999999", std::nullopt},
        TextNumberCase{"NoBreakSpace", "\u00A012", std::nullopt},
        TextNumberCase{"IdeographicFullStop", "1\u30025", std::nullopt},
        TextNumberCase{"Newline", "12\n", std::nullopt},
        TextNumberCase{"InvalidUtf8", "1\xFF", std::nullopt},
        TextNumberCase{"TruncatedUtf8", "\xEF\xBC", std::nullopt},
        TextNumberCase{"OverlongUtf8Digit", "\xC0\xB1", std::nullopt},
        TextNumberCase{"EncodedSurrogate", "\xED\xA0\x80", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextToNumber, EmbeddedNulDoesNotConvert)
{
    // The length of 4 keeps the NUL and the 3 in view; a plain C string would end after 12 and
    // convert. The literal is split because \03 would be read as one octal escape.
    EXPECT_FALSE(TextToNumber(std::string_view("12\0" "3", 4)));
}

// The digits kept for the C library are bounded; a long text must still
// round exactly as the whole text would.
TEST(TextToNumber, LongTextsRoundAsTheirFullValue)
{
    // 1,048,576 zeros, matching the exponent below: 1 followed by them, times 1e-1048576, is
    // exactly 1, so the exponent can be judged only together with the digits. Without the exponent
    // the value overflows; behind a full stop it underflows to 0.
    const std::string zeros(1 << 20, '0');
    EXPECT_EQ(TextToNumber(zeros + "24"), 24);
    EXPECT_EQ(TextToNumber("0." + zeros + "1"), 0.0);
    EXPECT_EQ(TextToNumber("1" + zeros + "e-1048576"), 1.0);
    EXPECT_FALSE(TextToNumber("1" + zeros));
    EXPECT_FALSE(TextToNumber(zeros + "x"));

    // Exactly halfway between 1 and the next double, then a hair above it
    // far beyond the kept digits: only the sticky digit decides.
    const std::string half = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(TextToNumber(half), 1.0);
    EXPECT_EQ(TextToNumber(half + std::string(2000, '0') + "1"), std::nextafter(1.0, 2.0));
    EXPECT_EQ(TextToNumber(half + std::string(2000, '0')), 1.0);
}

// Every accepted ASCII text rounds like the C library's strtod.
TEST(TextToNumber, AgreesWithStrtodOnRandomTexts)
{
    std::mt19937_64 rng(20261222);
    // With up to 25 digits, exponents from -340 to 320 reach both underflow and overflow. coin is
    // 0 in one draw out of four: on average a quarter of the texts get a minus, three quarters a
    // full stop and three quarters an exponent.
    std::uniform_int_distribution<int> digit(0, 9), length(1, 25), expo(-340, 320), coin(0, 3);
    for (int n = 0; n < 20000; ++n) {
        // Built from characters, not C strings: GCC 12's libstdc++ at -O3
        // reports a false -Wrestrict for std::string's C-string insert.
        std::string text;
        if (coin(rng) == 0)
            text += '-';
        for (int i = length(rng); i > 0; --i)
            text += static_cast<char>('0' + digit(rng));
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        if (coin(rng) != 0) {
            // back is how many digits follow the full stop, 0 to 4 but no more than there are, so
            // the stop never lands before the sign. For -7 and a draw of 3 it is min(1, 3) = 1 and
            // gives -.7, while a draw of 0 puts the stop last.
            const std::size_t back = std::min(text.size() - sign, static_cast<std::size_t>(length(rng) % 5));
            text.insert(text.size() - back, 1, '.');
        }
        if (text.back() == '.' && (text.size() == 1 || text[text.size() - 2] == '-'))
            text += '1';
        if (coin(rng) != 0) {
            text += 'e';
            text += std::to_string(expo(rng));
        }
        const double expected = std::strtod(text.c_str(), nullptr);
        const std::optional<double> v = TextToNumber(text);
        // strtod reports overflow as infinity, TextToNumber as no value. Underflow needs no
        // branch, since both give zero or a subnormal.
        if (std::isinf(expected)) {
            EXPECT_FALSE(v) << text;
        } else {
            ASSERT_TRUE(v) << text;
            EXPECT_EQ(*v, expected) << text;
        }
    }
}

// Within 5e-16 of the largest double, 15 digits round beyond the range.
TEST(NumberToText, LargestDoublesDoNotReadBack)
{
    const double max = std::numeric_limits<double>::max();
    EXPECT_EQ(NumberToText(max), "1.79769313486232E+308");
    EXPECT_FALSE(TextToNumber(NumberToText(max)));
    EXPECT_FALSE(TextToNumber(NumberToText(-max)));
    EXPECT_EQ(TextToNumber(NumberToText(1.79769313486231e308)), 1.79769313486231e308);
}

TEST(NumberToText, ReadsBackAsTheValueRoundedToFifteenDigits)
{
    std::mt19937_64 rng(7);
    for (int n = 0; n < 20000; ++n) {
        double x = 0;
        const std::uint64_t bits = rng();
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x))
            continue;
        const std::string text = NumberToText(x);
        const std::optional<double> back = TextToNumber(text);
        char rounded[40];
        // One digit before the point and 14 after it make 15 significant digits. The text must
        // read back as this rounded value, which is often not x itself.
        std::snprintf(rounded, sizeof rounded, "%.14e", x);
        const double expected = std::strtod(rounded, nullptr);
        if (std::isinf(expected)) {
            EXPECT_FALSE(back) << text;
        } else {
            ASSERT_TRUE(back) << text;
            EXPECT_EQ(*back, expected) << text;
        }
        // Longest form: sign, digit, full stop, 14 decimals and E-308, so 1 + 1 + 1 + 14 + 5 = 22.
        EXPECT_LE(text.size(), 22u) << text;
    }
}

// In plain notation the text is printf's %.15g, for short decimals (the
// usual displayed values, which have their own quick path) as for any other
// double, and on both sides of the ties that round to a whole number.
TEST(NumberToText, PlainNotationIsPrintfsFifteenSignificantDigits)
{
    std::mt19937_64 rng(15);
    std::uniform_int_distribution<std::int64_t> whole(1, 999'999'999'999'999);
    std::uniform_int_distribution<int> decimals(0, 18);
    std::uniform_real_distribution<double> unit(0, 1);
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    const auto check = [](double x) {
        char expected[40];
        std::snprintf(expected, sizeof expected, "%.15g", x);
        EXPECT_EQ(NumberToText(x), expected) << std::hexfloat << x;
    };
    for (int n = 0; n < 20000; ++n) {
        // The shift by 0 to 47 bits varies the number of digits and the division places the
        // decimal point. A shift can leave 0, which the range check below drops along with values
        // that need an exponent.
        const double x = static_cast<double>(whole(rng) >> (n % 48)) / std::pow(10.0, decimals(rng));
        if (x >= 1e-4 && x < 1e15) {
            check(x);
            check(-x);
        }
        check(1e-4 + unit(rng) * std::pow(10.0, n % 15));
    }
    for (const double x : {0.5, 1.5, 2.5, 0.25, 0.125, 1e-4, 0.00015, 4503599627370495.5 / 1e6})
        check(x);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// The usual typed numbers, plain digits with a full stop, convert as strtod
// reads them, up to and beyond the 15 digits that convert most quickly.
TEST(TextToNumber, PlainDecimalsAgreeWithStrtod)
{
    std::mt19937_64 rng(1515);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int length = 1; length <= 17; ++length) {
        // -1 matches no index and gives no full stop, 0 puts it first, and length puts it last
        // through the check after the loop. The digits 1 and 2 would give "12", ".12", "1.2" and
        // "12." in turn.
        for (int point = -1; point <= length; ++point) {
            for (int n = 0; n < 40; ++n) {
                std::string text = n % 4 == 0 ? "-" : "";
                for (int i = 0; i < length; ++i) {
                    if (i == point)
                        text += '.';
                    text += static_cast<char>('0' + digit(rng));
                }
                if (point == length)
                    text += '.';
                const std::optional<double> v = TextToNumber(text);
                ASSERT_TRUE(v) << text;
                const double expected = std::strtod(text.c_str(), nullptr);
                EXPECT_EQ(*v, expected) << text;
                EXPECT_EQ(std::signbit(*v), std::signbit(expected)) << text;
            }
        }
    }
    // A refused text counts as +0, so the ones with a minus fail if they do not convert.
    for (const char* text : {"-0", "-0.0", "0.", "-.0"})
        EXPECT_TRUE(std::signbit(TextToNumber(text).value_or(0)) == (text[0] == '-')) << text;
    for (const char* text : {".", "-", "-.", "1..2", "1.2.", "--1", "1-"})
        EXPECT_FALSE(TextToNumber(text)) << text;
}

} // namespace
