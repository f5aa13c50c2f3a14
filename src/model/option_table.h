// The one table of options: a row per option says how the settings file names and spells it, which
// batch flags set it and with which words, what the batch help says, its default, its kind and
// range, and which controls of the window show it. The settings file, the batch front end, its
// help and the window are all built from these rows, so an option is added here and nowhere else.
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

// Where an option, or one word of a choice, shows in the window: its control and its menu item, by
// objectName, with the caption and tip of each.
struct WindowBinding {
    const char* control = nullptr;
    const char* caption = nullptr;
    const char* tip = nullptr;
    const char* item = nullptr;
    const char* itemCaption = nullptr;
};

// One accepted word: as the batch flag takes it and as the settings file keeps it.
struct OptionWord {
    const char* word = nullptr;
    const char* saved = nullptr;
    WindowBinding window{};
    // A change marks a report computed before out of date: the report no longer says what the
    // options ask for.
    bool shapesReport = false;
};

using OptionGet = std::function<std::string(const SessionOptions&, const HeaderInfo&)>;
using OptionSet = std::function<void(SessionOptions&, HeaderInfo&, const std::string&)>;

struct OptionRow {
    const char* name =
        nullptr;  // how the program names the option (the settings key, where it has one)

    // The batch front end. `flags`: a short and a long spelling, or one; none for an option the
    // batch tool does not offer. `offFlag` turns a switch off. `value`: what the flag takes, as the
    // help shows it (a choice shows its words).
    std::vector<const char*> flags{};
    const char* offFlag = nullptr;
    const char* value = nullptr;
    // The help: a heading opens a section before the row; `help` lines after the first start at
    // `helpColumn`. `offHelp`, when set, gives the off flag a line of its own. `sharesLine`: the
    // row's flags lead the next row's on its line. `{Name}` in a help text stands for the flag of
    // the option Name; `{formats}` is the front end's to fill. `wrapHelp`: filled to 80 columns.
    const char* heading = nullptr;
    const char* help = nullptr;
    const char* offHelp = nullptr;
    int helpColumn = 29;
    bool sharesLine = false;
    bool wrapHelp = false;

    // The settings file: section, key and the place among the keys (1 first); no key: not saved.
    const char* section = nullptr;
    const char* key = nullptr;
    int savedAt = 0;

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

    WindowBinding window{};
    // A change marks a report computed before out of date: the report no longer says what the
    // options ask for.
    bool shapesReport = false;
};

// Every option, in the order the batch help lists them.
const std::vector<OptionRow>& OptionTable();
// The row of that name; the program's own names only (a wrong one is a programming error).
const OptionRow& Option(std::string_view name);
// The word of a choice, by its batch spelling (a wrong one is a programming error).
const OptionWord& WordOf(std::string_view name, std::string_view word);
// The option a batch flag belongs to; `off` tells the off flag of a switch.
const OptionRow* OptionOfFlag(std::string_view flag, bool* off = nullptr);
// The option's long flag (its only one, or the second of two), as help and messages name it.
std::string FlagOf(std::string_view name);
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
