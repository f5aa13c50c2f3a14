/*
 * Tests the helpers that turn numbers into report and export text: FormatValue with its decimals,
 * blank-zero and three-decimal switches, FixedByIntegers, PadLine, and the right and left field
 * helpers. FixedByIntegers is held to the exact text of std::to_chars, over chosen edge values and
 * over a long seeded random run. An empty result from it means the value was declined.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace tandrel {
namespace {

// From these cases, decimals 255 gives up to six places with trailing zeros cut down to one (1234
// gives "1234.0"), and exact binary ties go to the even digit (0.125 gives "0.12", 2.5 gives "2",
// 3.5 gives "4"). With threeDecimals the value is first rounded to its decimals and then shown
// with three places: 900.25 at 0 decimals becomes 900 and prints as "900.000".
TEST(FormatValue, Examples) {
    const struct {
        double value;
        int decimals;
        bool blankZero;
        bool threeDecimals;
        const char* text;
    } cases[] = {
        {0, 3, true, false, "      "},
        {0, 3, false, false, "0.000"},
        {1234.5, 255, false, false, "1234.5"},
        {1234, 255, false, false, "1234.0"},
        {0.1234567, 255, false, false, "0.123457"},
        {0.125, 2, false, false, "0.12"},
        {0.375, 2, false, false, "0.38"},
        {2.5, 0, false, false, "2"},
        {3.5, 0, false, false, "4"},
        {-0.02, 3, false, false, "-0.020"},
        {1234.567, 2, false, true, "1234.570"},
        {12.3456, 0, false, false, "12"},
        {-0.0004, 3, false, false, "0.000"},
        {-0.0000001, 255, false, false, "0.0"},
        {1.5, 12, false, false, "1.500000000"},
        {5000.1234, 4, false, true, "5000.123"},
        {900.25, 0, false, true, "900.000"},
        {-1.25, 1, false, false, "-1.2"},
        {1e30, 0, false, false, "1000000000000000019884624838656"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            FormatValue(c.value, static_cast<uint8_t>(c.decimals), c.blankZero, c.threeDecimals),
            c.text)
            << c.value << " with " << c.decimals;
}

// The text std::to_chars gives, a negative zero without its sign: what the report printed before
// fixed decimals were formatted with integers.
std::string ToCharsFixed(double value, int decimals) {
    // The buffer leaves room for the fixed text of the largest doubles with nine decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // A text of only '-', zeros and a point is a negative value rounded to nothing. For example,
    // -0.0004 at 3 decimals gives "-0.000", which is cut to "0.000" so the two helpers can be
    // compared.
    if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

std::string ByIntegers(double value, int decimals) {
    char buffer[32];
    // FixedByIntegers writes into the buffer and returns the end of what it wrote, so an empty
    // string is its refusal.
    return std::string(buffer, FixedByIntegers(buffer, value, decimals));
}

TEST(FixedByIntegers, SameTextAsToCharsOnEdges) {
    const double edges[] = {0.0,
                            -0.0,
                            0.5,
                            1.5,
                            2.5,
                            -2.5,
                            0.125,
                            -0.125,
                            0.375,
                            0.0005,
                            -0.0005,
                            0.00049999999999,
                            -0.00050000000001,
                            0.0045,
                            1.0005,
                            2.675,
                            -2.675,
                            1234.5675,
                            1800000.1235,
                            500000.0005,
                            -0.4,
                            -0.6,
                            0.05,
                            0.95,
                            9.9995,
                            99999.99995,
                            1e-300,
                            -1e-300,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            9007199254740991.0,
                            4503599627370495.5,
                            999999999.9999999,
                            123456789.123456789,
                            std::ldexp(1.0, -60),
                            std::ldexp(3.0, -11),
                            1e15,
                            -1e15 + 0.5};
    for (const double value : edges)
        for (int decimals = 0; decimals <= 9; ++decimals) {
            const std::string text = ByIntegers(value, decimals);
            // Values beyond the integers' reach are left to to_chars, told by an empty text.
            if (!text.empty()) {
                EXPECT_EQ(text, ToCharsFixed(value, decimals)) << value << " with " << decimals;
            }
        }
    // 2^53 with no decimals, infinity and NaN must all be declined.
    EXPECT_EQ(ByIntegers(9007199254740992.0, 0), "");
    EXPECT_EQ(ByIntegers(std::numeric_limits<double>::infinity(), 3), "");
    EXPECT_EQ(ByIntegers(std::nan(""), 3), "");
    EXPECT_EQ(ByIntegers(1e10, 9), "");  // 10^19 units
    // The sign stays when rounding leaves a nonzero digit and goes when every digit is zero.
    EXPECT_EQ(ByIntegers(-0.0005, 3), "-0.001");
    EXPECT_EQ(ByIntegers(-0.0004, 3), "0.000");
}

TEST(FixedByIntegers, SameTextAsToCharsOnSurveyValuesAndTies) {
    // The fixed seed makes the 200000 draws the same on every run, so a failure can be repeated.
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> coordinate(-3e6, 3e6);
    // ±3e9 thousandths read as ±3,000,000.000, the same span as the coordinate draw.
    std::uniform_int_distribution<int64_t> thousandths(-3'000'000'000, 3'000'000'000);
    std::uniform_int_distribution<int> places(0, 9);
    for (int i = 0; i < 200000; ++i) {
        // The third value is k·2^-(decimals+1); scaled by 10^decimals this is k·5^decimals/2, an
        // exact half whenever k is odd.
        const int decimals = places(random);
        // Any double, a value read from three decimals, and an exact binary tie.
        const double values[] = {
            coordinate(random), thousandths(random) / 1000.0,
            std::ldexp(static_cast<double>(thousandths(random)), -decimals - 1)};
        for (const double value : values) {
            const std::string text = ByIntegers(value, decimals);
            // In these ranges FixedByIntegers must never decline.
            ASSERT_FALSE(text.empty()) << value;
            ASSERT_EQ(text, ToCharsFixed(value, decimals)) << value << " with " << decimals;
        }
    }
}

TEST(FormatValue, DecimalPointIgnoresLocale) {
    // A German locale uses a comma as its decimal mark. If that locale is not installed, setlocale
    // returns null and the check runs in the current locale.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(FormatValue(1.5, 2, false), "1.50");
    if (previous) std::setlocale(LC_NUMERIC, "C");
}

// Short lines are filled with blanks to 80 columns; longer lines come back unchanged.
TEST(PadLine, EightyColumnsAndLongerLinesKeptWhole) {
    EXPECT_EQ(PadLine(""), std::string(80, ' '));
    const std::string hundred(100, 'x');
    EXPECT_EQ(PadLine(hundred), hundred);  // a number in it must never be cut
    EXPECT_EQ(PadLine("abc"), "abc" + std::string(77, ' '));
}

// A text wider than its width loses only leading blanks (RightField) or trailing blanks
// (LeftField), and only as many as it needs. For example, "  = 5.5" kept right in 5 columns
// becomes "= 5.5". "(x = 0.1234*)  ", 15 wide, kept left in 14 loses one trailing blank.
// "12345678.900" has no blanks to give up, so it stays whole.
TEST(ReportFields, GiveUpOnlyTheirOwnBlanks) {
    const struct {
        std::string text;
        size_t width;
        std::string right, left;
    } cases[] = {
        {"0.150", 9, "    0.150", "0.150    "},
        {" Horizontal = 583.526*", 20, "Horizontal = 583.526*", " Horizontal = 583.526*"},
        {"  = 5.5", 5, "= 5.5", "  = 5.5"},
        {"12345678.900", 9, "12345678.900", "12345678.900"},
        {"(x = 0.1234*)  ", 14, "(x = 0.1234*)  ", "(x = 0.1234*) "},
        {"(x = 10.1234*)  ", 14, "(x = 10.1234*)  ", "(x = 10.1234*)"},
        {"", 3, "   ", "   "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RightField(c.text, c.width), c.right) << c.text;
        EXPECT_EQ(LeftField(c.text, c.width), c.left) << c.text;
    }
}

}  // namespace
}  // namespace tandrel
