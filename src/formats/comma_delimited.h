// Plain comma-delimited coordinate files: number, X, Y, Z, description, feature code, the rest.
#pragma once

#include <string>

#include "core/line_cursor.h"

namespace tandrel {

class ReadSink;

void ReadCommaDelimited(LineCursor& lines, ReadSink& sink);

struct ExportContext;
std::string WriteCommaDelimited(const ExportContext& out);

}  // namespace tandrel
