// Reading numbers from field files, and the elevation plausibility test.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace tandrel {

// Leading blanks skipped, then sign, digits, one ".", exponent; anything else ends the number.
// Digit-group commas are removed first. No number, or one beyond a double's range, reads as 0.
double ParseNumber(std::string_view text);

// How much of a coordinate's text the leading-number rule took.
enum class NumberRead : uint8_t {
    Whole,      // a number, then nothing but blanks
    Empty,      // nothing but blanks: not measured
    NoNumber,   // text without a leading number: not measured
    TextAfter,  // a number followed by text ("12.5ft", "1_000", "12<TAB>34"): the number is taken
    NotUsable,  // "nan", "inf", or a number of 1E15 or more in size or beyond a double's range
};
struct CoordinateText {
    double value = 0;  // 0 unless a usable number was read
    NumberRead read = NumberRead::Empty;
};

// ParseNumber's rule, telling what was left of the text, so that a load can count it.
CoordinateText ReadCoordinate(std::string_view text);

// The leading number of a text as it stands, commas not removed ("1,5" gives 1): the rule for
// settings values and decimal-places boxes.
double LeadingNumber(std::string_view text);

// A coordinate or elevation that was measured: not 0, and smaller than 1E15 in size. Negative
// values are real (below the datum, a local grid); 0 or an empty field means not measured. No
// survey value comes near 1E15, and sums of such values overflow to infinity, so they mean "not
// measured" too.
inline bool IsMeasured(double value) {
    // Written so that NaN is not measured either.
    return value != 0 && std::fabs(value) < 1e15;
}

// The one limit check: a figure is over its limit when its size, counted in whole millionths of a
// unit (rounded half away from zero), is larger than the limit counted the same way. Differences
// of large coordinates carry binary noise of about 1E-10, which a bare comparison would let decide
// a split that equals its limit. Every "*", count and verdict goes through here.
bool OverLimit(double figure, double limit);

// Why a limit as typed or given cannot be used, or nothing when it can. A limit is a size: a
// number of 0 or more and nothing else, blanks around it allowed; an empty text is never read as
// 0. A comma is refused rather than taken as a digit-group mark ("0,02" is not 2).
enum class LimitFault : uint8_t { None, Empty, NotANumber, Negative };
LimitFault CheckLimitText(std::string_view text);
// What is wrong, as the end of a sentence that names the limit: "is empty", "is not a number",
// "is negative: a limit is a size, 0 or more".
const char* LimitFaultText(LimitFault fault);

// An elevation that looks like the other unit system: below 500 in feet, above 500 in metres.
// Only elevations above 0 are tested: those not measured, or below the datum, are never suspect.
bool UnitsSuspect(double elevation, bool englishUnits);

// The whole-number value of a decimal-places box or key: its leading number rounded half to even,
// then
// clamped to lo..hi.
int WholeNumberValue(std::string_view text, int lo, int hi);

}  // namespace tandrel
