#include "cli/cli_options.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "formats/format_table.h"
#include "model/session.h"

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

// Flags that set a report header text, held to the header's limit.
const std::set<std::string> kHeaderTexts = {"--th",        "--sp",        "--desc",
                                            "--hor-datum", "--ver-datum", "--projection"};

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

// Words joined by ", " and, before the last, `last`.
std::string JoinNames(const std::vector<std::string>& names, const char* last) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

// The FORMAT words of --export, in menu order.
std::vector<std::string> ExportWords() {
    std::vector<std::string> words;
    for (const FormatDescription& row : Formats())
        for (const ExportChoice& choice : row.exportChoices) words.push_back(choice.commandName);
    return words;
}

std::string ExportCommandNames() {
    return JoinNames(ExportWords(), ", ");
}

// A decimal comma with the comma delimiter, or a delimiter or decimal mark without the columns.
bool LayoutFlagsAgree(const CliOptions& options, std::string& error) {
    if ((options.delimiter || options.decimal) && !options.columns) {
        error = "--delimiter and --decimal need --columns";
        return false;
    }
    if (options.delimiter == FieldDelimiter::Comma && options.decimal == DecimalMark::Comma) {
        error = "--decimal comma cannot go with --delimiter comma";
        return false;
    }
    return true;
}

bool SplitPair(const std::string& text, std::string& first, std::string& second) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    first = text.substr(0, comma);
    second = text.substr(comma + 1);
    return true;
}

// The export decimals box takes 0 to 9; a batch job asking for more is a mistake to tell.
bool ValidExportDecimals(const std::string& text) {
    const size_t digit = text.find_first_not_of('0');
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
           (digit == std::string::npos || digit + 1 == text.size());
}

}  // namespace

std::optional<CalendarDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [text](size_t first, size_t count) {
        int value = 0;
        for (size_t i = first; i < first + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    return CalendarDate{year, month, day};
}

const char* UsageLine() {
    return "usage: tandrel-cli [OPTION]... [--] FILE...   (tandrel-cli --help for the options)";
}

namespace {

// The text filled into lines of at most 80 columns, the first starting with `first`, the others
// with `indent`.
std::string Fill(std::string_view text, std::string_view first, std::string_view indent) {
    std::string out(first);
    size_t lineStart = 0;
    bool lineEmpty = true;
    for (size_t i = 0; i < text.size();) {
        const size_t end = std::min(text.find(' ', i), text.size());
        const std::string_view word = text.substr(i, end - i);
        if (!lineEmpty && out.size() - lineStart + 1 + word.size() > 80) {
            out += '\n';
            lineStart = out.size();
            out += indent;
            lineEmpty = true;
        }
        if (!lineEmpty) out += ' ';
        out += word;
        lineEmpty = false;
        i = end + 1;
    }
    return out + '\n';
}

// The formats detection finds (a layout is chosen, not found), as a sentence names them.
std::string ReadableFormats() {
    std::vector<std::string> names;
    for (const FormatDescription& row : Formats())
        if (row.read && row.fileFormat != FileFormat::DelimitedLayout) names.push_back(row.name);
    return JoinNames(names, ", ");
}

}  // namespace

const std::string& HelpText() {
    static const std::string text =
        R"(tandrel-cli - check repeated shots of survey points, in batch

usage: tandrel-cli [OPTION]... [--] FILE...

)" +
        Fill(
            "Loads the coordinate files in the order given, groups every shot by point number, "
            "computes the closures, splits and deviations of every point and prints the "
            "report. Readable formats: " +
                ReadableFormats() + ".",
            "", "") +
        R"(
Point files in a layout of your own (used in place of format detection)
  --columns WORD|auto        one letter a column: P point, N northing, E easting,
                             Z elevation, D description, C feature code, - ignored,
                             O longitude, A latitude, H height (PNEZD, PENZD,
                             P-NEZD, PAOH...); auto: from a header row
  --delimiter comma|semicolon|tab|blanks|auto   (default auto, needs --columns)
  --decimal point|comma      (default automatic, needs --columns)

Coordinate reference systems (PROJ's database; nothing is downloaded)
  --crs CODE                 the projected grid of the shots (EPSG:2227, or any
                             text PROJ reads); longitude and latitude columns are
                             converted to it, and the units follow it
  --source-crs CODE          the system of longitude and latitude (EPSG:4326)
  --list-crs [TEXT]          list the projected systems whose code or name
                             contains TEXT, and do nothing else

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
)" +
        Fill("export the mean coordinates (field mode); FORMAT is " +
                 JoinNames(ExportWords(), " or ") +
                 " (the point file layout in use, PNEZD comma when none); may be repeated",
             "  --export FORMAT:PATH       ", std::string(29, ' ')) +
        R"(  --export-decimals N        fixed decimal places for exports (0 to 9)
  --exclude-stub-z           leave single-stub elevations out of exports
  --exclude-over-z           leave elevations with splits over the limit out
  --exclude FILE:LINE        leave the shot read from line LINE (counted from 1)
                             of FILE (as given here) out of the computation; the
                             report lists it after the summary; may be repeated
  --results-csv PATH         write every shot with its point's results to PATH
                             (comma-separated, a header row, one row a shot)
  --check                    exit with status 3 when a point is over the limits
                             (needs --limits or a photo report format)
  --write-settings PATH      save all settings to PATH before loading
  --quiet                    do not print the report, nor the load summary
                             that each file otherwise gets on standard error
  --help, --version

Answers to the questions the desktop program asks (each is also printed on
standard error)
  --answer-units yes|no|cancel   "Possible Units Problem" (default no: read as is)
  --slash-comments yes|no        "/" as a Geopak comment delimiter (default no)
  --discard-prefixes TEXT        point-number prefixes to discard, comma separated
                                 (default: keep all prefixes)

Exit status: 0 when every file was loaded or skipped by an answer, 1 when a
file could not be read or recognised, a settings file could not be read,
memory ran out, or a report, export, results or settings file or standard
output could not be written, 2 for a usage error (header texts take at most 255
characters), 3 with --check when everything else went well and a point is over
the limits.
)";
    return text;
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
        } else if (flag == "--exclude") {
            if (!value(v)) return false;
            const size_t colon = v.rfind(':');
            const std::string line = colon == std::string::npos ? "" : v.substr(colon + 1);
            if (colon == 0 || line.empty() || line.size() > 9 ||
                line.find_first_not_of("0123456789") != std::string::npos || std::stoi(line) == 0) {
                error = "--exclude needs FILE:LINE with LINE a line number from 1";
                return false;
            }
            options.exclusions.emplace_back(v.substr(0, colon), std::stoi(line));
        } else if (flag == "--results-csv") {
            if (!value(v)) return false;
            options.resultsCsv = v;
        } else if (flag == "--check") {
            if (inlineValue) {
                error = flag + " takes no value";
                return false;
            }
            options.check = true;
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
        } else if (flag == "--list-crs") {
            // The text is optional: a next argument that is no flag is it.
            if (!inlineValue && i + 1 < args.size() && args[i + 1].rfind('-', 0) != 0)
                inlineValue = args[++i];
            options.listCrs = inlineValue.value_or("");
        } else if (flag == "--crs" || flag == "--source-crs") {
            if (!value(v)) return false;
            (flag == "--crs" ? options.crs : options.sourceCrs) = v;
        } else if (flag == "--columns") {
            if (!value(v)) return false;
            std::string why;
            options.columns = ParseColumnsWord(v, why);
            if (!options.columns) {
                error = "bad value for --columns: " + v + " (" + why + ")";
                return false;
            }
        } else if (flag == "--delimiter") {
            if (!value(v)) return false;
            options.delimiter = DelimiterFromWord(v);
            if (!options.delimiter || v != DelimiterWord(*options.delimiter)) {
                error = "--delimiter takes comma, semicolon, tab, blanks or auto";
                return false;
            }
        } else if (flag == "--decimal") {
            if (!value(v)) return false;
            options.decimal = DecimalFromWord(v);
            if (!options.decimal || *options.decimal == DecimalMark::Auto ||
                v != DecimalWord(*options.decimal)) {
                error = "--decimal takes point or comma";
                return false;
            }
        } else if (const auto valued = kValued.find(flag); valued != kValued.end()) {
            if (!value(v)) return false;
            const auto& words = valued->second;
            std::string h, vv;
            if (!words.empty() && !words.count(v)) {
                error = "bad value for " + flag + ": " + v;
                return false;
            }
            if ((flag == "--decimals" && !(SplitPair(v, h, vv))) ||
                (flag == "--date" && !ParseDate(v)) ||
                (flag == "--export-decimals" && !ValidExportDecimals(v))) {
                error = "bad value for " + flag + ": " + v;
                return false;
            }
            if (kHeaderTexts.count(flag) && Trim(v).size() > kHeaderTextLimit) {
                error = flag + " takes at most " + std::to_string(kHeaderTextLimit) +
                        " characters (" + std::to_string(Trim(v).size()) + " given)";
                return false;
            }
            options.settings.emplace_back(flag, v);
        } else {
            error = "unknown option " + flag;
            return false;
        }
    }
    return LayoutFlagsAgree(options, error);
}

}  // namespace tandrel::cli
