// SDMS point files: tagged lines ("PN:1001", "XC:5000.123"), a record per "AC" line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/line_cursor.h"

namespace tandrel {

struct Session;

// Reads up to the first "AC:" line and returns it. With keepHeader, the lines before it go into
// the list head's record text, each followed by a grave accent. Nothing when there is no "AC:"
// line or it is the last line of the file.
std::optional<std::string_view> FindSdmsHeader(Session& session, LineCursor& lines,
                                               bool keepHeader);

bool ReadSdmsPoints(Session& session, LineCursor& lines, std::string_view firstRecordLine,
                    bool scanning);

struct ExportContext;
// Points first read from SDMS files are written back as read, with their coordinate lines
// updated; other points get a new record.
std::string WriteSdmsPoints(const ExportContext& out);

}  // namespace tandrel
