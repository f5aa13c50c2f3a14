/*
 * Holds the table that orders and words the batch help's option list, one row per option. The rows
 * are grouped under five section headings: point file layout, coordinate systems, files, options,
 * and answers to loading questions. Each row carries only the text and layout hints that differ
 * from OptionHelp's defaults. Braced words inside the texts are placeholders, filled in later with
 * flag names and the export formats.
 */
#include "cli/option_help.h"

namespace tandrel::cli {

// Returns a reference to a function-local static. It is built on the first call, with
// initialization that is thread-safe since C++11, and lives until exit, so callers may keep the
// reference. An option added to the option table also needs its row here, at the place the help
// should list it. The help lines after the first in a row start at its helpColumn: the four lines
// of Columns' help start at the default 29, and the answer rows' at 33.
const std::vector<OptionHelp>& OptionHelpRows() {
    // Designated initializers must follow OptionHelp's member order: option, heading, help,
    // offHelp, helpColumn, sharesLine, wrapHelp. Every member left out keeps its default. Braced
    // names such as {Columns} or {IncLimit} are plain text inside the strings, so a renamed option
    // is not caught when building. Example: THNumber, SPNumber, Comments, HorDatum and VerDatum
    // all share a line, so their flags chain onto the line that ends with CoordSys's help.
    // Likewise Help's flags lead Version's line.
    static const std::vector<OptionHelp> rows = {
        // Point file layout.
        {.option = Opt::Columns,
         .heading = "Point files in a layout of your own (used in place of format detection)",
         .help = "one letter a column: P point, N northing, E easting,\n"
                 "Z elevation, D description, C feature code, - ignored,\n"
                 "O longitude, A latitude, H height (PNEZD, PENZD,\n"
                 "P-NEZD, PAOH...); auto: from a header row"},
        {.option = Opt::FieldSep, .help = "(default auto, needs {Columns})", .helpColumn = 48},
        {.option = Opt::DecMark, .help = "(default automatic, needs {Columns})"},

        // Coordinate reference systems.
        {.option = Opt::Crs,
         .heading = "Coordinate reference systems (PROJ's database; nothing is downloaded)",
         .help = "the projected grid of the shots (EPSG:2227, or any\n"
                 "text PROJ reads); longitude and latitude columns are\n"
                 "converted to it, and the units follow it"},
        {.option = Opt::SourceCrs, .help = "the system of longitude and latitude (EPSG:4326)"},
        {.option = Opt::HeightUnit,
         .help = "the unit of heights beside longitude and latitude\n"
                 "when the file's header row does not name it (m;\n"
                 "ft international feet, ftUS US survey feet)"},
        {.option = Opt::ListCrs,
         .help = "list the projected systems whose code or name\n"
                 "contains TEXT, and do nothing else"},

        // Files.
        {.option = Opt::File, .heading = "Files", .help = "a field file"},
        {.option = Opt::Control, .help = "a control file (needs {DoCtlPts} control)"},

        // Options.
        {.option = Opt::Settings,
         .heading = "Options (applied over the defaults; {Settings} first, then the rest)",
         .help = "read options and header texts from a settings file"},
        {.option = Opt::DoCtlPts, .help = "field shots only, or field shots against control"},
        {.option = Opt::DefUnits, .help = "US survey feet or metres"},
        {.option = Opt::SortByPN,
         .help = "list points sorted by point number (default) or as read"},
        {.option = Opt::UnitConv, .help = "elevations that look like the other unit system"},
        {.option = Opt::ReportFormat},
        {.option = Opt::IncStats, .help = "overall statistical summary"},
        {.option = Opt::IncPStat,
         .help = "standard deviations of each point (detailed)",
         .helpColumn = 36},
        {.option = Opt::RptMaxSp, .help = "report and check maximum splits", .helpColumn = 36},
        {.option = Opt::IncLimit,
         .help = "check against these horizontal and vertical limits",
         .offHelp = "no limits check (photo formats always check)"},
        {.option = Opt::ModifyDP, .help = "report decimal places (1 to 4)"},
        {.option = Opt::THNumber, .sharesLine = true},
        {.option = Opt::SPNumber, .sharesLine = true},
        {.option = Opt::Comments, .sharesLine = true},
        {.option = Opt::HorDatum, .sharesLine = true},
        {.option = Opt::VerDatum, .sharesLine = true},
        {.option = Opt::CoordSys, .help = "report header information"},
        {.option = Opt::FileList,
         .help = "list the input files in the report header",
         .helpColumn = 36},
        {.option = Opt::Date, .help = "the report date (default today)"},
        {.option = Opt::ReportFile, .help = "write the report to PATH, or add it to PATH"},
        {.option = Opt::Export,
         .help = "export the mean coordinates (field mode); FORMAT is {formats} (the point file "
                 "layout in use, PNEZD comma when none); may be repeated",
         .wrapHelp = true},
        {.option = Opt::ExpDecPl, .help = "fixed decimal places for exports (0 to 9)"},
        {.option = Opt::ExcStubZ, .help = "leave single-stub elevations out of exports"},
        {.option = Opt::ExcOverZ, .help = "leave elevations with splits over the limit out"},
        {.option = Opt::Exclude,
         .help = "leave the shot read from line LINE (counted from 1)\n"
                 "of FILE (as given here) out of the computation; the\n"
                 "report lists it after the summary; may be repeated"},
        {.option = Opt::ResultsCsv,
         .help = "write every shot with its point's results to PATH\n"
                 "(comma-separated, a header row, one row a shot)"},
        {.option = Opt::Check,
         .help = "exit with status 3 when a point is over the limits\n"
                 "(needs {IncLimit} or a photo report format)"},
        {.option = Opt::WriteSettings, .help = "save all settings to PATH before loading"},
        {.option = Opt::SaveJob, .help = "save the job of this run to PATH (after loading)"},
        {.option = Opt::Job,
         .help = "run the job saved in PATH: its files, layout,\n"
                 "options, answers and shots left out; the options\n"
                 "given here override the job's"},
        {.option = Opt::Quiet,
         .help = "do not print the report, nor the load summary\n"
                 "that each file otherwise gets on standard error"},
        {.option = Opt::Help, .sharesLine = true},
        {.option = Opt::Version},

        // Answers to the questions asked while loading.
        {.option = Opt::AnswerUnits,
         .heading = "Answers to the questions the desktop program asks (each is also printed on\n"
                    "standard error)",
         .help = "\"Possible Units Problem\" (default no: read as is)",
         .helpColumn = 33},
        {.option = Opt::SlashComments,
         .help = "\"/\" as a Geopak comment delimiter (default no)",
         .helpColumn = 33},
        {.option = Opt::DiscardPrefixes,
         .help = "point-number prefixes to discard, comma separated\n(default: keep all prefixes)",
         .helpColumn = 33},
    };
    // Every call returns this same const vector. ReportFormat and Version carry no help text of
    // their own, and only IncLimit has offHelp, so only its off flag gets a separate line.
    return rows;
}

}  // namespace tandrel::cli
