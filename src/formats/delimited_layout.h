// Point files in a delimited-text layout the user chose: columns, delimiter and decimal mark
// given (or found from the file), titles and comment lines skipped and counted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"
#include "core/line_cursor.h"
#include "core/point_file_layout.h"
#include "formats/read_sink.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kDelimitedLayoutKey = "layout";

// A header row naming the columns among the file's first lines.
bool IdentifyHeaderRow(const FirstText& first, ReadSettings& settings);

// A header row is looked for among this many first lines that are neither blank nor comments.
inline constexpr int kHeaderRowWithin = 10;

// The line of the first header row among those lines, counted from 1; 0 when there is none.
int64_t FindHeaderRow(std::string_view text);
struct ExportContext;

// Splits a line into its fields: quoted fields ("..." with "" for a quote) may hold the
// delimiter; unquoted fields are trimmed of blanks (and tabs unless tabs delimit).
std::vector<std::string> SplitFields(std::string_view line, FieldDelimiter delimiter);

// A line whose first character other than blanks and tabs is "#": skipped wherever it stands.
bool IsLayoutComment(std::string_view line);

// Whether a line's fields read as a record before the first record: a point number, every
// coordinate a number, and northing with easting or an elevation. Later lines are all records.
bool ReadsAsLayoutRecord(const std::vector<std::string>& fields, const ResolvedLayout& layout);

// Whether a line is a header row naming two coordinate columns, split on a delimiter it holds.
bool NamesColumns(std::string_view line);

// Settles the layout for the file's text. With automatic columns and no header row, nullopt and
// the message telling why, naming the first line.
std::optional<ResolvedLayout> ResolveLayout(const PointFileLayout& layout, std::string_view text,
                                            std::string& problem);

// Reads in the layout of `settings` (settled for the file before). With its `recordsBegun` every
// line that is not a comment, the header row or empty is a record; otherwise only from the first
// line that reads as one.
ReadOutcome ReadDelimitedLayout(LineCursor& lines, ReadSink& sink, const ReadSettings& settings);

// The mean coordinates in the layout in use (PNEZD, comma, when none is set).
std::string WriteDelimitedLayout(const ExportContext& out);

}  // namespace tandrel
