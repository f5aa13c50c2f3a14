#include "core/numbers.h"

#include <gtest/gtest.h>

namespace tandrel {
namespace {

TEST(ParseNumber, Examples) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,234.5", 1234.5},
        {" 812.34 ", 812.34},
        {"", 0},
        {"12.5ft", 12.5},
        {"N", 0},
        {"1,234,567.890", 1234567.89},
        {"1,,2.3.4", 12.3},
        {"1 2", 1},
        {"\t5", 0},
        {"-3.5", -3.5},
        {"+2", 2},
        {"1.5e2", 150},
        {"1e", 1},
        {".5", 0.5},
        {"1e400", 0},
        {"inf", 0},
        {"nan", 0},
        {"--1", 0},
        {"- 1", 0},
        {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(UnitsSuspect, AgainstFiveHundred) {
    EXPECT_TRUE(UnitsSuspect(499.99, true));
    EXPECT_FALSE(UnitsSuspect(499.99, false));
    EXPECT_FALSE(UnitsSuspect(500, true));
    EXPECT_FALSE(UnitsSuspect(500, false));
    EXPECT_TRUE(UnitsSuspect(500.01, false));
    // Zero and below mean "not measured": a file marking missing elevations with -999 is not
    // suspect in feet.
    EXPECT_FALSE(UnitsSuspect(0, true));
    EXPECT_FALSE(UnitsSuspect(-999, true));
}

}  // namespace
}  // namespace tandrel
