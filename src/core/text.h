// Byte-string helpers. Text is kept as 8-bit bytes (Latin-1 in the window), so a column is a byte.
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// Blanks are spaces only; a tab is an ordinary character.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);

// A header text as one line: each line break (CR LF, CR or LF) becomes one blank, then the text
// is trimmed, so that a description typed over several lines keeps the report's layout and the
// settings file's one line a key.
std::string HeaderText(std::string_view text);

// Upper-case folding for case-insensitive comparisons: ASCII letters and the Latin-1 letters
// (0xE0-0xFE except 0xF7) map to their capitals; every other byte is kept.
inline char FoldChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    return c;
}
std::string FoldUpper(std::string_view text);
bool EqualsFolded(std::string_view a, std::string_view b);
bool StartsWithFolded(std::string_view text, std::string_view prefix);
bool ContainsFolded(std::string_view text, std::string_view word);

// The text up to the next comma, removed from `rest` with the comma (all of it when there is
// none).
std::string_view TakeField(std::string_view& rest);

// Characters from 1-based column `first`, `count` long, clipped to the text.
std::string_view Columns(std::string_view text, size_t first, size_t count);

// Control characters (00-1F and 7F hex) other than line feeds, which a terminal would obey: an
// escape sequence from a file could retitle or clear it, a lone CR overwrite what was said.
bool IsShownControl(char c);
// `c` as a message shows it: a shown control character as \x1B, any other character as itself.
void AppendVisible(std::string& out, char c);
// A message quoting text from a file, each control character written visibly; the CR LF pairs
// that break a message's lines are kept.
std::string VisibleControls(std::string_view text);
// The report as a terminal may show it: control characters other than CR, LF and form feed
// become "?".
std::string TerminalText(std::string_view text);

}  // namespace tandrel
