/*
 * Checks CollectPrefix, which records each distinct run of non-digits that opens a point number
 * and flags the session when one is found, and ParseDiscardPrefixes, which turns a comma-separated
 * list into upper-case prefixes.
 */
#include "model/prefixes.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(CollectPrefix, DistinctLeadingNonDigits) {
    Session session = test::DefaultSession();
    for (const char* number : {"A12", "PT-105", "0012", "12A", "A7", "B7", "PT-9"})
        CollectPrefix(session, number);
    // 0012 and 12A open with digits and give nothing; repeats of A and PT- are kept once, in order
    // of first sight.
    EXPECT_EQ(session.Loading.FoundPrefixes, (std::vector<std::string>{"A", "PT-", "B"}));
    EXPECT_TRUE(session.Loading.PrefixesFound);
}

TEST(CollectPrefix, AtSignCallsForTheDialogOnlyInFieldMode) {
    Session control = test::DefaultSession();
    control.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    CollectPrefix(control, "@12");
    EXPECT_EQ(control.Loading.FoundPrefixes, (std::vector<std::string>{"@"}));
    EXPECT_FALSE(control.Loading.PrefixesFound);

    Session field = test::DefaultSession();
    CollectPrefix(field, "@12");
    EXPECT_TRUE(field.Loading.PrefixesFound);
}

TEST(ParseDiscardPrefixes, SplitTrimUpperCase) {
    EXPECT_EQ(ParseDiscardPrefixes("a, b"), (std::vector<std::string>{"A", "B"}));
    // Entries that are blank after trimming are dropped.
    EXPECT_EQ(ParseDiscardPrefixes(" , ,PT "), (std::vector<std::string>{"PT"}));
    EXPECT_EQ(ParseDiscardPrefixes("pt-,\xe9t"), (std::vector<std::string>{"PT-", "\xc9T"}));
    EXPECT_TRUE(ParseDiscardPrefixes("").empty());
}

}  // namespace
}  // namespace tandrel
