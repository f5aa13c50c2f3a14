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

// The length of the well-formed UTF-8 sequence that starts `text` (1 to 4; no overlong form, no
// surrogate, nothing beyond U+10FFFF), or 0 when it does not start with one. An ASCII byte is a
// sequence of 1.
size_t Utf8SequenceAt(std::string_view text);
// Whether the whole text is well-formed UTF-8 (ASCII is).
bool IsUtf8(std::string_view text);

// Control characters (00-1F and 7F hex) other than line feeds, which a terminal would obey: an
// escape sequence from a file could retitle or clear it, a lone CR overwrite what was said.
bool IsShownControl(char c);
// `c` as a message shows it: a shown control character as \x1B, any other character as itself.
void AppendVisible(std::string& out, char c);
// The length of the UTF-8 sequence at the start of `text` when it is a character a terminal or a
// text view obeys rather than shows: a C1 control (U+0080-U+009F; U+009B starts an escape
// sequence) or a mark that reorders the text around it (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069, which can make a name read backwards). 0 for any other text.
size_t HiddenCharacterAt(std::string_view text);
// Each control character of the text written visibly (\x1B), each hidden character too (\u202E);
// the line feeds are kept: the batch tool's own lines end in them.
void AppendVisibleText(std::string& out, std::string_view text);
// A message quoting text from a file, each control and hidden character written visibly; the CR
// LF pairs that break a message's lines are kept, a line feed alone is shown (\x0A): a name that
// holds one must not start a line of its own.
std::string VisibleControls(std::string_view text);
// Text from a file or a name quoted in a message: every control and hidden character written
// visibly, line ends included, and no more than kQuotedTextLimit bytes of it, then "...".
inline constexpr size_t kQuotedTextLimit = 300;
std::string QuotedText(std::string_view text);
// The report as a terminal may show it: control characters other than CR, LF and form feed
// become "?".
std::string TerminalText(std::string_view text);

}  // namespace tandrel
