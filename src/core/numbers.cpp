/*
 * Reads numbers from field-file text by one leading-number rule and grades what the rule left
 * behind. LeadingNumberRead scans and classifies, and LeadingNumberWithoutCommas strips every
 * comma before handing the text to it. The public readers choose one of those two paths.
 * ReadCoordinate and CheckLimitText add size and form checks on top of the grading, while
 * OverLimit, WholeNumberValue and UnitsSuspect work on values already read.
 */
#include "core/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "core/text.h"

namespace tandrel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool BlanksOnly(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Text of spaces only leaves the read at Empty; anything else starts as NoNumber. Only spaces are
// skipped, so a leading tab gives NoNumber. Example: " -2.5ft" skips one space, takes the minus,
// reads 2.5 and ends as TextAfter with value -2.5.
CoordinateText LeadingNumberRead(std::string_view text) {
    CoordinateText result;
    size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return result;
    result.read = NumberRead::NoNumber;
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
    if (!startsNumber) {
        // What other programs write for a value that is not a number.
        const std::string_view word = text.substr(pos, 3);
        if (EqualsFolded(word, "nan") || EqualsFolded(word, "inf"))
            result.read = NumberRead::NotUsable;
        return result;
    }
    double value = 0;
    // The sign has already been taken off, so from_chars sees only the magnitude. A doubled sign
    // such as "+-1" already failed the digit test above and reads as NoNumber.
    const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value,
                                              std::chars_format::general);
    // A magnitude beyond a double's range reports an error and leaves value unassigned, so the
    // result is NotUsable with value 0.
    if (error != std::errc()) {
        result.read = NumberRead::NotUsable;
        return result;
    }
    result.value = negative ? -value : value;
    const size_t used = static_cast<size_t>(end - text.data());
    // Trailing spaces and tabs still count as Whole. "12<TAB>" is Whole, while "12<TAB>34" is
    // TextAfter because '3' is neither blank.
    result.read = BlanksOnly(text.substr(used)) ? NumberRead::Whole : NumberRead::TextAfter;
    return result;
}

// The leading number once every digit-group comma is removed.
CoordinateText LeadingNumberWithoutCommas(std::string_view text) {
    // Without a comma the text is read in place, sparing a copy. Every comma is dropped wherever
    // it stands: "1,234.5" reads 1234.5, and "1,5" reads 15.
    if (text.find(',') == std::string_view::npos) return LeadingNumberRead(text);
    std::string joined;
    joined.reserve(text.size());
    for (char c : text)
        if (c != ',') joined.push_back(c);
    return LeadingNumberRead(joined);
}

}  // namespace

double ParseNumber(std::string_view text) {
    // Only the value is kept, so every kind of failed read collapses to 0.
    return LeadingNumberWithoutCommas(text).value;
}

double LeadingNumber(std::string_view text) {
    return LeadingNumberRead(text).value;
}

CoordinateText ReadCoordinate(std::string_view text) {
    CoordinateText result = LeadingNumberWithoutCommas(text);
    // Sizes no survey value comes near: not measured, and told.
    if (result.read != NumberRead::NotUsable && !(std::fabs(result.value) < 1e15)) {
        result.value = 0;
        result.read = NumberRead::NotUsable;
    }
    return result;
}

int WholeNumberValue(std::string_view text, int lo, int hi) {
    // nearbyint follows the current rounding mode, ties to even by default: "2.5" gives 2 and
    // "3.5" gives 4. Clamping in doubles before the cast keeps "1e20" from overflowing int.
    const double value = std::nearbyint(LeadingNumber(text));  // ties to even
    return static_cast<int>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
}

bool OverLimit(double figure, double limit) {
    // In doubles: "no limit" is 1E30, beyond any integer type.
    return std::round(std::fabs(figure) * 1e6) > std::round(limit * 1e6);
}

LimitFault CheckLimitText(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return LimitFault::Empty;
    // Checked before reading because ReadCoordinate would strip the comma: "0,02" would become
    // "002" and pass as 2.
    if (text.find(',') != std::string_view::npos) return LimitFault::NotANumber;
    const CoordinateText read = ReadCoordinate(text);
    // Only Whole passes: "0.5 m" (TextAfter), "nan" and "2e15" (NotUsable) all report NotANumber.
    if (read.read != NumberRead::Whole) return LimitFault::NotANumber;
    return read.value < 0 ? LimitFault::Negative : LimitFault::None;
}

const char* LimitFaultText(LimitFault fault) {
    switch (fault) {
        case LimitFault::Empty:
            return "is empty";
        case LimitFault::NotANumber:
            return "is not a number";
        case LimitFault::Negative:
            return "is negative: a limit is a size, 0 or more";
        case LimitFault::None:
            break;
    }
    // Reached only for None.
    return "";
}

bool UnitsSuspect(double elevation, bool englishUnits) {
    // Below the datum says nothing about the units.
    if (!IsMeasured(elevation) || elevation < 0) return false;
    // Example: 300 is suspect in feet but not in metres. Exactly 500 is suspect in neither system.
    return englishUnits ? elevation < 500 : elevation > 500;
}

}  // namespace tandrel
