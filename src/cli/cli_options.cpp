#include "cli/cli_options.h"

#include <map>
#include <set>
#include <string_view>

#include "formats/format_table.h"

namespace tandrel::cli {

namespace {

// Flags that set a session value and take no argument.
const std::set<std::string> kSwitches = {
    "--sort",           "--no-sort",        "--stats",          "--no-stats",  "--point-stats",
    "--no-point-stats", "--max-splits",     "--no-max-splits",  "--no-limits", "--file-list",
    "--no-file-list",   "--exclude-stub-z", "--exclude-over-z",
};

// Flags that set a session value from their argument; the allowed words where they are fixed.
const std::map<std::string, std::set<std::string>> kValued = {
    {"--mode", {"field", "control"}},
    {"--units", {"english", "metric"}},
    {"--convert", {"ask", "always", "never"}},
    {"--report-format", {"detailed", "brief", "photo-detailed", "photo-brief"}},
    {"--decimals", {}},
    {"--th", {}},
    {"--sp", {}},
    {"--desc", {}},
    {"--hor-datum", {}},
    {"--ver-datum", {}},
    {"--projection", {}},
    {"--date", {}},
    {"--export-decimals", {}},
};

// An --export FORMAT: the export choice of that command name.
const ExportChoice* FindExportChoice(std::string_view name, ExportFormat& format) {
    for (const FormatDescription& row : Formats()) {
        for (const ExportChoice& choice : row.exportChoices) {
            if (choice.commandName == name) {
                format = row.exportFormat;
                return &choice;
            }
        }
    }
    return nullptr;
}

std::string ExportCommandNames() {
    std::string names;
    for (const FormatDescription& row : Formats())
        for (const ExportChoice& choice : row.exportChoices)
            names += (names.empty() ? "" : ", ") + std::string(choice.commandName);
    return names;
}

bool SplitPair(const std::string& text, std::string& first, std::string& second) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    first = text.substr(0, comma);
    second = text.substr(comma + 1);
    return true;
}

bool ValidDate(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3) return false;
    return text.size() == 10 && year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool ValidWholeNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
           text.size() < 4;
}

}  // namespace

const char* UsageLine() {
    return "usage: tandrel-cli [OPTION]... [--] FILE...   (tandrel-cli --help for the options)";
}

const char* HelpText() {
    return R"(tandrel-cli - check repeated shots of survey points, in batch

usage: tandrel-cli [OPTION]... [--] FILE...

Loads the coordinate files in the order given, groups every shot by point
number, computes the closures, splits and deviations of every point and
prints the report. Readable formats: Brevane 80-column, Geopak delimited,
plain comma-delimited, Geopak print points, SDMS points.

Files
  FILE                       a field file
  -c, --control FILE         a control file (needs --mode control)

Options (applied over the defaults; --settings first, then the rest)
  --settings PATH            read options and header texts from a settings file
  --mode field|control       field shots only, or field shots against control
  --units english|metric     US survey feet or metres
  --sort, --no-sort          list points sorted by point number (default) or as read
  --convert ask|always|never elevations that look like the other unit system
  --report-format detailed|brief|photo-detailed|photo-brief
  --stats, --no-stats        overall statistical summary
  --point-stats, --no-point-stats   standard deviations of each point (detailed)
  --max-splits, --no-max-splits     report and check maximum splits
  --limits H,V               check against these horizontal and vertical limits
  --no-limits                no limits check (photo formats always check)
  --decimals H,V             report decimal places (1 to 4)
  --th TEXT, --sp TEXT, --desc TEXT, --hor-datum TEXT, --ver-datum TEXT,
  --projection TEXT          report header information
  --file-list, --no-file-list       list the input files in the report header
  --date YYYY-MM-DD          the report date (default today)
  --report-file PATH         write the report to PATH, or add it to PATH
  --export FORMAT:PATH       export the mean coordinates (field mode); FORMAT is
                             brevane80, comma, geopak-semicolon, geopak-slash,
                             cogo-ne, cogo-xy or sdms; may be repeated
  --export-decimals N        fixed decimal places for exports (0 to 9)
  --exclude-stub-z           leave single-stub elevations out of exports
  --exclude-over-z           leave elevations with splits over the limit out
  --write-settings PATH      save all settings to PATH before loading
  --quiet                    do not print the report
  --help, --version

Answers to the questions the desktop program asks (each is also printed on
standard error)
  --answer-units yes|no|cancel   "Possible Units Problem" (default no: read as is)
  --slash-comments yes|no        "/" as a Geopak comment delimiter (default no)
  --discard-prefixes TEXT        point-number prefixes to discard, comma separated
                                 (default: keep all prefixes)

Exit status: 0 when every file was loaded or skipped by an answer, 1 when a
file could not be read or recognised, or a report, export or settings file
could not be written, 2 for a usage error.
)";
}

bool ParseCommandLine(const std::vector<std::string>& args, CliOptions& options,
                      std::string& error) {
    bool filesOnly = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        if (filesOnly || flag.empty() || flag[0] != '-' || flag == "-") {
            options.files.push_back({flag, false});
            continue;
        }
        if (flag == "--") {
            filesOnly = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const size_t equals = flag.find('=');
            flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = flag.substr(equals + 1);
            flag.erase(equals);
        }
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--help") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--quiet") {
            options.quiet = true;
        } else if (kSwitches.count(flag)) {
            if (inlineValue) {
                error = flag + " takes no value";
                return false;
            }
            options.settings.emplace_back(flag, "");
        } else if (flag == "-c" || flag == "--control") {
            if (!value(v)) return false;
            options.files.push_back({v, true});
        } else if (flag == "--settings") {
            if (!value(v)) return false;
            options.settingsPath = v;
        } else if (flag == "--write-settings") {
            if (!value(v)) return false;
            options.writeSettingsPath = v;
        } else if (flag == "--report-file") {
            if (!value(v)) return false;
            options.reportFile = v;
        } else if (flag == "--limits") {
            std::string h, vv;
            if (!value(v)) return false;
            if (!SplitPair(v, h, vv)) {
                error = "--limits needs H,V";
                return false;
            }
            options.horLimitText = h;
            options.verLimitText = vv;
            options.settings.emplace_back(flag, v);
        } else if (flag == "--export") {
            if (!value(v)) return false;
            const size_t colon = v.find(':');
            ExportFormat format{};
            const ExportChoice* choice =
                colon == std::string::npos ? nullptr : FindExportChoice(v.substr(0, colon), format);
            if (!choice || colon + 1 == v.size()) {
                error = "--export needs FORMAT:PATH with FORMAT one of " + ExportCommandNames();
                return false;
            }
            options.exports.push_back({format, choice->geopakDelimiter, v.substr(colon + 1)});
        } else if (flag == "--answer-units") {
            if (!value(v)) return false;
            if (v == "yes")
                options.unitsAnswer = Answer::Yes;
            else if (v == "no")
                options.unitsAnswer = Answer::No;
            else if (v == "cancel")
                options.unitsAnswer = Answer::Cancel;
            else {
                error = "--answer-units takes yes, no or cancel";
                return false;
            }
        } else if (flag == "--slash-comments") {
            if (!value(v)) return false;
            if (v != "yes" && v != "no") {
                error = "--slash-comments takes yes or no";
                return false;
            }
            options.slashComments = v == "yes";
        } else if (flag == "--discard-prefixes") {
            if (!value(v)) return false;
            options.discardPrefixes = v;
        } else if (const auto valued = kValued.find(flag); valued != kValued.end()) {
            if (!value(v)) return false;
            const auto& words = valued->second;
            std::string h, vv;
            if (!words.empty() && !words.count(v)) {
                error = "bad value for " + flag + ": " + v;
                return false;
            }
            if ((flag == "--decimals" && !(SplitPair(v, h, vv))) ||
                (flag == "--date" && !ValidDate(v)) ||
                (flag == "--export-decimals" && !ValidWholeNumber(v))) {
                error = "bad value for " + flag + ": " + v;
                return false;
            }
            options.settings.emplace_back(flag, v);
        } else {
            error = "unknown option " + flag;
            return false;
        }
    }
    return true;
}

}  // namespace tandrel::cli
