// Writing the reference coordinates of every point in one of the six export formats.
#pragma once

#include <string>

#include "core/codes.h"

namespace tandrel {

struct Session;
class Prompts;

// "Save All Valid Points (SDMS Points Format) As" and its siblings.
std::string ExportDialogTitle(ExportFormat format);

// The save dialog starts in the first loaded file's folder.
std::string ExportInitialName(const Session& session);

// Writes the whole file, replacing `path` only once it is complete. Problems are told through
// `prompts` ("Tandrel Error"); false when nothing was written.
bool ExportPoints(Session& session, Prompts& prompts, ExportFormat format, const std::string& path);

}  // namespace tandrel
