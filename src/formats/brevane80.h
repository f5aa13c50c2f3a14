// Brevane 80-column point files: one point a line in fixed columns.
#pragma once

#include <cstdint>
#include <string>

#include "core/codes.h"
#include "core/line_cursor.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kBrevane80Key = "brevane80";

class ReadSink;
struct FirstText;
struct ReadSettings;
class Prompts;

// A line of 80 columns or more, without a comma, with the decimal point of Y in its column.
bool IdentifyBrevane80Column(const FirstText& first, Prompts* prompts, ReadSettings& settings);

void ReadBrevane80Column(LineCursor& lines, ReadSink& sink);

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
