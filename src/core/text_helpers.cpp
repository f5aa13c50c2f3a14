/*
 * Turns doubles into the fixed-point text of reports and exported files, and lays text into report
 * fields. FixedBackward splits the double into its integer mantissa and power of two, multiplies
 * by a power of ten, rounds half to even with an integer shift and writes the digits backwards two
 * at a time. Values it hands back as null fall to std::to_chars in FixedInto. FormatValue,
 * FreeFormat, LimitText and TwoOrThreeDecimals build on that text. RightField and LeftField never
 * cut their text, while RightAlign and LeftAlign clip it to the column.
 */
#include "core/text_helpers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tandrel {

namespace {

// A 128-bit unsigned type (a GCC/Clang extension) holds mantissa x 10^decimals when that product
// may pass 64 bits.
__extension__ using Wide = unsigned __int128;

// 10^0 to 10^18, indexed by a count of decimals; 10^18 is also the bound on the units the integer
// path will print.
constexpr uint64_t kPowersOfTen[] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     uint64_t{10000000000},
                                     uint64_t{100000000000},
                                     uint64_t{1000000000000},
                                     uint64_t{10000000000000},
                                     uint64_t{100000000000000},
                                     uint64_t{1000000000000000},
                                     uint64_t{10000000000000000},
                                     uint64_t{100000000000000000},
                                     uint64_t{1000000000000000000}};

}  // namespace

namespace {

// "00" to "99", two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `value` (below 10^n, at least `least` digits with leading zeros) backwards to `p`.
inline char* DigitsBackward(char* p, uint64_t value, int least) {
    // Pairs are peeled from the low end while the value still has three or more digits or more
    // than two leading zeros are owed. Example: value 5 with least 3 writes "05", then the single
    // '0' below, giving "005".
    while (value >= 100 || least > 2) {
        const uint64_t rest = value % 100;
        value /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * rest, 2);
        least -= 2;
    }
    // One or two digits remain; a pair is written when the value has two digits or exactly two
    // places are still owed.
    if (value >= 10 || least == 2) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * value, 2);
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return p;
}

// The units' digits with the point before the last `Decimals`, backwards to `p`; the division by
// a constant is a multiplication.
template <int Decimals>
char* UnitsBackward(char* p, uint64_t units) {
    // Decimals is a template argument so that units % scale and units / scale divide by a
    // constant. Example: Decimals 2 and units 1234 give "34", ".", "12", read forwards as "12.34";
    // units 5 give "0.05".
    if constexpr (Decimals == 0) {
        return DigitsBackward(p, units, 1);
    } else {
        constexpr uint64_t scale = kPowersOfTen[Decimals];
        p = DigitsBackward(p, units % scale, Decimals);
        *--p = '.';
        return DigitsBackward(p, units / scale, 1);
    }
}

// `scaled` / 2^shift (0 < shift < its bits), rounded half to even on the exact value.
template <typename Unsigned>
Unsigned ShiftedHalfToEven(Unsigned scaled, int shift) {
    // Example with shift 1: scaled 5 gives units 2 and rest 1 equal to half, and 2 is even, so 2
    // is kept; scaled 7 gives units 3 with the same tie, so the odd 3 rounds up to 4.
    Unsigned units = scaled >> shift;
    const Unsigned rest = scaled & ((Unsigned{1} << shift) - 1);
    const Unsigned half = Unsigned{1} << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
    return units;
}

}  // namespace

char* FixedBackward(char* end, double value, int decimals) {
    // A decimals count outside 0-9 or a NaN or infinity gives null, sending the caller to
    // std::to_chars.
    if (decimals < 0 || decimals > 9 || !std::isfinite(value)) return nullptr;
    // The double is exactly mantissa x 2^exponent; with fewer than 2^53 units the scaled value
    // mantissa x 10^decimals needs at most 83 bits, and the shift below divides it exactly.
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074;
    // A normal double has the hidden 53rd bit and exponent biased - 1075; a subnormal (biased 0)
    // keeps exponent -1074 without it. Example: 0.5 has mantissa 2^52 and exponent -53.
    if (biased != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (exponent > 0) return nullptr;  // 2^53 and beyond: left to to_chars
    const int shift = -exponent;
    uint64_t whole = 0;
    // Continuing 0.5 with 2 decimals: 2^52 x 100 shifted right by 53 is exactly 50, so the text is
    // "0.50"; with 0 decimals the rest ties at half, 0 is even, and the text is "0".
    if (decimals <= 3 && shift > 0 && shift < 64) {
        // The usual report value: under 2^53 x 1000 the scaled value fits 64 bits.
        whole = ShiftedHalfToEven(mantissa * kPowersOfTen[decimals], shift);
    } else {
        const Wide scaled = Wide{mantissa} * kPowersOfTen[decimals];
        Wide units = 0;
        // Shift 0 means the double is already an integer, so no rounding is needed. A shift of 128
        // or more would be an invalid shift of the 128-bit value, so units stay 0.
        if (shift == 0) {
            units = scaled;
        } else if (shift < 128) {
            units = ShiftedHalfToEven(scaled, shift);
        }  // else far below half a unit: zero
        // Checked before the 128-bit value is narrowed to 64 bits, so no digits are lost in the
        // cast.
        if (units >= kPowersOfTen[18]) return nullptr;
        whole = static_cast<uint64_t>(units);
    }
    // The 64-bit path can also reach 10^18, since mantissa x 1000 shifted by only one bit is near
    // 2^62.
    if (whole >= kPowersOfTen[18]) return nullptr;
    // Maps the run-time decimals count onto the template instance with the matching constant
    // divisor.
    constexpr char* (*kUnitsBackward[])(char*, uint64_t) = {
        UnitsBackward<0>, UnitsBackward<1>, UnitsBackward<2>, UnitsBackward<3>, UnitsBackward<4>,
        UnitsBackward<5>, UnitsBackward<6>, UnitsBackward<7>, UnitsBackward<8>, UnitsBackward<9>};
    char* p = kUnitsBackward[decimals](end, whole);
    // A negative value that rounds to zero prints without a sign.
    if (negative && whole != 0) *--p = '-';
    return p;
}

size_t FixedByIntegers(char* out, double value, int decimals) {
    // 32 bytes hold at most 18 digits, a point and a sign, since units stay below 10^18.
    char digits[32];
    char* const end = digits + sizeof digits;
    const char* const begin = FixedBackward(end, value, decimals);
    if (!begin) return 0;
    std::memcpy(out, begin, static_cast<size_t>(end - begin));
    return static_cast<size_t>(end - begin);
}

namespace {

// Exact fixed-point text: std::to_chars rounds the stored binary value half to even and never
// looks at the locale. A negative value that rounds to zero prints without a sign.
std::string_view FixedInto(ValueBuffer& buffer, double value, int decimals) {
    // The integer path is tried first; a size of 0 means it declined, and to_chars writes the same
    // rounding instead.
    if (const size_t size = FixedByIntegers(buffer.bytes, value, decimals); size > 0)
        return std::string_view(buffer.bytes, size);
    char* const begin = buffer.bytes;
    const auto result = std::to_chars(begin, begin + sizeof buffer.bytes, value,
                                      std::chars_format::fixed, decimals);
    std::string_view text(begin, static_cast<size_t>(result.ptr - begin));
    // Example: to_chars gives "-0.00" for -0.001 with 2 decimals; everything after the sign is '0'
    // or '.', so the sign is dropped and "0.00" remains.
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
    // Six places, then trailing zeros trimmed: 2.5 gives "2.500000", then "2.5"; 3 gives
    // "3.000000", and since the last non-zero is the point, "3.0" is kept.
    std::string text = Fixed(value, 6);
    const size_t point = text.find('.');
    size_t end = text.find_last_not_of('0');
    if (end == point) ++end;  // keep at least one decimal
    text.erase(end + 1);
    return text;
}

}  // namespace

std::string FormatValue(double value, uint8_t decimals, bool blankZero, bool threeDecimals) {
    // A comparison with 0 is also true for -0.0, so both give the blank field.
    if (blankZero && value == 0) return "      ";
    if (decimals == kFreeFormat) return FreeFormat(value);
    // A decimals count of 10 to 254 is shown with nine places.
    const int places = std::min<int>(decimals, 9);
    // The value is first rounded to its own places, read back and shown with three. Example: 2.5
    // with 0 places gives "2", read back as 2, then shown as "2.000".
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
        // The free-format string is copied into the caller's buffer so that the returned view
        // outlives this local string; copy stops at the buffer's 400 bytes.
        const std::string text = FreeFormat(value);
        return std::string_view(buffer.bytes, text.copy(buffer.bytes, sizeof buffer.bytes));
    }
    return FixedInto(buffer, value, std::min<int>(decimals, 9));
}

std::string GeneralNumber(double value) {
    char buffer[64];
    const double magnitude = value < 0 ? -value : value;
    // Zero and magnitudes from 1e-5 up to 1e15 print in fixed form. Without a precision, to_chars
    // gives the shortest digits that read back exactly.
    const bool plain = value == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    // to_chars writes "1e+30"; the capital gives "1E+30".
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string LimitText(double value, uint8_t decimals) {
    std::string text = FormatValue(value, decimals, true);
    // Example: 0.0004 with 3 decimals formats as "0.000", which holds no digit 1-9 and would read
    // back as 0, so it becomes GeneralNumber's "0.0004". An exact 0 keeps its blank field.
    const bool showsZero = text.find_first_of("123456789") == std::string::npos;
    if (value != 0 && showsZero) text = GeneralNumber(value);
    return text;
}

std::string TwoOrThreeDecimals(double value) {
    std::string text = Fixed(value, 3);
    // Fixed with 3 decimals always yields a point and three decimals, so at most the third is
    // dropped: "0.100" becomes "0.10".
    if (text.back() == '0') text.pop_back();
    return text;
}

std::string PadLine(std::string_view line) {
    std::string out(line);
    // Only short lines grow; a line over 80 characters is returned unchanged.
    if (out.size() < 80) out.resize(80, ' ');
    return out;
}

std::string RightField(std::string_view text, size_t width) {
    if (text.size() <= width) return std::string(width - text.size(), ' ') + std::string(text);
    // Only leading blanks are dropped, and no more than the overflow. Example: "  12.5" in width 4
    // drops two blanks to "12.5"; "123456" has none, so it stays whole.
    const size_t blanks = std::min(text.find_first_not_of(' '), text.size() - width);
    return std::string(text.substr(blanks));
}

std::string LeftField(std::string_view text, size_t width) {
    if (text.size() <= width) return std::string(text) + std::string(width - text.size(), ' ');
    // Trailing blanks are cut only down to the width. Example: "ab   " in width 3 keeps "ab " ; an
    // all-blank text is cut to exactly width blanks.
    const size_t last = text.find_last_not_of(' ');
    const size_t keep = last == std::string_view::npos ? 0 : last + 1;
    return std::string(text.substr(0, std::max(keep, width)));
}

std::string RightAlign(std::string_view text, size_t width) {
    // A wider text keeps only its last `width` characters: "12345" in width 3 gives "345".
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
    // The same rule as RightField, appended in place.
    out += text.substr(std::min(text.find_first_not_of(' '), text.size() - width));
}

void AppendLeftAlign(std::string& out, std::string_view text, size_t width) {
    // After the cut the text is at most `width` long, so the pad count cannot underflow.
    text = text.substr(0, width);
    out += text;
    out.append(width - text.size(), ' ');
}

void PadLineFrom(std::string& out, size_t lineStart) {
    // A line already 80 or more long, measured from lineStart, is left as is.
    if (out.size() - lineStart < 80) out.resize(lineStart + 80, ' ');
}

}  // namespace tandrel
