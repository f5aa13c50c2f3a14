/*
 * Checks that SplitCommandLine breaks a line into names at runs of spaces, never at tabs, with
 * double quotes grouping a name that holds spaces, a closing quote ending a name and an unclosed
 * quote running to the end; JoinArguments must produce a line that splits back into the same list.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

namespace tandrel {
namespace {

using Names = std::vector<std::string>;

TEST(SplitCommandLine, Grammar) {
    const struct {
        std::string line;
        Names names;
    } cases[] = {
        {"", {}},
        {"     ", {}},
        {"a.txt   b.txt  c.txt", {"a.txt", "b.txt", "c.txt"}},
        {"\"C:\\My Jobs\\day 1.txt\" b.txt", {"C:\\My Jobs\\day 1.txt", "b.txt"}},
        {"\"one two\"three", {"one two", "three"}},
        {"tab\tname other", {"tab\tname", "other"}},
        {"\"\"", {""}},
        {"a \"unclosed name here", {"a", "unclosed name here"}},
        {"  x  ", {"x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.names) << c.line;
}

TEST(JoinArguments, SurvivesTheSplit) {
    const Names args = {"/jobs/day 1.csv", "plain.csv", "", "tab\there"};
    // The list holds a name with a space, an empty name and one with a tab, and each must come
    // back unchanged after joining and splitting.
    EXPECT_EQ(SplitCommandLine(JoinArguments(args)), args);
}

}  // namespace
}  // namespace tandrel
