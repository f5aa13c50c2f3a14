#include "settings/settings_file.h"

#include <algorithm>
#include <optional>

#include "core/crs.h"
#include "core/file_io.h"
#include "core/line_cursor.h"
#include "core/numbers.h"
#include "core/prompts.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "loading/crs_conversion.h"
#include "model/option_table.h"

namespace tandrel {

namespace {

// The key of a line ("Name="), as the option table names it without the "=".
const OptionRow* SavedOption(std::string_view name) {
    if (name.empty() || name.back() != '=') return nullptr;
    name.remove_suffix(1);
    for (const OptionRow* row : SavedOptions())
        if (name == row->key) return row;
    return nullptr;
}

// The point file layout's keys, read together: a layout is used whole or not at all.
struct LayoutKeys {
    bool section = false;  // a "[LAYOUT]" line
    std::optional<std::string> columns, fieldSep, decMark;

    // Takes the value of a layout key.
    void Take(const OptionRow& row, const std::string& value) {
        (row.id == Opt::Columns ? columns : row.id == Opt::FieldSep ? fieldSep : decMark) = value;
    }
};

// The layout the keys give, or none (formats detected) with why each key that spoils it is not
// used. A file that asks for no layout (no section, no key with a value) changes nothing.
std::optional<PointFileLayout> LayoutFromKeys(const LayoutKeys& keys,
                                              std::vector<std::string>& problems) {
    const auto given = [](const std::optional<std::string>& v) { return v && !v->empty(); };
    if (!keys.section && !given(keys.columns) && !given(keys.fieldSep) && !given(keys.decMark))
        return std::nullopt;
    PointFileLayout layout;
    std::string why;
    if (!keys.columns)
        problems.push_back("Columns: missing");
    else if (const auto word = ParseColumnsWord(*keys.columns, why))
        layout.Columns = *word;
    else
        problems.push_back("Columns=" + *keys.columns + ": " +
                           (why.empty() ? std::string("no columns") : why));
    if (keys.fieldSep) {
        if (const auto delimiter = DelimiterFromWord(*keys.fieldSep))
            layout.Delimiter = *delimiter;
        else
            problems.push_back("FieldSep=" + *keys.fieldSep +
                               ": use comma, semicolon, tab, blanks or auto");
    }
    if (keys.decMark) {
        if (const auto mark = DecimalFromWord(*keys.decMark))
            layout.Decimal = *mark;
        else
            problems.push_back("DecMark=" + *keys.decMark + ": use point, comma or auto");
    }
    if (LayoutConflicts(layout))
        problems.push_back("FieldSep=" + *keys.fieldSep + " with DecMark=" + *keys.decMark +
                           ": a decimal comma cannot go with the comma delimiter");
    return problems.empty() ? layout : PointFileLayout{};
}

// The coordinate reference systems: the grid of the shots and the system of longitude and
// latitude, each used only when PROJ knows it as the right kind.
struct CrsKeys {
    std::optional<std::string> target, source, heightUnit;

    bool Take(std::string_view key, const std::string& value) {
        std::optional<std::string>* slot = key == "CRS="          ? &target
                                           : key == "SourceCRS="  ? &source
                                           : key == "HeightUnit=" ? &heightUnit
                                                                  : nullptr;
        if (slot) *slot = value;
        return slot != nullptr;
    }
};

void ApplyCrsKeys(Session& session, const CrsKeys& keys, SettingsReadNotes& notes) {
    std::string problem, warning;
    // A system of the wrong kind is told; one PROJ does not know at all (a typing error) stops.
    const auto tell = [&](const std::string& key, const std::string& named) {
        std::string why;
        const bool known = Trim(named).empty() || CrsEngine().Describe(named, why);
        (known ? notes.crsProblems : notes.unknownCrs).push_back(key + problem);
    };
    if (keys.source && !ChooseSourceCrs(session, *keys.source, problem))
        tell("SourceCRS=", *keys.source);
    if (keys.target && !ChooseTargetCrs(session, *keys.target, problem, warning))
        tell("CRS=", *keys.target);
    if (!warning.empty()) notes.crsProblems.push_back(warning);
    if (keys.heightUnit) {
        if (const auto unit = HeightUnitFromWord(*keys.heightUnit))
            session.Options.HeightUnit = *unit;
        else
            notes.crsProblems.push_back("HeightUnit=" + *keys.heightUnit +
                                        ": not a height unit (m, ft or ftUS)");
    }
}

}  // namespace

bool ReadSettings(Session& session, const std::string& path, SettingsReadNotes* notes) {
    SettingsReadNotes ignored;
    SettingsReadNotes& n = notes ? *notes : ignored;
    n = SettingsReadNotes{};
    std::string bytes;
    ReadFailure failure = ReadFailure::None;
    if (!ReadTextFile(path, bytes, n.reason, &failure)) {
        n.missing = failure == ReadFailure::Missing;
        return false;
    }
    ReadSettingsText(session, bytes, n);
    return true;
}

void ReadSettingsText(Session& session, std::string_view bytes, SettingsReadNotes& n) {
    LineCursor lines(bytes);
    std::string_view line;
    LayoutKeys layout;
    CrsKeys crs;
    while (lines.Next(line)) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            // Only the whole heading opens the section: "[LAYOUT" is a stray line.
            layout.section = layout.section || TrimView(line) == "[LAYOUT]";
            continue;
        }
        const std::string name = Trim(line.substr(0, equals + 1));
        if (crs.Take(name, Trim(line.substr(equals + 1)))) continue;
        const OptionRow* row = SavedOption(name);
        if (!row) continue;
        std::string value = Trim(line.substr(equals + 1));
        if (row->kind == OptionKind::Layout) {
            layout.Take(*row, value);
            continue;
        }
        if (row->kind == OptionKind::HeaderText && value.size() > kHeaderTextLimit) {
            value = Trim(std::string_view(value).substr(0, kHeaderTextLimit));
            if (std::find(n.cutKeys.begin(), n.cutKeys.end(), row->key) == n.cutKeys.end())
                n.cutKeys.push_back(row->key);
        }
        ApplySaved(session, *row, value);
    }
    if (const auto chosen = LayoutFromKeys(layout, n.layoutProblems))
        session.Options.Layout = *chosen;
    ApplyCrsKeys(session, crs, n);
}

SettingsRead ReadSettingsOrTell(Session& session, const std::string& path, Prompts& prompts) {
    SettingsReadNotes notes;
    if (!ReadSettings(session, path, &notes)) {
        if (notes.missing) return SettingsRead::Missing;
        prompts.ShowMessage(kErrorTitle,
                            "Unable To Read The Settings File:\r\n" + path + "\r\n" + notes.reason,
                            MessageIcon::Critical);
        return SettingsRead::Failed;
    }
    if (!notes.cutKeys.empty()) {
        std::string keys;
        for (const std::string& key : notes.cutKeys) keys += (keys.empty() ? "" : ", ") + key;
        prompts.ShowMessage(kWarningTitle,
                            "Header Text Longer Than " + std::to_string(kHeaderTextLimit) +
                                " Characters In The Settings File:\r\n" + path + "\r\n" + keys +
                                ": cut to " + std::to_string(kHeaderTextLimit) + " characters.",
                            MessageIcon::Warning);
    }
    if (!notes.layoutProblems.empty()) {
        std::string problems;
        for (const std::string& problem : notes.layoutProblems) problems += problem + "\r\n";
        prompts.ShowMessage(kWarningTitle,
                            "Point File Layout Not Used From The Settings File:\r\n" + path +
                                "\r\n" + problems + "Formats are detected instead.",
                            MessageIcon::Warning);
    }
    if (!notes.crsProblems.empty()) {
        std::string problems;
        for (const std::string& problem : notes.crsProblems) problems += "\r\n" + problem;
        prompts.ShowMessage(
            kWarningTitle,
            "Coordinate Reference System From The Settings File:\r\n" + path + problems,
            MessageIcon::Warning);
    }
    if (!notes.unknownCrs.empty()) {
        std::string problems;
        for (const std::string& problem : notes.unknownCrs) problems += "\r\n" + problem;
        prompts.ShowMessage(
            kErrorTitle,
            "Unknown Coordinate Reference System In The Settings File:\r\n" + path + problems,
            MessageIcon::Critical);
        return SettingsRead::Refused;
    }
    return SettingsRead::Read;
}

namespace {

// A value as one line: a line break in it (a CRS's WKT text is written over many) would end the
// value there and let the rest be read as keys of their own.
std::string OneLine(std::string value) {
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return value;
}

}  // namespace

std::string SettingsText(const Session& session, const SettingsSources& sources) {
    const SessionOptions& o = session.Options;
    // The photo-control limits shown in the boxes are never saved as the user's limits.
    const bool userLimits = o.IncLimit && !o.Photo;
    const auto value = [&](const OptionRow& row) -> std::string {
        const bool hor = row.id == Opt::HorLimit;
        if (row.id == Opt::IncLimit) return userLimits ? "YES" : "NO";
        if (hor || row.id == Opt::VerLimit) {
            if (userLimits) return hor ? sources.horLimitText : sources.verLimitText;
            return LimitText(hor ? o.HorLimit : o.VerLimit, session.Last.HorDecimals);
        }
        const std::string saved = row.get(o, sources.headerTexts);
        return row.kind == OptionKind::HeaderText ? HeaderText(saved) : saved;
    };
    std::string text;
    const char* section = nullptr;
    for (const OptionRow* row : SavedOptions()) {
        // Only a layout in use is written, after everything else, so that a file without one
        // stays as it always was and older readers of the file find their keys where they were.
        if (row->kind == OptionKind::Layout && !o.Layout.Active()) continue;
        if (!section || std::string_view(section) != row->section) {
            section = row->section;
            text += std::string(section) + "\r\n";
        }
        text += std::string("  ") + row->key + "=" + OneLine(value(*row)) + "\r\n";
    }
    // Likewise the coordinate reference systems, only when the user named one.
    const bool source = o.SourceCrs != kDefaultSourceCrs;
    const bool heights = o.HeightUnit != LengthUnit::Metres;
    if (!o.Crs.empty() || source || heights) text += "[CRS]\r\n";
    if (!o.Crs.empty()) text += "  CRS=" + OneLine(o.Crs) + "\r\n";
    if (source) text += "  SourceCRS=" + OneLine(o.SourceCrs) + "\r\n";
    if (heights) text += std::string("  HeightUnit=") + HeightUnitWord(o.HeightUnit) + "\r\n";
    return text;
}

bool WriteSettings(const Session& session, const SettingsSources& sources, const std::string& path,
                   std::string& reason) {
    return ReplaceFile(path, SettingsText(session, sources), reason);
}

bool WriteSettingsOrTell(const Session& session, const SettingsSources& sources,
                         const std::string& path, Prompts& prompts) {
    std::string reason;
    if (WriteSettings(session, sources, path, reason)) return true;
    prompts.ShowMessage(kErrorTitle,
                        "Unable To Write The Settings File:\r\n" + path + "\r\n" + reason,
                        MessageIcon::Critical);
    return false;
}

SettingsSources SourcesFromSession(const Session& session) {
    SettingsSources sources;
    sources.headerTexts = session.HeaderInfo;
    // The limit boxes show the stored limits in free format until the user edits them.
    sources.horLimitText = LimitText(session.Options.HorLimit, kFreeFormat);
    sources.verLimitText = LimitText(session.Options.VerLimit, kFreeFormat);
    return sources;
}

}  // namespace tandrel
