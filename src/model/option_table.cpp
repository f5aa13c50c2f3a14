/*
 * Holds every option once, as a row naming its settings-file section and key, its command-line
 * flags, its words and a getter and setter over SessionOptions (O) or HeaderInfo (H). Rows()
 * builds the rows once into the static OptionTable, and the lookups (Option by id, OptionOfFlag by
 * flag, WordOf by word) hand out pointers into it. Saved values go through a row's setter in
 * ApplySaved. Command-line values go through ApplyBatchValue, which prefers a row's batch lambda
 * and otherwise maps the flag to a saved word. The default options are the table's default values
 * applied to fresh structs, once.
 */
#include "model/option_table.h"

#include <algorithm>
#include <array>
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

// The two words a switch is saved and shown with.
std::string YesNo(bool value) {
    return value ? "YES" : "NO";
}

// A switch is on unless its value is exactly "NO"; `yesOnly`: only when it is exactly "YES".
bool SwitchValue(const std::string& saved, bool yesOnly) {
    // Case matters: without yesOnly "no" turns the switch on; with it "yes" leaves it off.
    return yesOnly ? saved == "YES" : saved != "NO";
}

template <typename S>
S& Of(O& o, H& h) {
    // Chosen at compile time, so one member-pointer helper serves fields of either struct.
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
    // A switch reads back as "YES" or "NO", whatever spelling set it.
    return [field](const O& o, const H& h) { return YesNo(Of<S>(o, h).*field); };
}
template <typename S>
OptionSet SetSwitch(bool S::*field, bool yesOnly = false) {
    // The member pointer is captured by value, so each row's lambda writes its own field.
    return [field, yesOnly](O& o, H& h, const std::string& v) {
        Of<S>(o, h).*field = SwitchValue(v, yesOnly);
    };
}

OptionGet GetText(std::string H::*field) {
    // Header text is shown and saved as stored, with no change.
    return [field](const O&, const H& h) { return h.*field; };
}
OptionSet SetText(std::string H::*field) {
    return [field](O&, H& h, const std::string& v) { h.*field = v; };
}

OptionGet GetWhole(uint8_t O::*field) {
    // The uint8_t is promoted to int, so 3 prints as "3" and not as a character.
    return [field](const O& o, const H&) { return std::to_string(o.*field); };
}
OptionSet SetWhole(uint8_t O::*field, int lo, int hi) {
    return [field, lo, hi](O& o, H&, const std::string& v) {
        // Bounds come from the row (1 to 4 for report decimals, 0 to 9 for export decimals), so
        // the result fits a uint8_t.
        o.*field = static_cast<uint8_t>(WholeNumberValue(v, lo, hi));
    };
}

OptionGet GetLimit(double O::*field) {
    // The stored double is turned to text by LimitText in its free format.
    return [field](const O& o, const H&) { return LimitText(o.*field, kFreeFormat); };
}
// A limit that is not a positive number leaves the one in use.
OptionSet SetLimit(double O::*field) {
    return [field](O& o, H&, const std::string& v) {
        // Zero, a negative value and NaN all fail the test below, so each keeps the limit in use.
        const double limit = LeadingNumber(v);
        if (limit > 0) o.*field = limit;
    };
}

// A value that is one of two: the first word's saved word when `first` holds, else the second's.
template <typename T>
OptionGet GetEither(T O::*field, T first, const char* firstWord, const char* otherWord) {
    // Only the getter is made here; each row that uses it writes its own setter for the same two
    // words.
    return [=](const O& o, const H&) {
        return std::string(o.*field == first ? firstWord : otherWord);
    };
}

// Every option, in the order of the settings file.
std::vector<OptionRow> Rows() {
    // Order here is the settings-file order that SavedOptions and ApplyOptionDefaults keep. A row
    // without a key is never saved, and one without a set lambda has no saved value to apply.
    // Every row given a default value also has a set lambda, which ApplyOptionDefaults calls.
    return {
        {.id = Opt::THNumber,
         .name = "THNumber",
         .flags = {"--th"},
         .value = "TEXT",
         .section = "[HEADER]",
         .key = "THNumber",
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::THNumber),
         .set = SetText(&H::THNumber),
         .shapesReport = true},
        {.id = Opt::SPNumber,
         .name = "SPNumber",
         .flags = {"--sp"},
         .value = "TEXT",
         .section = "[HEADER]",
         .key = "SPNumber",
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::SPNumber),
         .set = SetText(&H::SPNumber),
         .shapesReport = true},
        {.id = Opt::HorDatum,
         .name = "HorDatum",
         .flags = {"--hor-datum"},
         .value = "TEXT",
         .section = "[HEADER]",
         .key = "HorDatum",
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::HorDatum),
         .set = SetText(&H::HorDatum),
         .shapesReport = true},
        {.id = Opt::VerDatum,
         .name = "VerDatum",
         .flags = {"--ver-datum"},
         .value = "TEXT",
         .section = "[HEADER]",
         .key = "VerDatum",
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::VerDatum),
         .set = SetText(&H::VerDatum),
         .shapesReport = true},
        {.id = Opt::CoordSys,
         .name = "CoordSys",
         .flags = {"--projection"},
         .value = "TEXT",
         .section = "[HEADER]",
         .key = "CoordSys",
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::CoordSys),
         .set = SetText(&H::CoordSys),
         .shapesReport = true},
        {.id = Opt::Comments,
         .name = "Comments",
         .flags = {"--desc"},
         .value = "TEXT",
         .section = "[HEADER]",
         .key = "Comments",
         .defaultValue = "",
         .kind = K::HeaderText,
         .get = GetText(&H::Comments),
         .set = SetText(&H::Comments),
         .shapesReport = true},
        {.id = Opt::FileList,
         .name = "FileList",
         .flags = {"--file-list"},
         .offFlag = "--no-file-list",
         .section = "[HEADER]",
         .key = "FileList",
         .defaultValue = "YES",
         .kind = K::Switch,
         .get = GetSwitch(&H::FileList),
         .set = SetSwitch(&H::FileList),
         .shapesReport = true},
        {.id = Opt::DoCtlPts,
         .name = "DoCtlPts",
         .flags = {"--mode"},
         .section = "[OPTION]",
         .key = "DoCtlPts",
         .defaultValue = "NO",
         .kind = K::Choice,
         .words = {{"field", "NO"}, {"control", "YES"}},
         .get = GetEither(&O::AnalysisMode, AnalysisMode::FieldVsControl, "YES", "NO"),
         .set =
             [](O& o, H&, const std::string& v) {
                 // Only the exact word "YES" checks shots against control. The words map "--mode
                 // control" to that word through ApplyBatchValue.
                 o.AnalysisMode = SwitchValue(v, true) ? AnalysisMode::FieldVsControl
                                                       : AnalysisMode::FieldShotsOnly;
             }},
        {.id = Opt::DefUnits,
         .name = "DefUnits",
         .flags = {"--units"},
         .section = "[OPTION]",
         .key = "DefUnits",
         .defaultValue = "ENGLISH",
         .kind = K::Choice,
         .words = {{"english", "ENGLISH"}, {"metric", "METRIC"}},
         .get = GetEither(&O::EnglishUnits, true, "ENGLISH", "METRIC"),
         .set = [](O& o, H&, const std::string& v) { o.EnglishUnits = v != "METRIC"; }},
        {.id = Opt::SortByPN,
         .name = "SortByPN",
         .flags = {"--sort"},
         .offFlag = "--no-sort",
         .section = "[OPTION]",
         .key = "SortByPN",
         .defaultValue = "YES",
         .kind = K::Switch,
         .get = GetSwitch(&O::SortByPN),
         .set = SetSwitch(&O::SortByPN)},
        {.id = Opt::UnitConv,
         .name = "UnitConv",
         .flags = {"--convert"},
         .section = "[OPTION]",
         .key = "UnitConv",
         .defaultValue = "CONFIRM",
         .kind = K::Choice,
         .words = {{"ask", "CONFIRM"}, {"always", "ALWAYS"}, {"never", "NEVER"}},
         .get =
             [](const O& o, const H&) {
                 // Confirm is shown for every policy other than the two named ones.
                 return std::string(o.ConversionPolicy == ConversionPolicy::Always  ? "ALWAYS"
                                    : o.ConversionPolicy == ConversionPolicy::Never ? "NEVER"
                                                                                    : "CONFIRM");
             },
         .set =
             [](O& o, H&, const std::string& v) {
                 // Any word but "ALWAYS" or "NEVER", lower case included, sets Confirm.
                 o.ConversionPolicy = v == "ALWAYS"  ? ConversionPolicy::Always
                                      : v == "NEVER" ? ConversionPolicy::Never
                                                     : ConversionPolicy::Confirm;
             }},
        {.id = Opt::ModifyDP,
         .name = "ModifyDP",
         .flags = {"--decimals"},
         .value = "H,V",
         .section = "[REPORT]",
         .key = "ModifyDP",
         .defaultValue = "NO",
         .kind = K::Pair,
         .get = GetSwitch(&O::ModifyDP),
         .set = SetSwitch(&O::ModifyDP, true),
         .batch =
             [](O& o, H& h, const std::string& v) {
                 // "2,3" gives comma 1, so HDecimal gets "2" and VDecimal "3". Without a comma,
                 // comma is npos, and npos + 1 wraps to 0, so "2" sets both.
                 const size_t comma = v.find(',');
                 o.ModifyDP = true;
                 // Option() is called only when the lambda runs, after the table is built.
                 Option(Opt::HDecimal).set(o, h, v.substr(0, comma));
                 Option(Opt::VDecimal).set(o, h, v.substr(comma + 1));
             }},
        {.id = Opt::HDecimal,
         .name = "HDecimal",
         .section = "[REPORT]",
         .key = "HDecimal",
         .defaultValue = "3",
         .kind = K::Number,
         .lo = 1,
         .hi = 4,
         .get = GetWhole(&O::HDecimal),
         .set = SetWhole(&O::HDecimal, 1, 4),
         .shapesReport = true},
        {.id = Opt::VDecimal,
         .name = "VDecimal",
         .section = "[REPORT]",
         .key = "VDecimal",
         .defaultValue = "3",
         .kind = K::Number,
         .lo = 1,
         .hi = 4,
         .get = GetWhole(&O::VDecimal),
         .set = SetWhole(&O::VDecimal, 1, 4),
         .shapesReport = true},
        {.id = Opt::BriefRpt,
         .name = "BriefRpt",
         .section = "[REPORT]",
         .key = "BriefRpt",
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = [](const O& o, const H&) { return YesNo(!o.Detailed); },
         .set = [](O& o, H&, const std::string& v) { o.Detailed = v == "NO"; }},
        {.id = Opt::PhotoRpt,
         .name = "PhotoRpt",
         .section = "[REPORT]",
         .key = "PhotoRpt",
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::Photo),
         .set = SetSwitch(&O::Photo)},
        {.id = Opt::IncStats,
         .name = "IncStats",
         .flags = {"--stats"},
         .offFlag = "--no-stats",
         .section = "[REPORT]",
         .key = "IncStats",
         .defaultValue = "YES",
         .kind = K::Switch,
         .get = GetSwitch(&O::IncStats),
         .set = SetSwitch(&O::IncStats),
         .shapesReport = true},
        {.id = Opt::IncPStat,
         .name = "IncPStat",
         .flags = {"--point-stats"},
         .offFlag = "--no-point-stats",
         .section = "[REPORT]",
         .key = "IncPStat",
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::IncPStat),
         .set = SetSwitch(&O::IncPStat),
         .shapesReport = true},
        {.id = Opt::RptMaxSp,
         .name = "RptMaxSp",
         .flags = {"--max-splits"},
         .offFlag = "--no-max-splits",
         .section = "[REPORT]",
         .key = "RptMaxSp",
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::RptMaxSp),
         .set = SetSwitch(&O::RptMaxSp),
         .shapesReport = true},
        {.id = Opt::IncLimit,
         .name = "IncLimit",
         .flags = {"--limits"},
         .offFlag = "--no-limits",
         .value = "H,V",
         .section = "[REPORT]",
         .key = "IncLimit",
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::IncLimit),
         .set = SetSwitch(&O::IncLimit),
         .batch = [](O& o, H&, const std::string&) { o.IncLimit = true; },
         .shapesReport = true},
        {.id = Opt::HorLimit,
         .name = "HorLimit",
         .section = "[REPORT]",
         .key = "HorLimit",
         .defaultValue = "0.15",
         .kind = K::Limit,
         .get = GetLimit(&O::HorLimit),
         .set = SetLimit(&O::HorLimit),
         .shapesReport = true},
        {.id = Opt::VerLimit,
         .name = "VerLimit",
         .section = "[REPORT]",
         .key = "VerLimit",
         .defaultValue = "0.1",
         .kind = K::Limit,
         .get = GetLimit(&O::VerLimit),
         .set = SetLimit(&O::VerLimit),
         .shapesReport = true},
        {.id = Opt::ExpDecPl,
         .name = "ExpDecPl",
         .flags = {"--export-decimals"},
         .value = "N",
         .section = "[EXPORT]",
         .key = "ExpDecPl",
         .defaultValue = "NO",
         .kind = K::Number,
         .lo = 0,
         .hi = 9,
         .get = GetSwitch(&O::ExpDecPl),
         .set = SetSwitch(&O::ExpDecPl),
         .batch =
             [](O& o, H& h, const std::string& v) {
                 // The saved value of ExpDecPl stays a switch; the number given with the flag goes
                 // to XDecimal, so "--export-decimals 4" turns exports to four places.
                 o.ExpDecPl = true;
                 Option(Opt::XDecimal).set(o, h, v);
             }},
        {.id = Opt::XDecimal,
         .name = "XDecimal",
         .section = "[EXPORT]",
         .key = "XDecimal",
         .defaultValue = "3",
         .kind = K::Number,
         .lo = 0,
         .hi = 9,
         .get = GetWhole(&O::XDecimal),
         .set = SetWhole(&O::XDecimal, 0, 9)},
        {.id = Opt::ExcStubZ,
         .name = "ExcStubZ",
         .flags = {"--exclude-stub-z"},
         .section = "[EXPORT]",
         .key = "ExcStubZ",
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::ExcStubZ),
         .set = SetSwitch(&O::ExcStubZ)},
        {.id = Opt::ExcOverZ,
         .name = "ExcOverZ",
         .flags = {"--exclude-over-z"},
         .section = "[EXPORT]",
         .key = "ExcOverZ",
         .defaultValue = "NO",
         .kind = K::Switch,
         .get = GetSwitch(&O::ExcOverZ),
         .set = SetSwitch(&O::ExcOverZ)},
        {.id = Opt::Columns,
         .name = "Columns",
         .flags = {"--columns"},
         .value = "WORD|auto",
         .section = "[LAYOUT]",
         .key = "Columns",
         .kind = K::Layout,
         .get = [](const O& o,
                   const H&) { return o.Layout.AutoColumns() ? "auto" : o.Layout.Columns; }},
        {.id = Opt::FieldSep,
         .name = "FieldSep",
         .flags = {"--delimiter"},
         .section = "[LAYOUT]",
         .key = "FieldSep",
         .kind = K::Layout,
         .words = {{"comma"}, {"semicolon"}, {"tab"}, {"blanks"}, {"auto"}},
         .get = [](const O& o,
                   const H&) { return std::string(DelimiterWord(o.Layout.Delimiter)); }},
        {.id = Opt::DecMark,
         .name = "DecMark",
         .flags = {"--decimal"},
         .section = "[LAYOUT]",
         .key = "DecMark",
         .kind = K::Layout,
         .words = {{"point"}, {"comma"}},
         .get = [](const O& o, const H&) { return std::string(DecimalWord(o.Layout.Decimal)); }},
        {.id = Opt::Crs, .name = "Crs", .flags = {"--crs"}, .value = "CODE"},
        {.id = Opt::SourceCrs, .name = "SourceCrs", .flags = {"--source-crs"}, .value = "CODE"},
        {.id = Opt::HeightUnit,
         .name = "HeightUnit",
         .flags = {"--height-unit"},
         .value = "m|ft|ftUS"},
        {.id = Opt::ListCrs,
         .name = "ListCrs",
         .flags = {"--list-crs"},
         .value = "[TEXT]",
         .kind = K::Command},
        {.id = Opt::File, .name = "File", .value = "FILE"},
        {.id = Opt::Control, .name = "Control", .flags = {"-c", "--control"}, .value = "FILE"},
        {.id = Opt::Settings, .name = "Settings", .flags = {"--settings"}, .value = "PATH"},
        {.id = Opt::ReportFormat,
         .name = "ReportFormat",
         .flags = {"--report-format"},
         .kind = K::Choice,
         .words = {{"detailed"}, {"brief"}, {"photo-detailed"}, {"photo-brief"}},
         .get =
             [](const O& o, const H&) {
                 // Photo on and Detailed off gives "photo-brief".
                 return std::string(o.Photo ? "photo-" : "") + (o.Detailed ? "detailed" : "brief");
             },
         .batch =
             [](O& o, H&, const std::string& v) {
                 // Words other than the two detailed ones, such as "brief", turn the detailed
                 // report off.
                 o.Detailed = v == "detailed" || v == "photo-detailed";
                 // rfind from position 0 tests for the prefix only.
                 o.Photo = v.rfind("photo-", 0) == 0;
             },
         .shapesReport = true},
        {.id = Opt::Date, .name = "Date", .flags = {"--date"}, .value = "YYYY-MM-DD"},
        {.id = Opt::ReportFile, .name = "ReportFile", .flags = {"--report-file"}, .value = "PATH"},
        {.id = Opt::Export, .name = "Export", .flags = {"--export"}, .value = "FORMAT:PATH"},
        {.id = Opt::Exclude, .name = "Exclude", .flags = {"--exclude"}, .value = "FILE:LINE"},
        {.id = Opt::ResultsCsv, .name = "ResultsCsv", .flags = {"--results-csv"}, .value = "PATH"},
        {.id = Opt::Check, .name = "Check", .flags = {"--check"}, .kind = K::Switch},
        {.id = Opt::WriteSettings,
         .name = "WriteSettings",
         .flags = {"--write-settings"},
         .value = "PATH"},
        {.id = Opt::SaveJob, .name = "SaveJob", .flags = {"--save-job"}, .value = "PATH"},
        {.id = Opt::Job, .name = "Job", .flags = {"--job"}, .value = "PATH"},
        {.id = Opt::Quiet, .name = "Quiet", .flags = {"--quiet"}, .kind = K::Command},
        {.id = Opt::Help, .name = "Help", .flags = {"--help"}, .kind = K::Command},
        {.id = Opt::Version, .name = "Version", .flags = {"--version"}, .kind = K::Command},
        {.id = Opt::AnswerUnits,
         .name = "AnswerUnits",
         .flags = {"--answer-units"},
         .kind = K::Choice,
         .words = {{"yes"}, {"no"}, {"cancel"}}},
        {.id = Opt::SlashComments,
         .name = "SlashComments",
         .flags = {"--slash-comments"},
         .kind = K::Choice,
         .words = {{"yes"}, {"no"}}},
        {.id = Opt::DiscardPrefixes,
         .name = "DiscardPrefixes",
         .flags = {"--discard-prefixes"},
         .value = "TEXT"},
    };
}

}  // namespace

// Built on the first call and never changed after, so pointers into it stay valid for the
// program's run.
const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> rows = Rows();
    return rows;
}

const OptionRow& Option(Opt option) {
    // A row whose id repeats one before it replaces it here; an id without a row stays null.
    static const std::array<const OptionRow*, kOptionCount> byHandle = [] {
        std::array<const OptionRow*, kOptionCount> rows{};
        for (const OptionRow& row : OptionTable()) rows[static_cast<size_t>(row.id)] = &row;
        return rows;
    }();
    const OptionRow* row = byHandle[static_cast<size_t>(option)];
    // Every id must be below kOptionCount for the index above to hold.
    if (!row) std::abort();  // a handle without a row: the table's test names it
    return *row;
}

const OptionWord& WordOf(Opt option, std::string_view word) {
    // A linear search of the row's words; an option has few.
    for (const OptionWord& w : Option(option).words)
        if (w.word == word) return w;
    std::abort();  // a word the program itself spells wrongly
}

// The first row in table order that knows the flag wins. On a match, *off says whether it was the
// row's off flag; it is left as it was when nothing matches, and a null off is allowed.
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

std::string FlagOf(Opt option) {
    // The last flag is taken, so "Control" gives "--control" rather than "-c".
    return Option(option).flags.back();
}

// Rows come in table order, which is the order the settings file is written in.
std::vector<const OptionRow*> SavedOptions() {
    std::vector<const OptionRow*> saved;
    for (const OptionRow& row : OptionTable())
        if (row.key) saved.push_back(&row);
    return saved;
}

// Each "{Name}" naming a row becomes that row's last flag, so "see {Crs}" becomes "see --crs". An
// unknown name, "{}" or a brace without a close is copied character by character.
std::string WithFlags(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        const std::string_view name =
            close == std::string_view::npos ? "" : text.substr(i + 1, close - i - 1);
        const auto row = std::find_if(
            OptionTable().begin(), OptionTable().end(),
            [name](const OptionRow& row) { return !name.empty() && row.name == name; });
        if (row == OptionTable().end()) {
            out += text[i];
            continue;
        }
        out += row->flags.back();
        i = close;
    }
    return out;
}

void ApplySaved(Session& session, const OptionRow& row, const std::string& saved) {
    // SelectUnits runs after every saved value, whichever option it was.
    row.set(session.Options, session.HeaderInfo, saved);
    SelectUnits(session, session.Options.EnglishUnits);
}

// A batch lambda handles an on flag in full. Otherwise an off flag saves "NO" and an on switch
// "YES", so "--no-limits" skips IncLimit's batch and saves "NO". Header text passes through
// HeaderText, and a choice is turned into its saved word. A value matching no word with a saved
// word is ignored.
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

// Rows are set in table order; fields no row defaults keep what they held.
void ApplyOptionDefaults(SessionOptions& options, HeaderInfo& header) {
    for (const OptionRow& row : OptionTable())
        if (row.defaultValue) row.set(options, header, row.defaultValue);
}

namespace {

const std::pair<SessionOptions, HeaderInfo>& Defaults() {
    // Built once, from value-initialised structs with the table's defaults applied.
    static const auto defaults = [] {
        std::pair<SessionOptions, HeaderInfo> d{};
        ApplyOptionDefaults(d.first, d.second);
        return d;
    }();
    return defaults;
}

}  // namespace

// The defaults' options half, kept for the program's life.
const SessionOptions& DefaultOptions() {
    return Defaults().first;
}

// The defaults' header half, kept for the program's life.
const HeaderInfo& DefaultHeaderInfo() {
    return Defaults().second;
}

}  // namespace tandrel
