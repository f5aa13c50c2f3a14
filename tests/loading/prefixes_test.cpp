/*
 * Checks how leading non-digit runs are taken from point numbers. CollectPrefix adds each distinct
 * prefix once, in the order first seen, and sets callForDialog only outside control mode.
 * ParseDiscardPrefixes splits a comma list, trims each item, drops empty items and upper-cases the
 * rest.
 */
#include "loading/prefixes.h"

#include <gtest/gtest.h>

namespace tandrel {
namespace {

TEST(CollectPrefix, DistinctLeadingNonDigits) {
    FoundPrefixes found;
    // "0012", "12A" and "  5" give no prefix, so only A, PT- and B are collected.
    for (const char* number : {"A12", "PT-105", "0012", "12A", "A7", "B7", "PT-9", "  5"})
        CollectPrefix(found, number, false);
    EXPECT_EQ(found.prefixes, (std::vector<std::string>{"A", "PT-", "B"}));
    EXPECT_TRUE(found.callForDialog);

    FoundPrefixes none;
    for (const char* number : {"0012", "12A", "  5", ""}) CollectPrefix(none, number, false);
    EXPECT_TRUE(none.prefixes.empty());
    EXPECT_FALSE(none.callForDialog);
}

TEST(CollectPrefix, AtSignCallsForTheDialogOnlyInFieldMode) {
    FoundPrefixes control;
    CollectPrefix(control, "@12", true);
    EXPECT_EQ(control.prefixes, (std::vector<std::string>{"@"}));
    EXPECT_FALSE(control.callForDialog);

    FoundPrefixes field;
    CollectPrefix(field, "@12", false);
    EXPECT_TRUE(field.callForDialog);
}

TEST(ParseDiscardPrefixes, SplitTrimUpperCase) {
    EXPECT_EQ(ParseDiscardPrefixes("a, b"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ParseDiscardPrefixes(" , ,PT "), (std::vector<std::string>{"PT"}));
    // A byte above 0x7F is upper-cased too: 0xE9 comes back as 0xC9.
    EXPECT_EQ(ParseDiscardPrefixes("pt-,\xe9t"), (std::vector<std::string>{"PT-", "\xc9T"}));
    EXPECT_TRUE(ParseDiscardPrefixes("").empty());
}

}  // namespace
}  // namespace tandrel
