// Brevane 80-column point files: one point a line in fixed columns.
#pragma once

#include <cstdint>
#include <string>

#include "core/codes.h"
#include "core/line_cursor.h"
#include "formats/read_sink.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kBrevane80Key = "brevane80";

// A line of 80 columns or more, without a comma, with the decimal point of Y in its column.
bool IdentifyBrevane80Column(const FirstText& first, ReadSettings& settings);

ReadOutcome ReadBrevane80Column(LineCursor& lines, ReadSink& sink, const ReadSettings& settings);

struct ExportContext;

struct Brevane80Output {
    std::string text;
    // A value that does not fit its columns: the export must be refused.
    std::string tooWidePoint;
    std::string tooWideValue;
    // Point numbers longer than 4 characters, written as their last 4.
    int32_t shortenedNumbers = 0;
    std::string firstShortened;
};

// Points first read from an 80-column file are rewritten in place; others get a new line.
Brevane80Output WriteBrevane80Column(const ExportContext& out);

}  // namespace tandrel
