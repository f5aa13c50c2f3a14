// Fixed-width text for the report and the exported files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel {

inline constexpr uint8_t kFreeFormat = 255;

// A number with `decimals` places (255: free format, one to six places as needed; above 9:
// nine places), rounded half to even on the exact binary value, "." as decimal point.
// blankZero: exactly 0 gives six blanks. threeDecimals: the 80-column mode, rounded to `decimals`
// places and then shown with exactly three.
std::string FormatValue(double value, uint8_t decimals, bool blankZero, bool threeDecimals = false);

// FormatValue's fixed-point text for 0 to 9 decimals, with integer arithmetic: written at `out`
// (room for 32 bytes), its size returned; 0 for a value it leaves to std::to_chars (2^53 and
// beyond, 10^18 units or more, not finite).
size_t FixedByIntegers(char* out, double value, int decimals);
// The same text written backwards so that it ends just before `end` (room for 32 bytes before
// it): where it begins, or null where FixedByIntegers gives 0.
char* FixedBackward(char* end, double value, int decimals);

// The shortest text that reads back as the same number: plain for 1E-5 <= |x| < 1E15
// ("0.15", "250"), otherwise "1E+30" / "1E-06".
std::string GeneralNumber(double value);
// A limit as its box shows it or the settings file keeps it (FormatValue, blank for zero); a
// limit too small for those decimals in general form, so that it reads back as itself and not as
// no limit at all.
std::string LimitText(double value, uint8_t decimals);

// Rounded to three decimals, then a final zero dropped down to two ("0.15" -> "0.15",
// "0.125" -> "0.125", "0.1" -> "0.10").
std::string TwoOrThreeDecimals(double value);

// Any report line padded with blanks to 80 characters; a longer line is kept whole, since a
// number in it must never be cut.
std::string PadLine(std::string_view line);

// Report fields that never cut a number, a label, a mark or a ")": right-aligned in `width`
// columns, or left-aligned. A text wider than its field gives up its own leading blanks (right)
// or trailing blanks (left) as far as needed, and is otherwise written whole, pushing the rest of
// the line to the right.
std::string RightField(std::string_view text, size_t width);
std::string LeftField(std::string_view text, size_t width);

// The last `width` characters of `width` blanks followed by `text`: right alignment that drops
// leading characters of a value wider than its column.
std::string RightAlign(std::string_view text, size_t width);

// `text` padded with blanks or cut on the right to exactly `width` characters.
std::string LeftAlign(std::string_view text, size_t width);

// The same texts written at the end of `out`, for the report's long listings: no temporary
// string a field.
// FormatValue(value, decimals, blankZero) into `buffer`; the view points into it.
struct ValueBuffer {
    char bytes[400];
};
std::string_view FormatValueInto(ValueBuffer& buffer, double value, uint8_t decimals,
                                 bool blankZero);
void AppendRightField(std::string& out, std::string_view text, size_t width);
void AppendLeftAlign(std::string& out, std::string_view text, size_t width);
// PadLine for the line that starts at `lineStart` in `out` and runs to its end.
void PadLineFrom(std::string& out, size_t lineStart);

}  // namespace tandrel
