// SDMS point files: tagged lines ("PN:1001", "XC:5000.123"), a record per "AC" line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/codes.h"
#include "core/line_cursor.h"
#include "formats/read_sink.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kSdmsPointsKey = "sdms";

// A tagged line: a ":" third.
bool IdentifySdmsPoints(const FirstText& first, ReadSettings& settings);

// The lines before the first "AC:" line are the file's title; HeaderMissing when there is no
// "AC:" line or it is the last line of the file. Scanning gives the sink a record for each
// elevation line, under the number last named.
ReadOutcome ReadSdmsPoints(LineCursor& lines, ReadSink& sink, const ReadSettings& settings);

struct ExportContext;
// Points first read from SDMS files are written back as read, with their coordinate lines
// updated; other points get a new record.
std::string WriteSdmsPoints(const ExportContext& out);

}  // namespace tandrel
