// Which of the readable coordinate formats a file is in. The rows of the format table judge it, in
// their precedence order; this file knows none of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/read_sink.h"

namespace tandrel {

class Prompts;
struct FormatDescription;

// A NUL byte, or more than a tenth control bytes, in the first 4,096 bytes: not a text file, though
// it may hold a comma on its first "line" and would then be read as points.
bool LooksBinary(std::string_view text);

// The format a text was found in, with what its reader must know (the Geopak comment delimiter).
struct DetectedFormat {
    const FormatDescription* format = nullptr;  // null: "Unrecognized File Format"
    ReadSettings settings;
};

// The first row that recognises the text, or whose read option the user settles so (a "/" in a
// comma-delimited line: is it a Geopak comment delimiter?). A first data line that is a header
// row naming the columns is read as a layout of columns named by a header row reads it.
DetectedFormat DetectFormatOfText(Prompts& prompts, std::string_view text);

// Reads the file at `path` first; nothing when it cannot be read.
std::optional<DetectedFormat> DetectFileFormat(Prompts& prompts, const std::string& path);

// Under a layout the user chose: the formats that say what they are on their first data line keep
// their own readers; every other text is read in the layout. Asks nothing.
DetectedFormat FormatUnderLayout(std::string_view text);

}  // namespace tandrel
