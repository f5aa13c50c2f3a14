#include "model/option_table.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "core/numbers.h"
#include "core/point_file_layout.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "model/session.h"

namespace tandrel {

namespace {

using K = OptionKind;
using O = SessionOptions;
using H = HeaderInfo;

std::string YesNo(bool value) {
    return value ? "YES" : "NO";
}

// A switch is on unless its value is exactly "NO"; `yesOnly`: only when it is exactly "YES".
bool SwitchValue(const std::string& saved, bool yesOnly) {
    return yesOnly ? saved == "YES" : saved != "NO";
}

template <typename S>
S& Of(O& o, H& h) {
    if constexpr (std::is_same_v<S, O>)
        return o;
    else
        return h;
}
template <typename S>
const S& Of(const O& o, const H& h) {
    if constexpr (std::is_same_v<S, O>)
        return o;
    else
        return h;
}

template <typename S>
OptionGet GetSwitch(bool S::*field) {
    return [field](const O& o, const H& h) { return YesNo(Of<S>(o, h).*field); };
}
template <typename S>
OptionSet SetSwitch(bool S::*field, bool yesOnly = false) {
    return [field, yesOnly](O& o, H& h, const std::string& v) {
        Of<S>(o, h).*field = SwitchValue(v, yesOnly);
    };
}

OptionGet GetText(std::string H::*field) {
    return [field](const O&, const H& h) { return h.*field; };
}
OptionSet SetText(std::string H::*field) {
    return [field](O&, H& h, const std::string& v) { h.*field = v; };
}

OptionGet GetWhole(uint8_t O::*field) {
    return [field](const O& o, const H&) { return std::to_string(o.*field); };
}
OptionSet SetWhole(uint8_t O::*field, int lo, int hi) {
    return [field, lo, hi](O& o, H&, const std::string& v) {
        o.*field = static_cast<uint8_t>(WholeNumberValue(v, lo, hi));
    };
}

OptionGet GetLimit(double O::*field) {
    return [field](const O& o, const H&) { return LimitText(o.*field, kFreeFormat); };
}
// A limit that is not a positive number leaves the one in use.
OptionSet SetLimit(double O::*field) {
    return [field](O& o, H&, const std::string& v) {
        const double limit = LeadingNumber(v);
        if (limit > 0) o.*field = limit;
    };
}

// A value that is one of two: the first word's saved word when `first` holds, else the second's.
template <typename T>
OptionGet GetEither(T O::*field, T first, const char* firstWord, const char* otherWord) {
    return [=](const O& o, const H&) {
        return std::string(o.*field == first ? firstWord : otherWord);
    };
}

constexpr const char* kDecimalsTip =
    "Set the number of decimal places for the report and exported files.  1 to 4.";
constexpr const char* kLimitsTip = "Check mean variations against specified limits.";

// Every option, in the order of the batch help.
std::vector<OptionRow> Rows() {
    return {
        // Point file layout.
        {.name = "Columns",
         .flags = {"--columns"},
         .value = "WORD|auto",
         .heading = "Point files in a layout of your own (used in place of format detection)",
         .help = "one letter a column: P point, N northing, E easting,\n"
                 "Z elevation, D description, C feature code, - ignored,\n"
                 "O longitude, A latitude, H height (PNEZD, PENZD,\n"
                 "P-NEZD, PAOH...); auto: from a header row",
         .section = "[LAYOUT]",
         .key = "Columns",
         .savedAt = 28,
         .kind = K::Layout,
         .get = [](const O& o,
                   const H&) { return o.Layout.AutoColumns() ? "auto" : o.Layout.Columns; }},
        {.name = "FieldSep",
         .flags = {"--delimiter"},
         .help = "(default auto, needs {Columns})",
         .helpColumn = 48,
         .section = "[LAYOUT]",
         .key = "FieldSep",
         .savedAt = 29,
         .kind = K::Layout,
         .words = {{"comma"}, {"semicolon"}, {"tab"}, {"blanks"}, {"auto"}},
         .get = [](const O& o,
                   const H&) { return std::string(DelimiterWord(o.Layout.Delimiter)); }},
        {.name = "DecMark",
         .flags = {"--decimal"},
         .help = "(default automatic, needs {Columns})",
         .section = "[LAYOUT]",
         .key = "DecMark",
         .savedAt = 30,
         .kind = K::Layout,
         .words = {{"point"}, {"comma"}},
         .get = [](const O& o, const H&) { return std::string(DecimalWord(o.Layout.Decimal)); }},

        // Coordinate reference systems: kept at the end of the settings file, in a section of
        // their own, only when named (the settings file reads them itself, PROJ checking them).
        {.name = "Crs",
         .flags = {"--crs"},
         .value = "CODE",
         .heading = "Coordinate reference systems (PROJ's database; nothing is downloaded)",
         .help = "the projected grid of the shots (EPSG:2227, or any\n"
                 "text PROJ reads); longitude and latitude columns are\n"
                 "converted to it, and the units follow it"},
        {.name = "SourceCrs",
         .flags = {"--source-crs"},
         .value = "CODE",
         .help = "the system of longitude and latitude (EPSG:4326)"},
        {.name = "HeightUnit",
         .flags = {"--height-unit"},
         .value = "m|ft|ftUS",
         .help = "the unit of heights beside longitude and latitude\n"
                 "when the file's header row does not name it (m;\n"
                 "ft international feet, ftUS US survey feet)"},
        {.name = "ListCrs",
         .flags = {"--list-crs"},
         .value = "[TEXT]",
         .help = "list the projected systems whose code or name\n"
                 "contains TEXT, and do nothing else",
         .kind = K::Command},

        // Files.
        {.name = "File", .value = "FILE", .heading = "Files", .help = "a field file"},
        {.name = "Control",
         .flags = {"-c", "--control"},
         .value = "FILE",
         .help = "a control file (needs {DoCtlPts} control)"},

        // Options.
        {.name = "Settings",
         .flags = {"--settings"},
         .value = "PATH",
         .heading = "Options (applied over the defaults; {Settings} first, then the rest)",
         .help = "read options and header texts from a settings file"},
        {.name = "DoCtlPts",
         .flags = {"--mode"},
         .help = "field shots only, or field shots against control",
         .section = "[OPTION]",
         .key = "DoCtlPts",
         .savedAt = 8,
         .defaultValue = "NO",
         .kind = K::Choice,
         .words = {{"field",
                    "NO",
                    {"btnDblStb", "Field Shots Only",
                     "The statistical analysis will reflect variations from the mean for each "
                     "point.",
                     "mnuDblStb", "Use &Field Points Only"}},
                   {"control",
                    "YES",
                    {"btnIncCtl", "Field Shots Vs. Control Points",
                     "The statistical analysis will reflect variations from control for each "
                     "point.",
                     "mnuIncCtl", "Include &Control Points"}}},
         .get = GetEither(&O::AnalysisMode, AnalysisMode::FieldVsControl, "YES", "NO"),
         .set =
             [](O& o, H&, const std::string& v) {
                 o.AnalysisMode = SwitchValue(v, true) ? AnalysisMode::FieldVsControl
                                                       : AnalysisMode::FieldShotsOnly;
             }},
        {.name = "DefUnits",
         .flags = {"--units"},
         .help = "US survey feet or metres",
         .section = "[OPTION]",
         .key = "DefUnits",
         .savedAt = 9,
         .defaultValue = "ENGLISH",
         .kind = K::Choice,
         .words = {{"english",
                    "ENGLISH",
                    {"btnEngU", "English  or", nullptr, "mnuEngU", "Use &English Units"}},
                   {"metric",
                    "METRIC",
                    {"btnMetU", "Metric Units", nullptr, "mnuMetU", "Use &Metric Units"}}},
         .get = GetEither(&O::EnglishUnits, true, "ENGLISH", "METRIC"),
         .set = [](O& o, H&, const std::string& v) { o.EnglishUnits = v != "METRIC"; }},
        {.name = "SortByPN",
         .flags = {"--sort"},
         .offFlag = "--no-sort",
         .help = "list points sorted by point number (default) or as read",
         .section = "[OPTION]",
         .key = "SortByPN",
         .savedAt = 10,
         .defaultValue = "YES",
         .kind = K::Switch,
         .get = GetSwitch(&O::SortByPN),
         .set = SetSwitch(&O::SortByPN),
         .window = {"chkDoSort", "Sort All Reports and Exported Files by Point Number",
                    "If unchecked, arrange points in the order first read.", "mnuDoSort",
                    "&Sort by Point Number"}},
        {.name = "UnitConv",
         .flags = {"--convert"},
         .help = "elevations that look like the other unit system",
         .section = "[OPTION]",
         .key = "UnitConv",
         .savedAt = 11,
         .defaultValue = "CONFIRM",
         .kind = K::Choice,
         .words = {{"ask",
                    "CONFIRM",
                    {"btnConfirm", "Ask before converting coordinates", nullptr, "mnuConfirm",
                     "As&k Before Converting"}},
                   {"always",
                    "ALWAYS",
                    {"btnConvert", "Convert all coordinates in the file to English Units", nullptr,
                     "mnuConvert", "&Always Convert Units"}},
                   {"never",
                    "NEVER",
                    {"btnIgnore", "Never convert coordinates", nullptr, "mnuIgnore",
                     "&Never Convert Units"}}},
         .get =
             [](const O& o, const H&) {
                 return std::string(o.ConversionPolicy == ConversionPolicy::Always  ? "ALWAYS"
                                    : o.ConversionPolicy == ConversionPolicy::Never ? "NEVER"
                                                                                    : "CONFIRM");
             },
         .set =
             [](O& o, H&, const std::string& v) {
                 o.ConversionPolicy = v == "ALWAYS"  ? ConversionPolicy::Always
                                      : v == "NEVER" ? ConversionPolicy::Never
                                                     : ConversionPolicy::Confirm;
             }},
        {.name = "ReportFormat",
         .flags = {"--report-format"},
         .kind = K::Choice,
         .words = {{"detailed",
                    nullptr,
                    {"btnRptFmtD", "Detailed Standard Report", "Show all coordinates and closures.",
                     "mnuRptD", "Set &Detailed Standard Format"}},
                   {"brief",
                    nullptr,
                    {"btnRptFmtB", "Brief Standard Report", "Show closure information only.",
                     "mnuRptB", "Set &Brief Standard Format"}},
                   {"photo-detailed",
                    nullptr,
                    {"btnRptFmtPhoD", "Detailed Photo Report", "Show all coordinates and closures.",
                     "mnuRptPhoD", "Set Detailed &Photo Format"}},
                   {"photo-brief",
                    nullptr,
                    {"btnRptFmtPhoB", "Brief Photo Report", "Show closure information only.",
                     "mnuRptPhoB", "Set Brief P&hoto Format"}}},
         .get =
             [](const O& o, const H&) {
                 return std::string(o.Photo ? "photo-" : "") + (o.Detailed ? "detailed" : "brief");
             },
         .batch =
             [](O& o, H&, const std::string& v) {
                 o.Detailed = v == "detailed" || v == "photo-detailed";
                 o.Photo = v.rfind("photo-", 0) == 0;
             },
         .shapesReport = true},
        {.name = "BriefRpt",
         .section = "[REPORT]",
         .key = "BriefRpt",
         .savedAt = 16,
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = [](const O& o, const H&) { return YesNo(!o.Detailed); },
         .set = [](O& o, H&, const std::string& v) { o.Detailed = v == "NO"; }},
        {.name = "PhotoRpt",
         .section = "[REPORT]",
         .key = "PhotoRpt",
         .savedAt = 17,
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::Photo),
         .set = SetSwitch(&O::Photo)},
        {.name = "IncStats",
         .flags = {"--stats"},
         .offFlag = "--no-stats",
         .help = "overall statistical summary",
         .section = "[REPORT]",
         .key = "IncStats",
         .savedAt = 18,
         .defaultValue = "YES",
         .kind = K::Switch,
         .get = GetSwitch(&O::IncStats),
         .set = SetSwitch(&O::IncStats),
         .window = {"chkIncSD", "Include Overall Statistical Analysis",
                    "Show statistical analysis for all points in this session.", "mnuIncSD",
                    "Include &Statistical Analysis"},
         .shapesReport = true},
        {.name = "IncPStat",
         .flags = {"--point-stats"},
         .offFlag = "--no-point-stats",
         .help = "standard deviations of each point (detailed)",
         .helpColumn = 36,
         .section = "[REPORT]",
         .key = "IncPStat",
         .savedAt = 19,
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::IncPStat),
         .set = SetSwitch(&O::IncPStat),
         .window = {"chkIncPtSD", "And Point Statistics",
                    "Show a statistical analysis for each point.", "mnuIncPtSD",
                    "Include Point S&tatistics"},
         .shapesReport = true},
        {.name = "RptMaxSp",
         .flags = {"--max-splits"},
         .offFlag = "--no-max-splits",
         .help = "report and check maximum splits",
         .helpColumn = 36,
         .section = "[REPORT]",
         .key = "RptMaxSp",
         .savedAt = 20,
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::RptMaxSp),
         .set = SetSwitch(&O::RptMaxSp),
         .window = {"chkRptMax", "Report Maximum Splits and Use Max Split For Limits Checks",
                    kLimitsTip, "mnuRptMax", "Report &Maximum Splits"},
         .shapesReport = true},
        {.name = "IncLimit",
         .flags = {"--limits"},
         .offFlag = "--no-limits",
         .value = "H,V",
         .help = "check against these horizontal and vertical limits",
         .offHelp = "no limits check (photo formats always check)",
         .section = "[REPORT]",
         .key = "IncLimit",
         .savedAt = 21,
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::IncLimit),
         .set = SetSwitch(&O::IncLimit),
         .batch = [](O& o, H&, const std::string&) { o.IncLimit = true; },
         .window = {"chkIncLim", "Include Limits Check", kLimitsTip, "mnuIncLC",
                    "Include &Limits Check"},
         .shapesReport = true},
        {.name = "HorLimit",
         .section = "[REPORT]",
         .key = "HorLimit",
         .savedAt = 22,
         .defaultValue = "0.15",
         .kind = K::Limit,
         .get = GetLimit(&O::HorLimit),
         .set = SetLimit(&O::HorLimit),
         .window = {"txtHLim"},
         .shapesReport = true},
        {.name = "VerLimit",
         .section = "[REPORT]",
         .key = "VerLimit",
         .savedAt = 23,
         .defaultValue = "0.1",
         .kind = K::Limit,
         .get = GetLimit(&O::VerLimit),
         .set = SetLimit(&O::VerLimit),
         .window = {"txtVLim"},
         .shapesReport = true},
        {.name = "ModifyDP",
         .flags = {"--decimals"},
         .value = "H,V",
         .help = "report decimal places (1 to 4)",
         .section = "[REPORT]",
         .key = "ModifyDP",
         .savedAt = 13,
         .defaultValue = "NO",
         .kind = K::Pair,
         .get = GetSwitch(&O::ModifyDP),
         .set = SetSwitch(&O::ModifyDP, true),
         .batch =
             [](O& o, H& h, const std::string& v) {
                 const size_t comma = v.find(',');
                 o.ModifyDP = true;
                 Option("HDecimal").set(o, h, v.substr(0, comma));
                 Option("VDecimal").set(o, h, v.substr(comma + 1));
             },
         .window = {"chkModDec", "Modify Default Decimal Places:", kDecimalsTip}},
        {.name = "HDecimal",
         .section = "[REPORT]",
         .key = "HDecimal",
         .savedAt = 14,
         .defaultValue = "3",
         .kind = K::Number,
         .lo = 1,
         .hi = 4,
         .get = GetWhole(&O::HDecimal),
         .set = SetWhole(&O::HDecimal, 1, 4),
         .window = {"txtHDec"},
         .shapesReport = true},
        {.name = "VDecimal",
         .section = "[REPORT]",
         .key = "VDecimal",
         .savedAt = 15,
         .defaultValue = "3",
         .kind = K::Number,
         .lo = 1,
         .hi = 4,
         .get = GetWhole(&O::VDecimal),
         .set = SetWhole(&O::VDecimal, 1, 4),
         .window = {"txtVDec"},
         .shapesReport = true},
        {.name = "THNumber",
         .flags = {"--th"},
         .value = "TEXT",
         .sharesLine = true,
         .section = "[HEADER]",
         .key = "THNumber",
         .savedAt = 1,
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::THNumber),
         .set = SetText(&H::THNumber),
         .shapesReport = true},
        {.name = "SPNumber",
         .flags = {"--sp"},
         .value = "TEXT",
         .sharesLine = true,
         .section = "[HEADER]",
         .key = "SPNumber",
         .savedAt = 2,
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::SPNumber),
         .set = SetText(&H::SPNumber),
         .shapesReport = true},
        {.name = "Comments",
         .flags = {"--desc"},
         .value = "TEXT",
         .sharesLine = true,
         .section = "[HEADER]",
         .key = "Comments",
         .savedAt = 6,
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::Comments),
         .set = SetText(&H::Comments),
         .shapesReport = true},
        {.name = "HorDatum",
         .flags = {"--hor-datum"},
         .value = "TEXT",
         .sharesLine = true,
         .section = "[HEADER]",
         .key = "HorDatum",
         .savedAt = 3,
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::HorDatum),
         .set = SetText(&H::HorDatum),
         .shapesReport = true},
        {.name = "VerDatum",
         .flags = {"--ver-datum"},
         .value = "TEXT",
         .sharesLine = true,
         .section = "[HEADER]",
         .key = "VerDatum",
         .savedAt = 4,
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::VerDatum),
         .set = SetText(&H::VerDatum),
         .shapesReport = true},
        {.name = "CoordSys",
         .flags = {"--projection"},
         .value = "TEXT",
         .help = "report header information",
         .section = "[HEADER]",
         .key = "CoordSys",
         .savedAt = 5,
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::CoordSys),
         .set = SetText(&H::CoordSys),
         .shapesReport = true},
        {.name = "FileList",
         .flags = {"--file-list"},
         .offFlag = "--no-file-list",
         .help = "list the input files in the report header",
         .helpColumn = 36,
         .section = "[HEADER]",
         .key = "FileList",
         .savedAt = 7,
         .defaultValue = "YES",
         .kind = K::Switch,
         .get = GetSwitch(&H::FileList),
         .set = SetSwitch(&H::FileList),
         .shapesReport = true},
        {.name = "Date",
         .flags = {"--date"},
         .value = "YYYY-MM-DD",
         .help = "the report date (default today)"},
        {.name = "ReportFile",
         .flags = {"--report-file"},
         .value = "PATH",
         .help = "write the report to PATH, or add it to PATH"},
        {.name = "Export",
         .flags = {"--export"},
         .value = "FORMAT:PATH",
         .help = "export the mean coordinates (field mode); FORMAT is {formats} (the point file "
                 "layout in use, PNEZD comma when none); may be repeated",
         .wrapHelp = true},
        {.name = "ExpDecPl",
         .flags = {"--export-decimals"},
         .value = "N",
         .help = "fixed decimal places for exports (0 to 9)",
         .section = "[EXPORT]",
         .key = "ExpDecPl",
         .savedAt = 24,
         .defaultValue = "NO",
         .kind = K::Number,
         .lo = 0,
         .hi = 9,
         .get = GetSwitch(&O::ExpDecPl),
         .set = SetSwitch(&O::ExpDecPl),
         .batch =
             [](O& o, H& h, const std::string& v) {
                 o.ExpDecPl = true;
                 Option("XDecimal").set(o, h, v);
             },
         .window = {"chkModDecX", "Set Fixed Decimal Places For Exported Coordinates", kDecimalsTip,
                    "mnuSetDecPl", "Set Coordinate &Decimal Places"}},
        {.name = "XDecimal",
         .section = "[EXPORT]",
         .key = "XDecimal",
         .savedAt = 25,
         .defaultValue = "3",
         .kind = K::Number,
         .lo = 0,
         .hi = 9,
         .get = GetWhole(&O::XDecimal),
         .set = SetWhole(&O::XDecimal, 0, 9),
         .window = {"txtExpDec"}},
        {.name = "ExcStubZ",
         .flags = {"--exclude-stub-z"},
         .help = "leave single-stub elevations out of exports",
         .section = "[EXPORT]",
         .key = "ExcStubZ",
         .savedAt = 26,
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::ExcStubZ),
         .set = SetSwitch(&O::ExcStubZ),
         .window = {"chkExcStubZ", "Exclude Single-Stub Elevations From Exported Files",
                    "If checked, elevations of single-stub points will not be exported.",
                    "mnuExcStubZ", "Exclude &Single-Stub Elevations"}},
        {.name = "ExcOverZ",
         .flags = {"--exclude-over-z"},
         .help = "leave elevations with splits over the limit out",
         .section = "[EXPORT]",
         .key = "ExcOverZ",
         .savedAt = 27,
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::ExcOverZ),
         .set = SetSwitch(&O::ExcOverZ),
         .window = {"chkExcBadZ", "Exclude Meaned Elevations With Splits Over Vertical Limit",
                    "If checked, elevations that exceed the vertical limit will not be exported.",
                    "mnuExcBadZ", "Exclude &Over-Limit Elevations"}},
        {.name = "Exclude",
         .flags = {"--exclude"},
         .value = "FILE:LINE",
         .help = "leave the shot read from line LINE (counted from 1)\n"
                 "of FILE (as given here) out of the computation; the\n"
                 "report lists it after the summary; may be repeated"},
        {.name = "ResultsCsv",
         .flags = {"--results-csv"},
         .value = "PATH",
         .help = "write every shot with its point's results to PATH\n"
                 "(comma-separated, a header row, one row a shot)"},
        {.name = "Check",
         .flags = {"--check"},
         .help = "exit with status 3 when a point is over the limits\n"
                 "(needs {IncLimit} or a photo report format)",
         .kind = K::Switch},
        {.name = "WriteSettings",
         .flags = {"--write-settings"},
         .value = "PATH",
         .help = "save all settings to PATH before loading"},
        {.name = "SaveJob",
         .flags = {"--save-job"},
         .value = "PATH",
         .help = "save the job of this run to PATH (after loading)"},
        {.name = "Job",
         .flags = {"--job"},
         .value = "PATH",
         .help = "run the job saved in PATH: its files, layout,\n"
                 "options, answers and shots left out; the options\n"
                 "given here override the job's"},
        {.name = "Quiet",
         .flags = {"--quiet"},
         .help = "do not print the report, nor the load summary\n"
                 "that each file otherwise gets on standard error",
         .kind = K::Command},
        {.name = "Help", .flags = {"--help"}, .sharesLine = true, .kind = K::Command},
        {.name = "Version", .flags = {"--version"}, .kind = K::Command},

        // Answers to the questions asked while loading.
        {.name = "AnswerUnits",
         .flags = {"--answer-units"},
         .heading = "Answers to the questions the desktop program asks (each is also printed on\n"
                    "standard error)",
         .help = "\"Possible Units Problem\" (default no: read as is)",
         .helpColumn = 33,
         .kind = K::Choice,
         .words = {{"yes"}, {"no"}, {"cancel"}}},
        {.name = "SlashComments",
         .flags = {"--slash-comments"},
         .help = "\"/\" as a Geopak comment delimiter (default no)",
         .helpColumn = 33,
         .kind = K::Choice,
         .words = {{"yes"}, {"no"}}},
        {.name = "DiscardPrefixes",
         .flags = {"--discard-prefixes"},
         .value = "TEXT",
         .help = "point-number prefixes to discard, comma separated\n(default: keep all prefixes)",
         .helpColumn = 33},
    };
}

}  // namespace

const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> rows = Rows();
    return rows;
}

const OptionRow& Option(std::string_view name) {
    for (const OptionRow& row : OptionTable())
        if (row.name == name) return row;
    std::abort();  // a name the program itself spells wrongly
}

const OptionWord& WordOf(std::string_view name, std::string_view word) {
    for (const OptionWord& w : Option(name).words)
        if (w.word == word) return w;
    std::abort();
}

const OptionRow* OptionOfFlag(std::string_view flag, bool* off) {
    for (const OptionRow& row : OptionTable()) {
        const bool isOff = row.offFlag && flag == row.offFlag;
        if (isOff || std::find(row.flags.begin(), row.flags.end(), flag) != row.flags.end()) {
            if (off) *off = isOff;
            return &row;
        }
    }
    return nullptr;
}

std::string FlagOf(std::string_view name) {
    return Option(name).flags.back();
}

std::vector<const OptionRow*> SavedOptions() {
    std::vector<const OptionRow*> saved;
    for (const OptionRow& row : OptionTable())
        if (row.key) saved.push_back(&row);
    std::sort(saved.begin(), saved.end(),
              [](const OptionRow* a, const OptionRow* b) { return a->savedAt < b->savedAt; });
    return saved;
}

std::string WithFlags(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        const std::string_view name =
            close == std::string_view::npos ? "" : text.substr(i + 1, close - i - 1);
        const bool known =
            std::any_of(OptionTable().begin(), OptionTable().end(),
                        [name](const OptionRow& row) { return !name.empty() && row.name == name; });
        if (!known) {
            out += text[i];
            continue;
        }
        out += FlagOf(name);
        i = close;
    }
    return out;
}

void ApplySaved(Session& session, const OptionRow& row, const std::string& saved) {
    row.set(session.Options, session.HeaderInfo, saved);
    SelectUnits(session, session.Options.EnglishUnits);
}

void ApplyBatchValue(Session& session, const OptionRow& row, const std::string& value, bool off) {
    if (row.batch && !off) {
        row.batch(session.Options, session.HeaderInfo, value);
        return;
    }
    if (row.kind == OptionKind::Switch) return ApplySaved(session, row, YesNo(!off));
    if (row.kind == OptionKind::HeaderText) return ApplySaved(session, row, HeaderText(value));
    for (const OptionWord& word : row.words)
        if (word.saved && value == word.word) return ApplySaved(session, row, word.saved);
}

void ApplyOptionDefaults(SessionOptions& options, HeaderInfo& header) {
    for (const OptionRow& row : OptionTable())
        if (row.defaultValue) row.set(options, header, row.defaultValue);
}

namespace {

const std::pair<SessionOptions, HeaderInfo>& Defaults() {
    static const auto defaults = [] {
        std::pair<SessionOptions, HeaderInfo> d{};
        ApplyOptionDefaults(d.first, d.second);
        return d;
    }();
    return defaults;
}

}  // namespace

const SessionOptions& DefaultOptions() {
    return Defaults().first;
}

const HeaderInfo& DefaultHeaderInfo() {
    return Defaults().second;
}

}  // namespace tandrel
