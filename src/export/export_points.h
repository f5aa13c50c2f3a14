// Writing the reference coordinates of every point in one of the six export formats.
#pragma once

#include <string>

#include "core/codes.h"

namespace tandrel {

struct Session;
class Prompts;

// "Save All Valid Points (SDMS Points Format) As" and its siblings.
std::string ExportDialogTitle(ExportFormat format);

// The file extension usually given to the format, with its dot.
std::string ExportExtension(ExportFormat format);

// The save dialog offers the first loaded file's name, in its folder, with the format's extension.
std::string ExportInitialName(const Session& session, ExportFormat format);

// Writes the whole file, replacing `path` only once it is complete. Problems are told through
// `prompts` ("Tandrel Error"); false when nothing was written. `outOfMemory`, when given, says
// whether memory ran out, after which a batch run stops.
bool ExportPoints(Session& session, Prompts& prompts, ExportFormat format, const std::string& path,
                  bool* outOfMemory = nullptr);

}  // namespace tandrel
