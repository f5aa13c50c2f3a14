// Geopak delimited coordinate files: number, X, Y [, Z [, feature]] [delimiter comment].
#pragma once

#include <string>

#include "core/line_cursor.h"

namespace tandrel {

class ReadSink;

// `delimiter` (";" or "/") starts the comment.
void ReadGeopakDelimited(LineCursor& lines, ReadSink& sink, char delimiter);

struct ExportContext;
std::string WriteGeopakDelimited(const ExportContext& out);

}  // namespace tandrel
