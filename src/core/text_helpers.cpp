#include "core/text_helpers.h"

#include <algorithm>
#include <charconv>

namespace tandrel {

namespace {

// Exact fixed-point text: std::to_chars rounds the stored binary value half to even and never
// looks at the locale. A negative value that rounds to zero prints without a sign.
std::string_view FixedInto(ValueBuffer& buffer, double value, int decimals) {
    char* const begin = buffer.bytes;
    const auto result = std::to_chars(begin, begin + sizeof buffer.bytes, value,
                                      std::chars_format::fixed, decimals);
    std::string_view text(begin, static_cast<size_t>(result.ptr - begin));
    if (!text.empty() && text[0] == '-' &&
        text.find_first_not_of("0.", 1) == std::string_view::npos)
        text.remove_prefix(1);
    return text;
}

std::string Fixed(double value, int decimals) {
    ValueBuffer buffer;
    return std::string(FixedInto(buffer, value, decimals));
}

std::string FreeFormat(double value) {
    std::string text = Fixed(value, 6);
    const size_t point = text.find('.');
    size_t end = text.find_last_not_of('0');
    if (end == point) ++end;  // keep at least one decimal
    text.erase(end + 1);
    return text;
}

}  // namespace

std::string FormatValue(double value, uint8_t decimals, bool blankZero, bool threeDecimals) {
    if (blankZero && value == 0) return "      ";
    if (decimals == kFreeFormat) return FreeFormat(value);
    const int places = std::min<int>(decimals, 9);
    if (threeDecimals) {
        double rounded = 0;
        const std::string text = Fixed(value, places);
        std::from_chars(text.data(), text.data() + text.size(), rounded);
        return Fixed(rounded, 3);
    }
    return Fixed(value, places);
}

std::string_view FormatValueInto(ValueBuffer& buffer, double value, uint8_t decimals,
                                 bool blankZero) {
    if (blankZero && value == 0) return "      ";
    if (decimals == kFreeFormat) {
        const std::string text = FreeFormat(value);
        return std::string_view(buffer.bytes, text.copy(buffer.bytes, sizeof buffer.bytes));
    }
    return FixedInto(buffer, value, std::min<int>(decimals, 9));
}

std::string GeneralNumber(double value) {
    char buffer[64];
    const double magnitude = value < 0 ? -value : value;
    const bool plain = value == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string LimitText(double value, uint8_t decimals) {
    std::string text = FormatValue(value, decimals, true);
    const bool showsZero = text.find_first_of("123456789") == std::string::npos;
    if (value != 0 && showsZero) text = GeneralNumber(value);
    return text;
}

std::string TwoOrThreeDecimals(double value) {
    std::string text = Fixed(value, 3);
    if (text.back() == '0') text.pop_back();
    return text;
}

std::string PadLine(std::string_view line) {
    std::string out(line);
    if (out.size() < 80) out.resize(80, ' ');
    return out;
}

std::string RightField(std::string_view text, size_t width) {
    if (text.size() <= width) return std::string(width - text.size(), ' ') + std::string(text);
    const size_t blanks = std::min(text.find_first_not_of(' '), text.size() - width);
    return std::string(text.substr(blanks));
}

std::string LeftField(std::string_view text, size_t width) {
    if (text.size() <= width) return std::string(text) + std::string(width - text.size(), ' ');
    const size_t last = text.find_last_not_of(' ');
    const size_t keep = last == std::string_view::npos ? 0 : last + 1;
    return std::string(text.substr(0, std::max(keep, width)));
}

std::string RightAlign(std::string_view text, size_t width) {
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string LeftAlign(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

void AppendRightField(std::string& out, std::string_view text, size_t width) {
    if (text.size() <= width) {
        out.append(width - text.size(), ' ');
        out += text;
        return;
    }
    out += text.substr(std::min(text.find_first_not_of(' '), text.size() - width));
}

void AppendLeftAlign(std::string& out, std::string_view text, size_t width) {
    text = text.substr(0, width);
    out += text;
    out.append(width - text.size(), ' ');
}

void PadLineFrom(std::string& out, size_t lineStart) {
    if (out.size() - lineStart < 80) out.resize(lineStart + 80, ' ');
}

}  // namespace tandrel
