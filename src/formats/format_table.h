// Every coordinate format in one table: how it is recognised, read and written, and what the
// menus, dialogs, messages and command line call it. Adding a format is its file pair and one row;
// detection, loading, the export menu, the batch words and the help all walk the rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"
#include "core/line_cursor.h"

namespace tandrel {

struct ExportContext;
class Prompts;

class ReadSink;
struct ReadSettings;
struct FirstText;

enum class ReadOutcome { HeaderMissing, Refused, Read };

// One pass over a file's lines into a sink, the format's header search included.
using FormatReader = ReadOutcome (*)(LineCursor& lines, ReadSink& sink,
                                     const ReadSettings& settings);

// Whether the text is in this format; fills in what its reader must know (the Geopak comment
// delimiter). May ask the user through `prompts`; with none it asks nothing and a text that would
// need the question is not this format.
using FormatIdentifier = bool (*)(const FirstText& first, Prompts* prompts, ReadSettings& settings);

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
    FormatKey key;     // what the store and the tests call it; unique
    const char* name;  // as the help and the load summary name it, in a sentence

    // Recognition. Rows are tried in rising precedence; null when never detected.
    FormatIdentifier identify = nullptr;
    int precedence = 0;
    // The file says what it is: still read as this format under a layout the user chose.
    bool identifiesItself = false;
    // The format of the user's own layout: read in the layout settled for the file.
    bool readsLayout = false;

    FormatReader read = nullptr;  // null when it cannot be read
    // Every line is a record or none, so the text may be read in pieces cut at line ends.
    bool recordPerLine = false;
    // What a load asks about (units, prefixes) is found on other lines than the records it reads
    // (SDMS elevation lines): that is looked for in a reading of its own before filing.
    bool scansApart = false;
    const char* noHeaderMessage = nullptr;  // when the reader finds no header; null without one
    // Point numbers as written ("007" and "7" two points); otherwise leading zeros are dropped.
    bool keepLeadingZeros = false;
    // The order a reader without a layout takes the columns in, as a load tells it ("P,E,N,Z,D";
    // ";" stands for the comment delimiter); null where the format places its own values.
    const char* columnOrder = nullptr;

    FormatWriter write = nullptr;  // null when it cannot be written
    const char* dialogTitle = nullptr;
    const char* extension = nullptr;               // of the name the export dialog offers
    std::vector<ExportChoice> exportChoices = {};  // in menu order
};

// In the order the export menu and the command line list them.
const std::vector<FormatDescription>& Formats();

// The rows detection tries, in precedence order.
const std::vector<const FormatDescription*>& DetectionOrder();

// The row of that key; null when there is none.
const FormatDescription* FindFormat(FormatKey key);

// An export as the menus and the command line name it (the FORMAT of --export FORMAT:PATH).
struct ExportTarget {
    const FormatDescription& format;
    const ExportChoice& choice;
};
std::optional<ExportTarget> FindExport(std::string_view commandName);

}  // namespace tandrel
