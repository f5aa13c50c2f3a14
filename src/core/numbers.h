// Reading numbers from field files, and the elevation plausibility test.
#pragma once

#include <string_view>

namespace tandrel {

// Leading blanks skipped, then sign, digits, one ".", exponent; anything else ends the number.
// Digit-group commas are removed first. No number, or one beyond a double's range, reads as 0.
double ParseNumber(std::string_view text);

// The leading number of a text as it stands, commas not removed ("1,5" gives 1): the rule for
// settings values and decimal-places boxes.
double LeadingNumber(std::string_view text);

// A coordinate or elevation that was measured: above 0 and below 1E15. No survey value comes near
// 1E15, and sums of such values overflow to infinity, so they mean "not measured" as 0 does.
bool IsMeasured(double value);

// An elevation that looks like the other unit system: below 500 in feet, above 500 in metres.
// Elevations that are not measured are never suspect.
bool UnitsSuspect(double elevation, bool englishUnits);

// The whole-number value of a decimal-places box or key: its leading number rounded half to even,
// then
// clamped to lo..hi.
int WholeNumberValue(std::string_view text, int lo, int hi);

}  // namespace tandrel
