// Every coordinate format in one table: its reader and writer, and what the menus, dialogs,
// messages and command line call it. Adding a format is its file pair and one row.
#pragma once

#include <string>
#include <vector>

#include "core/codes.h"
#include "core/line_cursor.h"

namespace tandrel {

struct ExportContext;

class ReadSink;
struct ReadSettings;

enum class ReadOutcome { HeaderMissing, Read };

// One pass over a file's lines into a sink, the format's header search included.
using FormatReader = ReadOutcome (*)(LineCursor& lines, ReadSink& sink,
                                     const ReadSettings& settings);

// What a writer made of the points.
struct WrittenPoints {
    std::string text;
    std::string refusal;  // not empty: nothing may be written, and the user is told why
    std::string warning;  // told once the file is written
};
using FormatWriter = WrittenPoints (*)(const ExportContext& out);

// One way the menus and the command line offer to export a format.
struct ExportChoice {
    const char* commandName;  // FORMAT of --export FORMAT:PATH
    const char* menuName;     // object name of the menu command
    const char* caption;      // the menu command's text, with its access letter
    char geopakDelimiter;     // the comment delimiter it writes with; 0 where there is none
};

struct FormatDescription {
    const char* name;       // as the help names it, in a sentence
    FileFormat fileFormat;  // how detection names it; Unrecognized when it cannot be read
    FormatReader read;      // null when it cannot be read
    // Every line is a record or none, so the text may be read in pieces cut at line ends.
    bool recordPerLine;
    const char* noHeaderMessage;  // when the reader finds no header; null for formats without one
    ExportFormat exportFormat;
    FormatWriter write;  // null when it cannot be written
    const char* dialogTitle;
    const char* extension;                    // of the name the export dialog offers
    std::vector<ExportChoice> exportChoices;  // in menu order
    // The order a reader without a layout takes the columns in, as a load tells it ("P,E,N,Z,D";
    // ";" stands for the comment delimiter); null where the format places its own values.
    const char* columnOrder = nullptr;
};

// In the order the export menu and the command line list them.
const std::vector<FormatDescription>& Formats();

// The row of a detected format; null for Unrecognized and CannotOpen.
const FormatDescription* ReadableFormat(FileFormat format);

// The row of an export format.
const FormatDescription& ExportableFormat(ExportFormat format);

}  // namespace tandrel
