// Brevane 80-column point files: one point a line in fixed columns.
#pragma once

#include "store/line_cursor.h"

namespace tandrel {

struct Session;

bool ReadBrevane80Column(Session& session, LineCursor& lines, bool scanning);

}  // namespace tandrel
