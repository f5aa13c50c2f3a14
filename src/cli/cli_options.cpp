#include "cli/cli_options.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "cli/option_help.h"
#include "core/numbers.h"
#include "core/text.h"
#include "formats/format_table.h"
#include "model/session.h"

namespace tandrel::cli {

namespace {

// Words joined by ", " and, before the last, `last`.
std::string JoinNames(const std::vector<std::string>& names, const char* last) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

// The FORMAT words of an export, in menu order.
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
        error = FlagOf(Opt::FieldSep) + " and " + FlagOf(Opt::DecMark) + " need " +
                FlagOf(Opt::Columns);
        return false;
    }
    if (options.delimiter == FieldDelimiter::Comma && options.decimal == DecimalMark::Comma) {
        error = FlagOf(Opt::DecMark) + " comma cannot go with " + FlagOf(Opt::FieldSep) + " comma";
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

// A whole number in the option's range, in digits only: the box it stands for takes no more, and a
// batch job asking for more is a mistake to tell.
bool ValidWholeNumber(const std::string& text, const OptionRow& row) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const size_t digit = text.find_first_not_of('0');
    if (digit == std::string::npos) return row.lo <= 0;
    if (text.size() - digit > 9) return false;
    const int value = std::stoi(text.substr(digit));
    return value >= row.lo && value <= row.hi;
}

// The words of a choice: "a|b|c" as the help shows them, or "a, b or c" as a sentence does.
std::string Words(const OptionRow& row, bool sentence) {
    std::vector<std::string> words;
    for (const OptionWord& word : row.words) words.emplace_back(word.word);
    if (sentence) return JoinNames(words, " or ");
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : "|") + word;
    return joined;
}

bool Accepts(const OptionRow& row, const std::string& value) {
    return std::any_of(row.words.begin(), row.words.end(),
                       [&value](const OptionWord& word) { return value == word.word; });
}

}  // namespace

const std::string& UsageLine() {
    static const std::string line = WithFlags(
        "usage: tandrel-cli [OPTION]... [--] FILE...   (tandrel-cli {Help} for the options)");
    return line;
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
        if (row.read && !row.readsLayout) names.push_back(row.name);
    return JoinNames(names, ", ");
}

// A row's flags as its help line begins: both spellings, then its value or words, then the
// off flag when it shares the line.
std::string FlagsText(const OptionRow& row, const OptionHelp& layout) {
    std::string text;
    for (const char* flag : row.flags) text += (text.empty() ? "" : ", ") + std::string(flag);
    if (row.flags.empty() || row.value)
        text += (text.empty() ? "" : " ") + std::string(row.value);
    else if (!row.words.empty())
        text += " " + Words(row, false);
    if (row.offFlag && !layout.offHelp) text += ", " + std::string(row.offFlag);
    return text;
}

// One entry of the option list: the flags, filled from column 2, and the help from its column
// (after at least one blank), each further help line at that column.
std::string HelpEntry(const std::string& flags, std::string_view help, int column, bool wrap) {
    std::string line = "  ";
    std::string out;
    size_t start = 0;
    while (start < flags.size()) {
        size_t end = flags.find(", ", start);
        end = end == std::string::npos ? flags.size() : end + 1;
        const std::string_view part = std::string_view(flags).substr(start, end - start);
        if (line.size() > 2 && line.size() + 1 + part.size() > 80) {
            out += line + "\n";
            line = "  ";
        } else if (line.size() > 2) {
            line += ' ';
        }
        line += part;
        start = end + (end < flags.size() ? 1 : 0);
    }
    if (help.empty()) return out + line + "\n";
    line.resize(std::max<size_t>(line.size() + 1, static_cast<size_t>(column)), ' ');
    const std::string indent(static_cast<size_t>(column), ' ');
    if (wrap) return out + Fill(help, line, indent);
    for (size_t at = 0; at <= help.size();) {
        const size_t end = std::min(help.find('\n', at), help.size());
        out += (at == 0 ? line : indent) + std::string(help.substr(at, end - at)) + "\n";
        at = end + 1;
    }
    return out;
}

// The option list of the help: each option the batch tool offers, laid out as its help row says.
std::string OptionList() {
    std::string text;
    std::string shared;  // flags of rows that lead the next row's line
    for (const OptionHelp& layout : OptionHelpRows()) {
        const OptionRow& row = Option(layout.option);
        if (layout.heading) text += "\n" + WithFlags(layout.heading) + "\n";
        const std::string flags = shared + FlagsText(row, layout);
        if (layout.sharesLine) {
            shared = flags + ", ";
            continue;
        }
        shared.clear();
        std::string help = WithFlags(layout.help ? layout.help : "");
        if (const size_t formats = help.find("{formats}"); formats != std::string::npos)
            help.replace(formats, 9, JoinNames(ExportWords(), " or "));
        text += HelpEntry(flags, help, layout.helpColumn, layout.wrapHelp);
        if (layout.offHelp)
            text += HelpEntry(row.offFlag, layout.offHelp, layout.helpColumn, false);
    }
    return text;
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
        OptionList() + WithFlags(R"(
Exit status: 0 when every file was loaded or skipped by an answer, 1 when a
file could not be read or recognised, a settings file could not be read,
memory ran out, or a report, export, results or settings file or standard
output could not be written, 2 for a usage error (header texts take at most 255
characters), 3 with {Check} when everything else went well and a point is over
the limits.
)");
    return text;
}

namespace {

// Why a value given to the option is refused; empty when it is taken.
std::string Refusal(const OptionRow& row, const std::string& flag, const std::string& v) {
    const Opt name = row.id;
    std::string first, second, why;
    if (name == Opt::IncLimit) {
        if (!SplitPair(v, first, second)) return flag + " needs H,V";
        for (const auto& [which, text] : {std::pair{"horizontal", first}, {"vertical", second}}) {
            const LimitFault fault = CheckLimitText(text);
            if (fault == LimitFault::None) continue;
            return "bad value for " + flag + ": " + v + " (the " + which + " limit " +
                   LimitFaultText(fault) + ")";
        }
        return "";
    }
    if (name == Opt::Columns) {
        if (ParseColumnsWord(v, why)) return "";
        return "bad value for " + flag + ": " + v + " (" + why + ")";
    }
    if (name == Opt::Date) return ParseDate(v) ? "" : "bad value for " + flag + ": " + v;
    // A word refused for the session's options is quoted; the layout and the answers to the
    // questions name the words they take.
    const bool namesWords = row.kind == OptionKind::Layout || (!row.set && !row.batch);
    if (!row.words.empty() && !Accepts(row, v))
        return namesWords ? flag + " takes " + Words(row, true)
                          : "bad value for " + flag + ": " + v;
    if ((row.kind == OptionKind::Pair && !SplitPair(v, first, second)) ||
        (row.kind == OptionKind::Number && !ValidWholeNumber(v, row)))
        return "bad value for " + flag + ": " + v;
    if (row.kind == OptionKind::HeaderText && Trim(v).size() > kHeaderTextLimit)
        return flag + " takes at most " + std::to_string(kHeaderTextLimit) + " characters (" +
               std::to_string(Trim(v).size()) + " given)";
    return "";
}

// An export (FORMAT:PATH) or an exclusion (FILE:LINE) taken into the options; false when wrong.
bool TakeOutput(const OptionRow& row, const std::string& flag, const std::string& v,
                CliOptions& options, std::string& error) {
    if (row.id == Opt::Export) {
        const size_t colon = v.find(':');
        if (colon == std::string::npos || !FindExport(v.substr(0, colon)) ||
            colon + 1 == v.size()) {
            error = flag + " needs FORMAT:PATH with FORMAT one of " + ExportCommandNames();
            return false;
        }
        options.exports.push_back({v.substr(0, colon), v.substr(colon + 1)});
        return true;
    }
    const size_t colon = v.rfind(':');
    const std::string line = colon == std::string::npos ? "" : v.substr(colon + 1);
    if (colon == 0 || line.empty() || line.size() > 9 ||
        line.find_first_not_of("0123456789") != std::string::npos || std::stoi(line) == 0) {
        error = flag + " needs FILE:LINE with LINE a line number from 1";
        return false;
    }
    options.exclusions.emplace_back(v.substr(0, colon), std::stoi(line));
    return true;
}

// The value of an option the front end keeps for itself rather than in the session.
void Keep(const OptionRow& row, const std::string& v, CliOptions& options) {
    static const std::map<Opt, std::optional<std::string> CliOptions::*> texts = {
        {Opt::Settings, &CliOptions::settingsPath},
        {Opt::WriteSettings, &CliOptions::writeSettingsPath},
        {Opt::Crs, &CliOptions::crs},
        {Opt::SourceCrs, &CliOptions::sourceCrs},
        {Opt::HeightUnit, &CliOptions::heightUnit},
        {Opt::SaveJob, &CliOptions::saveJobPath},
        {Opt::Job, &CliOptions::jobPath},
        {Opt::ReportFile, &CliOptions::reportFile},
        {Opt::ResultsCsv, &CliOptions::resultsCsv},
        {Opt::DiscardPrefixes, &CliOptions::discardPrefixes}};
    static const std::map<Opt, bool CliOptions::*> commands = {{Opt::Help, &CliOptions::help},
                                                               {Opt::Version, &CliOptions::version},
                                                               {Opt::Quiet, &CliOptions::quiet},
                                                               {Opt::Check, &CliOptions::check}};
    const Opt name = row.id;
    if (const auto text = texts.find(name); text != texts.end()) options.*text->second = v;
    if (const auto command = commands.find(name); command != commands.end())
        options.*command->second = true;
    std::string h, vv;
    if (name == Opt::Control) options.files.push_back({v, true});
    if (name == Opt::AnswerUnits)
        options.unitsAnswer = v == "yes" ? Answer::Yes : v == "no" ? Answer::No : Answer::Cancel;
    if (name == Opt::SlashComments) options.slashComments = v == "yes";
    if (name == Opt::Columns) options.columns = ParseColumnsWord(v, h);
    if (name == Opt::FieldSep) options.delimiter = DelimiterFromWord(v);
    if (name == Opt::DecMark) options.decimal = DecimalFromWord(v);
    if (name == Opt::IncLimit && SplitPair(v, h, vv)) {
        options.horLimitText = h;
        options.verLimitText = vv;
    }
}

}  // namespace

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
        bool off = false;
        const OptionRow* row = OptionOfFlag(flag, &off);
        if (!row) {
            error = "unknown option " + flag;
            return false;
        }
        if (row->id == Opt::ListCrs) {
            // The text is optional: a next argument that is no flag is it.
            if (!inlineValue && i + 1 < args.size() && args[i + 1].rfind('-', 0) != 0)
                inlineValue = args[++i];
            options.listCrs = inlineValue.value_or("");
            continue;
        }
        // A switch, its off flag and a command take no value; every other flag takes one.
        const bool takesValue = !off && row->kind != OptionKind::Command &&
                                (row->kind != OptionKind::Switch || row->value);
        std::string v;
        if (!takesValue && inlineValue && row->kind != OptionKind::Command) {
            error = flag + " takes no value";
            return false;
        }
        if (takesValue && inlineValue) {
            v = *inlineValue;
        } else if (takesValue) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            v = args[++i];
        }
        if (std::string rule = takesValue ? Refusal(*row, flag, v) : ""; !rule.empty()) {
            error = std::move(rule);
            return false;
        }
        const Opt name = row->id;
        if ((name == Opt::Export || name == Opt::Exclude) &&
            !TakeOutput(*row, flag, v, options, error))
            return false;
        Keep(*row, v, options);
        if (row->set || row->batch || name == Opt::Date) options.settings.push_back({row, v, off});
    }
    return LayoutFlagsAgree(options, error);
}

}  // namespace tandrel::cli
