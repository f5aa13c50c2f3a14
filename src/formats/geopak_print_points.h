// Geopak print-points listings: column layout learned from the heading and its underline.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/codes.h"
#include "core/line_cursor.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kGeopakPrintPointsKey = "print-points";

class ReadSink;
struct FirstText;
struct ReadSettings;
class Prompts;

// A listing opens with its copyright line.
bool IdentifyGeopakPrintPoints(const FirstText& first, Prompts* prompts, ReadSettings& settings);

struct PrintPointsLayout {
    bool xFirst = false;             // the heading names X: columns are X then Y, else N then E
    std::array<size_t, 4> bounds{};  // 0-based starts of the four " -" column boundaries
    std::string_view firstDataLine;
};

// Finds the column heading, its underline and the first data line. Nothing when the listing has
// no heading, or no data line before its last line.
std::optional<PrintPointsLayout> FindGeopakPrintPointsHeader(LineCursor& lines);

void ReadGeopakPrintPoints(LineCursor& lines, const PrintPointsLayout& layout, ReadSink& sink);

}  // namespace tandrel
