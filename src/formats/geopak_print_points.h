// Geopak print-points listings: column layout learned from the heading and its underline.
#pragma once

#include "core/codes.h"
#include "core/line_cursor.h"
#include "formats/read_sink.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kGeopakPrintPointsKey = "print-points";

// A listing opens with its copyright line.
bool IdentifyGeopakPrintPoints(const FirstText& first, ReadSettings& settings);

// The columns are learned from the heading and its underline; HeaderMissing when the listing has
// no heading, or no data line before its last line.
ReadOutcome ReadGeopakPrintPoints(LineCursor& lines, ReadSink& sink, const ReadSettings& settings);

}  // namespace tandrel
