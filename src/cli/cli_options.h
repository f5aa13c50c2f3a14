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
#include "model/loading_context.h"
#include "model/option_table.h"
#include "model/session.h"

namespace tandrel::cli {

struct InputFile {
    std::string path;
    bool control = false;
    // A job's input: the name the job lists it under and the answers it was loaded with.
    std::string listedAs = {};
    std::optional<LoadAnswers> answers = {};
};

struct ExportRequest {
    std::string format;  // the export's command name: "comma", "geopak-slash"
    std::string path;
};

// Each option is kept as given; the session is set from them in flag order after the settings.
struct CliOptions {
    // Where the report is written when it goes to standard output (a descriptor), or -1: a file
    // there must not be one of the inputs ("tandrel-cli in.csv >> in.csv").
    int standardOutput = -1;
    bool help = false;
    bool version = false;
    bool quiet = false;
    std::optional<std::string> settingsPath;
    std::optional<std::string> writeSettingsPath;
    std::optional<std::string> jobPath;      // --job: run the job saved there
    std::optional<std::string> saveJobPath;  // --save-job
    std::optional<std::string> reportFile;
    std::optional<std::string> horLimitText, verLimitText;  // the limits given
    std::vector<InputFile> files;
    std::vector<ExportRequest> exports;
    std::vector<std::pair<std::string, int32_t>> exclusions;  // FILE:LINE of shots left out
    std::optional<std::string> resultsCsv;
    bool check = false;
    // Session changes in the order given: the option, its value, and whether its off flag was
    // given.
    struct Given {
        const OptionRow* option;
        std::string value;
        bool off;
    };
    std::vector<Given> settings;

    std::optional<Answer> unitsAnswer;
    std::optional<bool> slashComments;
    std::optional<std::string> discardPrefixes;

    // --list-crs [TEXT]: list the projected systems matching TEXT and do nothing else.
    std::optional<std::string> listCrs;
    // --crs and --source-crs as given; checked with PROJ when the session is prepared.
    std::optional<std::string> crs, sourceCrs, heightUnit;

    // The point file layout (its columns, delimiter and decimal mark), checked.
    std::optional<std::string> columns;
    std::optional<FieldDelimiter> delimiter;
    std::optional<DecimalMark> decimal;
};

// Fills `options` from the arguments after the program name. On a usage error returns false and
// says why in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, CliOptions& options,
                      std::string& error);

const std::string& UsageLine();
// The help text: the options from the option table, the formats from the format table.
const std::string& HelpText();

}  // namespace tandrel::cli
