#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <clocale>

namespace tandrel {
namespace {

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

TEST(FormatValue, DecimalPointIgnoresLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(FormatValue(1.5, 2, false), "1.50");
    if (previous) std::setlocale(LC_NUMERIC, "C");
}

TEST(PadLine, EightyColumnsAndLongerLinesKeptWhole) {
    EXPECT_EQ(PadLine(""), std::string(80, ' '));
    const std::string hundred(100, 'x');
    EXPECT_EQ(PadLine(hundred), hundred);  // a number in it must never be cut
    EXPECT_EQ(PadLine("abc"), "abc" + std::string(77, ' '));
}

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
