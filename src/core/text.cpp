#include "core/text.h"

#include <algorithm>
#include <cstdint>

namespace tandrel {

// Only spaces are trimmed; tabs stay. The view points into `text`, so it must not outlive that
// text. Text of spaces only gives an empty view.
std::string_view TrimView(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string HeaderText(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF pair becomes one space, and a lone CR or LF one space each: "A\r\nB\rC" gives "A
        // B C".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return Trim(line);
}

std::string FoldUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = FoldChar(c);
    return out;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    // Lengths are compared first, so texts of different sizes are never equal, whatever folding
    // does.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldChar(x) == FoldChar(y);
           });
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsFolded(text.substr(0, prefix.size()), prefix);
}

bool ContainsFolded(std::string_view text, std::string_view word) {
    // Folds copies of both texts before searching, so an empty word is always found.
    return FoldUpper(text).find(FoldUpper(word)) != std::string::npos;
}

std::string_view TakeField(std::string_view& rest) {
    // Takes one comma-separated field off the front of `rest`, with no quoting: "a,,b" yields "a",
    // "" and "b". After the last field `rest` is empty, as it also is after "a,".
    const size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
}

std::string_view Columns(std::string_view text, size_t first, size_t count) {
    // Columns count from 1: Columns("ABCDE", 2, 3) gives "BCD". A count past the end is cut short,
    // and a first column of 0 or beyond the text gives an empty view.
    if (first == 0 || first > text.size()) return {};
    return text.substr(first - 1, count);
}

size_t Utf8SequenceAt(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // Leads C0 and C1 could only start overlong two-byte forms, and F5 and above lie past
    // U+10FFFF, so all of these fall through to the 0 return.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    // Only the second byte has a narrowed range; each later byte must be 80 to BF. A sequence cut
    // short by the end of the text gives 0. Example: E2 80 8F gives 3.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceAt(text.substr(i));
        // One bad or truncated sequence makes the whole text fail; empty text passes.
        if (length == 0) return false;
        i += length;
    }
    return true;
}

bool IsShownControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The line feed is left out so multi-line text keeps its lines; tab and CR count as controls
    // here.
    return (byte < 0x20 || byte == 0x7F) && c != '\n';
}

void AppendVisible(std::string& out, char c) {
    if (!IsShownControl(c)) {
        out += c;
        return;
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    // High nibble first: a tab (0x09) becomes "\x09".
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

namespace {

// The code point of a UTF-8 sequence of 2 or 3 bytes.
uint32_t CodePointOf(std::string_view sequence) {
    const auto b = [&sequence](size_t i) { return static_cast<unsigned char>(sequence[i]); };
    // Example: D8 9C gives (0x18 << 6) | 0x1C = 0x61C.
    return sequence.size() == 2 ? (b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu)
                                : (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
}

}  // namespace

size_t HiddenCharacterAt(std::string_view text) {
    const size_t length = Utf8SequenceAt(text);
    // ASCII and four-byte sequences are never hidden, since every listed code point takes two or
    // three bytes.
    if (length < 2 || length > 3) return 0;
    const uint32_t code = CodePointOf(text.substr(0, length));
    const bool hidden = (code >= 0x80 && code <= 0x9F) || code == 0x61C || code == 0x200E ||
                        code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
                        (code >= 0x2066 && code <= 0x2069);
    return hidden ? length : 0;
}

namespace {

void AppendCodePoint(std::string& out, std::string_view sequence) {
    const uint32_t code = CodePointOf(sequence);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xF];
}

// Appends the text visibly; `lineFeeds` says what a line feed is: kept as it is, kept only after
// a CR (the CR kept with it), or always shown.
enum class LineFeeds { Kept, AfterCr, Shown };
void AppendShown(std::string& out, std::string_view text, LineFeeds lineFeeds) {
    for (size_t i = 0; i < text.size();) {
        // Checked before the byte path because the bytes of a multi-byte sequence are not controls
        // and would otherwise be appended raw.
        if (const size_t hidden = HiddenCharacterAt(text.substr(i))) {
            AppendCodePoint(out, text.substr(i, hidden));
            i += hidden;
            continue;
        }
        const char c = text[i];
        // With AfterCr a CR LF pair stays a real line break, while a lone CR shows as "\x0D" and a
        // lone LF as "\x0A".
        if (lineFeeds == LineFeeds::AfterCr && c == '\r' && i + 1 < text.size() &&
            text[i + 1] == '\n') {
            out += "\r\n";
            i += 2;
            continue;
        }
        if (c == '\n' && lineFeeds != LineFeeds::Kept)
            out += "\\x0A";
        else
            AppendVisible(out, c);
        ++i;
    }
}

}  // namespace

void AppendVisibleText(std::string& out, std::string_view text) {
    AppendShown(out, text, LineFeeds::Kept);
}

std::string VisibleControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendShown(out, text, LineFeeds::AfterCr);
    return out;
}

std::string QuotedText(std::string_view text) {
    // Cut at a character's start, so that no UTF-8 sequence is split.
    size_t cut = text.size();
    if (cut > kQuotedTextLimit) {
        cut = 0;
        while (cut < kQuotedTextLimit) {
            // The cut stops before any sequence that would run past the limit, so it may end short
            // of it. A byte that starts no valid sequence counts as one, so the loop always moves
            // on.
            const size_t length = std::max<size_t>(1, Utf8SequenceAt(text.substr(cut)));
            if (cut + length > kQuotedTextLimit) break;
            cut += length;
        }
    }
    std::string out;
    // The extra 3 bytes are room for "..."; escapes can still grow the string beyond this.
    out.reserve(cut + 3);
    AppendShown(out, text.substr(0, cut), LineFeeds::Shown);
    // The ellipsis appears only when text was cut.
    if (cut < text.size()) out += "...";
    return out;
}

std::string TerminalText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (IsShownControl(c) && c != '\r' && c != '\f') c = '?';
    return out;
}

}  // namespace tandrel
