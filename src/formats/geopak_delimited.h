// Geopak delimited coordinate files: number, X, Y [, Z [, feature]] [delimiter comment].
#pragma once

#include <string>

#include "core/line_cursor.h"

namespace tandrel {

struct Session;

// Uses Session::GeopakDelimiter (";" or "/") as the comment delimiter.
bool ReadGeopakDelimited(Session& session, LineCursor& lines, bool scanning);

struct ExportContext;
std::string WriteGeopakDelimited(const ExportContext& out);

}  // namespace tandrel
