// Plain comma-delimited coordinate files: number, X, Y, Z, description, feature code, the rest.
#pragma once

#include <string>

#include "core/codes.h"
#include "core/line_cursor.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kCommaDelimitedKey = "comma";

class ReadSink;
struct FirstText;
struct ReadSettings;
class Prompts;

// A line with a comma and no ";" before it.
bool IdentifyCommaDelimited(const FirstText& first, Prompts* prompts, ReadSettings& settings);

void ReadCommaDelimited(LineCursor& lines, ReadSink& sink);

struct ExportContext;
std::string WriteCommaDelimited(const ExportContext& out);

}  // namespace tandrel
