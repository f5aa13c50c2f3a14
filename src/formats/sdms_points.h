// SDMS point files: tagged lines ("PN:1001", "XC:5000.123"), a record per "AC" line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/codes.h"
#include "core/line_cursor.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kSdmsPointsKey = "sdms";

class ReadSink;
struct FirstText;
struct ReadSettings;
class Prompts;

// A tagged line: a ":" third.
bool IdentifySdmsPoints(const FirstText& first, Prompts* prompts, ReadSettings& settings);

// Reads up to the first "AC:" line and returns it; the lines before it go into `header`, each
// followed by a grave accent. Nothing when there is no "AC:" line or it is the last line of the
// file.
std::optional<std::string_view> FindSdmsHeader(LineCursor& lines, std::string& header);

// Scanning gives the sink a record for each elevation line, under the number last named.
void ReadSdmsPoints(LineCursor& lines, std::string_view firstRecordLine, ReadSink& sink);

struct ExportContext;
// Points first read from SDMS files are written back as read, with their coordinate lines
// updated; other points get a new record.
std::string WriteSdmsPoints(const ExportContext& out);

}  // namespace tandrel
