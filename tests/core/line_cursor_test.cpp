/*
 * Checks that LineCursor splits text into lines at CR LF, a lone LF or a lone CR, without the
 * endings. Lines are numbered from 1, and the cursor is at its end after the last line. A final
 * line ending adds no empty line.
 */
#include "core/line_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandrel {
namespace {

std::vector<std::string> LinesOf(std::string_view text) {
    LineCursor cursor(text);
    std::vector<std::string> lines;
    std::string_view line;
    // After each Next, LineNumber must equal the count of lines returned so far, so the first line
    // is number 1.
    while (cursor.Next(line)) {
        lines.emplace_back(line);
        EXPECT_EQ(cursor.LineNumber(), static_cast<int32_t>(lines.size()));
    }
    EXPECT_TRUE(cursor.AtEnd());
    return lines;
}

TEST(LineCursor, EveryLineEnding) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        // Mixed endings: a CR found far ahead must not hide the LFs before it, and the other way.
        {"a\nb\nc\rd\r\ne\n\nf", {"a", "b", "c", "d", "e", "", "f"}},
        {"\r\n\r\r\n\n", {"", "", "", ""}},
        {"x\r\r\n\ny", {"x", "", "", "y"}},
        {"\n\n\r", {"", "", ""}},
    };
    // In "x\r\r\n\ny" the lone CR ends "x", the CR LF ends an empty line and the LF ends another,
    // which gives four lines.
    for (const auto& c : cases) EXPECT_EQ(LinesOf(c.text), c.lines) << c.text;
}

TEST(LineCursor, ManyLinesOfLoneCarriageReturns) {
    std::string text;
    // The text holds only lone CRs and no LF at all, yet each of the 1000 numbers must come back
    // as its own line.
    for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "\r";
    const std::vector<std::string> lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines[999], "999");
}

}  // namespace
}  // namespace tandrel
