// Which of the readable coordinate formats a file is in, judged from its first data line.
#pragma once

#include <string>
#include <string_view>

#include "core/codes.h"

namespace tandrel {

struct Session;
class Prompts;

// A NUL byte, or more than a tenth control bytes, in the first 4,096 bytes: not a text file, though
// it may hold a comma on its first "line" and would then be read as points.
bool LooksBinary(std::string_view text);

// Reads the file at `path`. CannotOpen when it cannot be read.
FileFormat DetectFileFormat(Session& session, Prompts& prompts, const std::string& path);

// The same judgement on text already read. A "/" in a comma-delimited line asks whether it is a
// Geopak comment delimiter; GeopakDelimiter is set for a Geopak file. A first data line that is a
// header row naming the columns gives DelimitedLayout: the file is read as a layout of columns
// named by a header row reads it.
FileFormat DetectFormatOfText(Session& session, Prompts& prompts, std::string_view text);

// Under a layout the user chose: SDMS points, Geopak print points and 80-column files, which say
// what they are on their first data line, keep their own readers; every other text is read in the
// layout. Asks nothing.
FileFormat FormatUnderLayout(std::string_view text);

}  // namespace tandrel
