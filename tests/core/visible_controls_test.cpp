// Text from files as messages and a terminal show it.
#include <gtest/gtest.h>

#include "core/text.h"

namespace tandrel {
namespace {

TEST(VisibleControls, MessagesShowEveryControlCharacter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text, 8-bit \xE9 too", "plain text, 8-bit \xE9 too"},
        {"Line one:\r\nline two\n", "Line one:\r\nline two\n"},  // the message's own line breaks
        {std::string("\x1B]0;x\x07", 6), "\\x1B]0;x\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"lone\rCR\t\f\x7F", "lone\\x0DCR\\x09\\x0C\\x7F"},
        {"\r", "\\x0D"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(VisibleControls(text), shown) << shown;
}

TEST(VisibleControls, ATerminalGetsQuestionMarksButKeepsLinesAndPages) {
    EXPECT_EQ(TerminalText("\f\r\nPIN\x1B[2J\x07\t\x7F\r\n"), "\f\r\nPIN?[2J???\r\n");
}

}  // namespace
}  // namespace tandrel
