// Geopak delimited coordinate files: number, X, Y [, Z [, feature]] [delimiter comment].
#pragma once

#include <string>

#include "core/codes.h"
#include "core/line_cursor.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kGeopakDelimitedKey = "geopak";

class ReadSink;
struct FirstText;
struct ReadSettings;
class Prompts;

// A comma line with a ";" after its first comma, or a "/" the user confirms as the comment
// delimiter; sets the delimiter.
bool IdentifyGeopakDelimited(const FirstText& first, Prompts* prompts, ReadSettings& settings);

// `delimiter` (";" or "/") starts the comment.
void ReadGeopakDelimited(LineCursor& lines, ReadSink& sink, char delimiter);

struct ExportContext;
std::string WriteGeopakDelimited(const ExportContext& out);

}  // namespace tandrel
