// Plain comma-delimited coordinate files: number, X, Y, Z, description, feature code, the rest.
#pragma once

#include <string>

#include "core/codes.h"
#include "core/line_cursor.h"
#include "formats/read_sink.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kCommaDelimitedKey = "comma";

// A line with a comma and no ";" before it.
bool IdentifyCommaDelimited(const FirstText& first, ReadSettings& settings);

ReadOutcome ReadCommaDelimited(LineCursor& lines, ReadSink& sink, const ReadSettings& settings);

struct ExportContext;
std::string WriteCommaDelimited(const ExportContext& out);

}  // namespace tandrel
