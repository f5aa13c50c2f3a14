#include "core/text.h"

#include <algorithm>

namespace tandrel {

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
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldChar(x) == FoldChar(y);
           });
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsFolded(text.substr(0, prefix.size()), prefix);
}

bool ContainsFolded(std::string_view text, std::string_view word) {
    return FoldUpper(text).find(FoldUpper(word)) != std::string::npos;
}

std::string_view TakeField(std::string_view& rest) {
    const size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
}

std::string_view Columns(std::string_view text, size_t first, size_t count) {
    if (first == 0 || first > text.size()) return {};
    return text.substr(first - 1, count);
}

bool IsShownControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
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
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

std::string VisibleControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            out += '\r';
        else
            AppendVisible(out, text[i]);
    }
    return out;
}

std::string TerminalText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (IsShownControl(c) && c != '\r' && c != '\f') c = '?';
    return out;
}

}  // namespace tandrel
