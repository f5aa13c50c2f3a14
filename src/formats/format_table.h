// Every coordinate format in one table: how it is recognised, read and written, and what the
// menus, dialogs, messages and command line call it. Adding a format is its file pair and one row;
// detection, loading, the file dialogs, the export menu, the batch words, the help and the About
// box all walk the rows, and the tests hold the README's and the manual pages' lists to them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"
#include "core/line_cursor.h"
#include "core/prompts.h"
#include "formats/read_sink.h"

namespace tandrel {

struct ExportContext;

// One pass over a file's lines into a sink, the format's header search included. Every reader
// has this signature, so a row names its reader itself.
using FormatReader = ReadOutcome (*)(LineCursor& lines, ReadSink& sink,
                                     const ReadSettings& settings);

// Whether the text is in this format; fills in what its reader must know (the Geopak comment
// delimiter). Asks nothing: what only the user can say is the row's read option.
using FormatIdentifier = bool (*)(const FirstText& first, ReadSettings& settings);

// A read option of the format's own that the text may leave open: is "/" the comment delimiter of
// a comma-delimited Geopak file? Where the row's identifier does not recognise the text and
// `open` finds it would be this format on a Yes, loading asks `question` with `text` (a load given
// its answers, a job or the batch tool's flags, is not asked); Yes settles the option with `take`
// and the text is read in this format, any other answer leaves it to the rows after.
struct ReadOption {
    bool (*open)(const FirstText& first);
    Question question;
    const char* text;
    void (*take)(ReadSettings& settings);
};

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
    // What only the user can tell of a text this row would read; none for most formats.
    std::optional<ReadOption> readOption = std::nullopt;
    // The file says what it is: still read as this format under a layout the user chose.
    bool identifiesItself = false;
    // The format of the user's own layout: read in the layout settled for the file.
    bool readsLayout = false;

    FormatReader read = nullptr;  // null when it cannot be read
    // The names its files usually have, as the open dialog offers them ("*.csv *.txt").
    const char* fileNames = nullptr;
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
