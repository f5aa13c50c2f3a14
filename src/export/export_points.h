// Writing the reference coordinates of every point in one of the export formats. An export is
// named as the menus and the command line name it: "comma", "geopak-slash" (the FORMAT of
// --export FORMAT:PATH).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/export_text.h"
#include "formats/format_table.h"

namespace tandrel {

struct Session;
class Prompts;

// "Save All Valid Points (SDMS Points Format) As" and its siblings.
std::string ExportDialogTitle(std::string_view exportName);

// The file extension usually given to the format, with its dot.
std::string ExportExtension(std::string_view exportName);

// The save dialog offers the first loaded file's name, in its folder, with the format's extension.
std::string ExportInitialName(const Session& session, std::string_view exportName);

// What the writers write from, as the session holds it, with `decimals` (0-9, or kFreeFormat).
ExportContext ExportContextOf(const Session& session, uint8_t decimals);

// What the export would write for the points as the session holds them, told nothing: a batch
// run composes it while the report file goes to disk. Throws std::bad_alloc.
WrittenPoints ComposeExport(const Session& session, std::string_view exportName);

// Writes the whole file, replacing `path` only once it is complete. Problems are told through
// `prompts` ("Tandrel Error"); false when nothing was written. `outOfMemory`, when given, says
// whether memory ran out, after which a batch run stops. `composed`, when given, is what
// ComposeExport made of the same session, written in place of composing it again.
bool ExportPoints(Session& session, Prompts& prompts, std::string_view exportName,
                  const std::string& path, bool* outOfMemory = nullptr,
                  const WrittenPoints* composed = nullptr);

}  // namespace tandrel
