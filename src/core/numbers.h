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

// An elevation that looks like the other unit system: below 500 in feet, above 500 in metres.
// Zero and negative elevations mean "not measured" and are never suspect.
bool UnitsSuspect(double elevation, bool englishUnits);

// The whole-number value of a decimal-places box or key: its leading number rounded half to even,
// then
// clamped to lo..hi.
int WholeNumberValue(std::string_view text, int lo, int hi);

}  // namespace tandrel
