// Text from files as messages and a terminal show it.
#include <gtest/gtest.h>

#include "core/text.h"

namespace tandrel {
namespace {

TEST(VisibleControls, MessagesShowEveryControlCharacter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text, 8-bit \xE9 too", "plain text, 8-bit \xE9 too"},
        // The message's own line breaks are CR LF; a line feed alone comes from a quoted name.
        {"Line one:\r\nline two", "Line one:\r\nline two"},
        {"day1\nTandrel Error: forged.csv", "day1\\x0ATandrel Error: forged.csv"},
        // UTF-8 C1 controls (U+009B starts an escape sequence) and marks that reorder text.
        {"a\xC2\x9B"
         "2Jb \xC2\x85",
         "a\\u009B2Jb \\u0085"},
        {"invoice\xE2\x80\xAE"
         "fdp.exe",
         "invoice\\u202Efdp.exe"},
        {"\xE2\x81\xA6x\xE2\x81\xA9 \xE2\x80\x8F \xD8\x9C", "\\u2066x\\u2069 \\u200F \\u061C"},
        // Other UTF-8 and 8-bit text is kept, a C1 byte of 8-bit text too (no UTF-8 sequence).
        {"Stra\xC3\x9F"
         "e \xE2\x82\xAC \x9B",
         "Stra\xC3\x9F"
         "e \xE2\x82\xAC \x9B"},
        {std::string("\x1B]0;x\x07", 6), "\\x1B]0;x\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"lone\rCR\t\f\x7F", "lone\\x0DCR\\x09\\x0C\\x7F"},
        {"\r", "\\x0D"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(VisibleControls(text), shown) << shown;
}

// The batch tool's own lines end in a line feed: kept there, the rest shown as in a message.
TEST(VisibleControls, StandardErrorKeepsItsLineFeedsAndShowsTheRest) {
    std::string out;
    AppendVisibleText(out, "a\x1B[2J\xC2\x9B\xE2\x80\xAE\r\n");
    EXPECT_EQ(out, "a\\x1B[2J\\u009B\\u202E\\x0D\n");
}

// A quoted text shows every control and hidden character, line ends too, and is cut after
// kQuotedTextLimit bytes, never inside a UTF-8 character.
TEST(VisibleControls, QuotedTextIsShownWholeOrCutWithDots) {
    const std::string limit(kQuotedTextLimit, 'a');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"day1.csv", "day1.csv"},
        {"a\r\nb\nc\x1B\xE2\x80\xAE", "a\\x0D\\x0Ab\\x0Ac\\x1B\\u202E"},
        {limit, limit},
        {limit + "b", limit + "..."},
        {std::string(10u << 20, 'n'), std::string(kQuotedTextLimit, 'n') + "..."},
        // "é" (2 bytes) across the limit is left out whole.
        {std::string(kQuotedTextLimit - 1, 'a') + "\xC3\xA9",
         std::string(kQuotedTextLimit - 1, 'a') + "..."},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(QuotedText(text), shown) << text.size();
}

TEST(VisibleControls, ATerminalGetsQuestionMarksButKeepsLinesAndPages) {
    EXPECT_EQ(TerminalText("\f\r\nPIN\x1B[2J\x07\t\x7F\r\n"), "\f\r\nPIN?[2J???\r\n");
}

}  // namespace
}  // namespace tandrel
