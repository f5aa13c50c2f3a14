#include "core/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace tandrel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

double LeadingNumberOf(std::string_view text) {
    size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return 0;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    // from_chars would also take "inf", "nan" and a second sign; only a digit or ".digit" starts
    // a number here.
    const bool startsNumber =
        pos < text.size() && (IsDigit(text[pos]) || (text[pos] == '.' && pos + 1 < text.size() &&
                                                     IsDigit(text[pos + 1])));
    if (!startsNumber) return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value,
                                              std::chars_format::general);
    (void)end;
    if (error != std::errc()) return 0;
    return negative ? -value : value;
}

}  // namespace

double ParseNumber(std::string_view text) {
    if (text.find(',') == std::string_view::npos) return LeadingNumberOf(text);
    std::string joined;
    joined.reserve(text.size());
    for (char c : text)
        if (c != ',') joined.push_back(c);
    return LeadingNumberOf(joined);
}

double LeadingNumber(std::string_view text) {
    return LeadingNumberOf(text);
}

int WholeNumberValue(std::string_view text, int lo, int hi) {
    const double value = std::nearbyint(LeadingNumber(text));  // ties to even
    return static_cast<int>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
}

bool IsMeasured(double value) {
    // Written so that NaN is not measured either.
    return value != 0 && std::fabs(value) < 1e15;
}

bool OverLimit(double figure, double limit) {
    // In doubles: "no limit" is 1E30, beyond any integer type.
    return std::round(std::fabs(figure) * 1e6) > std::round(limit * 1e6);
}

bool UnitsSuspect(double elevation, bool englishUnits) {
    // Below the datum says nothing about the units.
    if (!IsMeasured(elevation) || elevation < 0) return false;
    return englishUnits ? elevation < 500 : elevation > 500;
}

}  // namespace tandrel
