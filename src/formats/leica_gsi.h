// Leica GSI coordinate files: lines of words, each a two-digit word index, four information
// characters, a sign and 8 (GSI-8) or 16 (GSI-16, the line opening with "*") data characters.
#pragma once

#include "core/codes.h"
#include "core/line_cursor.h"
#include "formats/read_sink.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kLeicaGsiKey = "gsi";

// A first data line made of GSI words, opening with a point number word ("11....+").
bool IdentifyLeicaGsi(const FirstText& first, ReadSettings& settings);

// A line with a coordinate word (81 easting, 82 northing, 83 elevation) is a record: word 11 its
// point number, word 71 its description; the unit digit of each coordinate word gives its scale
// and unit, the first one's unit told to the sink. A word that cannot be read makes its line a
// record without usable coordinates; other lines (measurements, codes alone) are skipped.
ReadOutcome ReadLeicaGsi(LineCursor& lines, ReadSink& sink, const ReadSettings& settings);

}  // namespace tandrel
