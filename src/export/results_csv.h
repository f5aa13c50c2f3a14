// The results file: every shot of the last computation with its point's results, as a
// spreadsheet reads them.
#pragma once

#include <string>

namespace tandrel {

struct Session;

// A header row, then one row a shot with its point's figures repeated.
std::string ResultsCsv(const Session& session);

}  // namespace tandrel
