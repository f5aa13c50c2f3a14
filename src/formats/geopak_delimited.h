// Geopak delimited coordinate files: number, X, Y [, Z [, feature]] [delimiter comment].
#pragma once

#include <string>

#include "core/codes.h"
#include "core/line_cursor.h"
#include "formats/read_sink.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kGeopakDelimitedKey = "geopak";

// A comma line with a ";" after its first comma; sets ";" as the comment delimiter.
bool IdentifyGeopakDelimited(const FirstText& first, ReadSettings& settings);

// A comma line with a "/" and no ";" is Geopak delimited only if "/" is its comment delimiter,
// which the text cannot tell: the user is asked.
bool SlashMayDelimitComments(const FirstText& first);
// The answer Yes: "/" starts the comment.
void TakeSlashComments(ReadSettings& settings);

// The settings' geopakDelimiter (";" or "/") starts the comment.
ReadOutcome ReadGeopakDelimited(LineCursor& lines, ReadSink& sink, const ReadSettings& settings);

struct ExportContext;
std::string WriteGeopakDelimited(const ExportContext& out);

}  // namespace tandrel
