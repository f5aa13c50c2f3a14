// The one table of options: a row per option says how the settings file names and keeps it,
// which batch flags set it and with which words, its default, its kind and range. The settings
// file, the job file and the batch front end are built from these rows; the window binds its
// controls to them (ui/option_controls.h) and the batch help lays them out (cli/option_help.h).
// The rows stand in the settings file's order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

struct Session;
struct SessionOptions;
struct HeaderInfo;

// Every option by its handle. The program names an option only through these, so that a misspelt
// name does not compile; each has one row of the table (the table's test holds them to it).
enum class Opt : uint8_t {
    THNumber,
    SPNumber,
    HorDatum,
    VerDatum,
    CoordSys,
    Comments,
    FileList,
    DoCtlPts,
    DefUnits,
    SortByPN,
    UnitConv,
    ModifyDP,
    HDecimal,
    VDecimal,
    BriefRpt,
    PhotoRpt,
    IncStats,
    IncPStat,
    RptMaxSp,
    IncLimit,
    HorLimit,
    VerLimit,
    ExpDecPl,
    XDecimal,
    ExcStubZ,
    ExcOverZ,
    Columns,
    FieldSep,
    DecMark,
    Crs,
    SourceCrs,
    HeightUnit,
    ListCrs,
    File,
    Control,
    Settings,
    ReportFormat,
    Date,
    ReportFile,
    Export,
    Exclude,
    ResultsCsv,
    Check,
    WriteSettings,
    SaveJob,
    Job,
    Quiet,
    Help,
    Version,
    AnswerUnits,
    SlashComments,
    DiscardPrefixes,
};
inline constexpr size_t kOptionCount = static_cast<size_t>(Opt::DiscardPrefixes) + 1;

enum class OptionKind : uint8_t {
    Switch,      // on or off: YES or NO in the settings file, a flag and its "--no-" twin
    Choice,      // one of fixed words
    Number,      // a whole number in [lo, hi]
    Limit,       // a positive number
    Pair,        // two values written H,V
    HeaderText,  // a report header text, at most kHeaderTextLimit characters
    Layout,      // a part of the point file layout, used only whole
    Value,       // a batch value the front end checks itself (a path, a date, a list)
    Command,     // a batch flag without a value
};

// One accepted word: as the batch flag takes it and as the settings file keeps it.
struct OptionWord {
    const char* word = nullptr;
    const char* saved = nullptr;
};

using OptionGet = std::function<std::string(const SessionOptions&, const HeaderInfo&)>;
using OptionSet = std::function<void(SessionOptions&, HeaderInfo&, const std::string&)>;

struct OptionRow {
    Opt id{};
    const char* name = nullptr;  // how the program names the option (the settings key, where
                                 // it has one, and `{Name}` in help texts)

    // The batch front end. `flags`: a short and a long spelling, or one; none for an option the
    // batch tool does not offer. `offFlag` turns a switch off. `value`: what the flag takes, as
    // the help shows it (a choice shows its words).
    std::vector<const char*> flags{};
    const char* offFlag = nullptr;
    const char* value = nullptr;

    // The settings file: section and key; no key: not saved. Keys are written in the table's
    // order.
    const char* section = nullptr;
    const char* key = nullptr;

    // The value a session starts with, in the settings file's words; null: none of the table's.
    const char* defaultValue = nullptr;
    OptionKind kind = OptionKind::Value;
    int lo = 0, hi = 0;
    std::vector<OptionWord> words{};

    // The stored value in the settings file's words, and the value read from there (each key with
    // its own reading: a switch is on unless "NO", or, `yesOnly`, only for "YES").
    OptionGet get{};
    OptionSet set{};
    // What the batch flag's value does, where it is more than setting the word saved for it.
    OptionSet batch{};

    // What a report is computed from: a change makes a report computed before out of date.
    bool shapesReport = false;
};

// Every option, in the settings file's order (the options it does not keep after those it does).
const std::vector<OptionRow>& OptionTable();
// The row of an option.
const OptionRow& Option(Opt option);
// The word of a choice, by its batch spelling (a wrong one is a programming error).
const OptionWord& WordOf(Opt option, std::string_view word);
// The option a batch flag belongs to; `off` tells the off flag of a switch.
const OptionRow* OptionOfFlag(std::string_view flag, bool* off = nullptr);
// The option's long flag (its only one, or the second of two), as help and messages name it.
std::string FlagOf(Opt option);
// The rows saved in the settings file, in the file's order.
std::vector<const OptionRow*> SavedOptions();
// `{Name}` replaced by the flag of the option Name.
std::string WithFlags(std::string_view text);

// The batch value given to a flag, as the option takes it: the word saved for a choice, YES or NO
// for a switch; the row's own `batch` where it has one.
void ApplyBatchValue(Session& session, const OptionRow& row, const std::string& value, bool off);
// Sets the option as its settings key would.
void ApplySaved(Session& session, const OptionRow& row, const std::string& saved);

// Each option with a default set to it; the point file layout and the rest are left.
void ApplyOptionDefaults(SessionOptions& options, HeaderInfo& header);
// What a session starts with.
const SessionOptions& DefaultOptions();
const HeaderInfo& DefaultHeaderInfo();

}  // namespace tandrel
