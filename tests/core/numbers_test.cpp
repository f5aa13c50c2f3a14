#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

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
    // Not measured, or below the datum: never a sign of the other units.
    EXPECT_FALSE(UnitsSuspect(0, true));
    EXPECT_FALSE(UnitsSuspect(-0.092, true));
    EXPECT_FALSE(UnitsSuspect(-999, false));
}

TEST(IsMeasured, ZeroAndHugeAreNotNegativeIs) {
    const struct {
        double value;
        bool measured;
    } cases[] = {{0.0, false},  {-0.0, false},  {-0.092, true},
                 {0.6, true},   {-12.34, true}, {999999999.0, true},
                 {1e15, false}, {-1e15, false}, {std::nan(""), false}};
    for (const auto& c : cases) EXPECT_EQ(IsMeasured(c.value), c.measured) << c.value;
}

// A figure equal to its limit up to binary noise is within it; a millionth more is over.
TEST(OverLimit, CountsWholeMillionths) {
    const struct {
        double figure, limit;
        bool over;
    } cases[] = {
        {0.006, 0.006, false},
        {0.0060000000004, 0.006, false},
        {(91515.012 - 91515.0) / 2, 0.006, false},
        {(1803222.012 - 1803222.0) / 2, 0.006, false},
        {0.0060004, 0.006, false},
        {0.0060005, 0.006, true},  // half a millionth rounds away from zero
        {0.006001, 0.006, true},
        {-0.0061, 0.006, true},  // the size is checked
        {-0.006, 0.006, false},
        {5.0, 1e30, false},  // no limit
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverLimit(c.figure, c.limit), c.over) << c.figure << " against " << c.limit;
}

}  // namespace
}  // namespace tandrel
