// The batch front end's command line: what the user asked for, before anything is done.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/codes.h"
#include "core/point_file_layout.h"
#include "core/prompts.h"
#include "model/session.h"

namespace tandrel::cli {

struct InputFile {
    std::string path;
    bool control = false;
};

struct ExportRequest {
    ExportFormat format;
    char geopakDelimiter = 0;  // the Geopak comment delimiter to write with; 0 for other formats
    std::string path;
};

// Each option is kept as given; the session is set from them in flag order after the settings.
struct CliOptions {
    bool help = false;
    bool version = false;
    bool quiet = false;
    std::optional<std::string> settingsPath;
    std::optional<std::string> writeSettingsPath;
    std::optional<std::string> reportFile;
    std::optional<std::string> horLimitText, verLimitText;  // --limits
    std::vector<InputFile> files;
    std::vector<ExportRequest> exports;
    std::vector<std::pair<std::string, int32_t>> exclusions;  // --exclude FILE:LINE
    std::optional<std::string> resultsCsv;
    bool check = false;
    // Session changes in the order given: name of the flag and its value.
    std::vector<std::pair<std::string, std::string>> settings;

    std::optional<Answer> unitsAnswer;
    std::optional<bool> slashComments;
    std::optional<std::string> discardPrefixes;

    // --list-crs [TEXT]: list the projected systems matching TEXT and do nothing else.
    std::optional<std::string> listCrs;
    // --crs and --source-crs as given; checked with PROJ when the session is prepared.
    std::optional<std::string> crs, sourceCrs;

    // The point file layout (--columns, --delimiter, --decimal), checked.
    std::optional<std::string> columns;
    std::optional<FieldDelimiter> delimiter;
    std::optional<DecimalMark> decimal;
};

// Fills `options` from the arguments after the program name. On a usage error returns false and
// says why in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, CliOptions& options,
                      std::string& error);

// A real calendar date written YYYY-MM-DD; nothing otherwise.
std::optional<CalendarDate> ParseDate(std::string_view text);

const char* UsageLine();
// The text of --help; the formats it names come from the format table.
const std::string& HelpText();

}  // namespace tandrel::cli
