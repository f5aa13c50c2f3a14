#include "settings/settings_file.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "core/file_io.h"
#include "core/line_cursor.h"
#include "core/numbers.h"
#include "core/prompts.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "loading/crs_conversion.h"

namespace tandrel {

namespace {

using Apply = std::function<void(Session&, const std::string&)>;

// Header keys whose text is held to kHeaderTextLimit.
bool IsHeaderText(std::string_view key) {
    for (const char* k :
         {"THNumber=", "SPNumber=", "HorDatum=", "VerDatum=", "CoordSys=", "Comments="})
        if (key == k) return true;
    return false;
}

// Most booleans are true unless exactly "NO"; DoCtlPts and ModifyDP only for exactly "YES".
bool UnlessNo(const std::string& v) {
    return v != "NO";
}
bool OnlyYes(const std::string& v) {
    return v == "YES";
}

Apply Text(std::string HeaderInfo::*field) {
    return [field](Session& s, const std::string& v) { s.HeaderInfo.*field = v; };
}
Apply Flag(bool SessionOptions::*field, bool (*rule)(const std::string&)) {
    return [field, rule](Session& s, const std::string& v) { s.Options.*field = rule(v); };
}
Apply Decimals(uint8_t SessionOptions::*field, int lo, int hi) {
    return [field, lo, hi](Session& s, const std::string& v) {
        s.Options.*field = static_cast<uint8_t>(WholeNumberValue(v, lo, hi));
    };
}
Apply Limit(double SessionOptions::*field) {
    return [field](Session& s, const std::string& v) {
        const double limit = LeadingNumber(v);
        if (limit > 0) s.Options.*field = limit;
    };
}

const std::unordered_map<std::string, Apply>& Keys() {
    static const std::unordered_map<std::string, Apply> keys = {
        {"THNumber=", Text(&HeaderInfo::THNumber)},
        {"SPNumber=", Text(&HeaderInfo::SPNumber)},
        {"HorDatum=", Text(&HeaderInfo::HorDatum)},
        {"VerDatum=", Text(&HeaderInfo::VerDatum)},
        {"CoordSys=", Text(&HeaderInfo::CoordSys)},
        {"Comments=", Text(&HeaderInfo::Comments)},
        {"FileList=",
         [](Session& s, const std::string& v) { s.HeaderInfo.FileList = UnlessNo(v); }},
        {"DoCtlPts=",
         [](Session& s, const std::string& v) {
             s.Options.AnalysisMode =
                 OnlyYes(v) ? AnalysisMode::FieldVsControl : AnalysisMode::FieldShotsOnly;
         }},
        {"DefUnits=", [](Session& s, const std::string& v) { SelectUnits(s, v != "METRIC"); }},
        {"SortByPN=", Flag(&SessionOptions::SortByPN, UnlessNo)},
        {"UnitConv=",
         [](Session& s, const std::string& v) {
             s.Options.ConversionPolicy = v == "ALWAYS"  ? ConversionPolicy::Always
                                          : v == "NEVER" ? ConversionPolicy::Never
                                                         : ConversionPolicy::Confirm;
         }},
        {"ModifyDP=", Flag(&SessionOptions::ModifyDP, OnlyYes)},
        {"HDecimal=", Decimals(&SessionOptions::HDecimal, 1, 4)},
        {"VDecimal=", Decimals(&SessionOptions::VDecimal, 1, 4)},
        {"BriefRpt=", [](Session& s, const std::string& v) { s.Options.Detailed = v == "NO"; }},
        {"PhotoRpt=", Flag(&SessionOptions::Photo, UnlessNo)},
        {"IncStats=", Flag(&SessionOptions::IncStats, UnlessNo)},
        {"IncPStat=", Flag(&SessionOptions::IncPStat, UnlessNo)},
        {"RptMaxSp=", Flag(&SessionOptions::RptMaxSp, UnlessNo)},
        {"IncLimit=", Flag(&SessionOptions::IncLimit, UnlessNo)},
        {"HorLimit=", Limit(&SessionOptions::HorLimit)},
        {"VerLimit=", Limit(&SessionOptions::VerLimit)},
        {"ExpDecPl=", Flag(&SessionOptions::ExpDecPl, UnlessNo)},
        {"XDecimal=", Decimals(&SessionOptions::XDecimal, 0, 9)},
        {"ExcStubZ=", Flag(&SessionOptions::ExcStubZ, UnlessNo)},
        {"ExcOverZ=", Flag(&SessionOptions::ExcOverZ, UnlessNo)},
    };
    return keys;
}

// The point file layout's keys, read together: a layout is used whole or not at all.
struct LayoutKeys {
    bool section = false;  // a "[LAYOUT]" line
    std::optional<std::string> columns, fieldSep, decMark;

    // Takes the line's key when it is one of the layout's.
    bool Take(std::string_view key, const std::string& value) {
        std::optional<std::string>* slot = key == "Columns="    ? &columns
                                           : key == "FieldSep=" ? &fieldSep
                                           : key == "DecMark="  ? &decMark
                                                                : nullptr;
        if (slot) *slot = value;
        return slot != nullptr;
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
    std::optional<std::string> target, source;

    bool Take(std::string_view key, const std::string& value) {
        std::optional<std::string>* slot = key == "CRS="         ? &target
                                           : key == "SourceCRS=" ? &source
                                                                 : nullptr;
        if (slot) *slot = value;
        return slot != nullptr;
    }
};

void ApplyCrsKeys(Session& session, const CrsKeys& keys, SettingsReadNotes& notes) {
    std::string problem, warning;
    if (keys.source && !ChooseSourceCrs(session, *keys.source, problem))
        notes.crsProblems.push_back("SourceCRS=" + problem);
    if (keys.target && !ChooseTargetCrs(session, *keys.target, problem, warning))
        notes.crsProblems.push_back("CRS=" + problem);
    if (!warning.empty()) notes.crsProblems.push_back(warning);
}

std::string YesNo(bool value) {
    return value ? "YES" : "NO";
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
        if (layout.Take(name, Trim(line.substr(equals + 1)))) continue;
        if (crs.Take(name, Trim(line.substr(equals + 1)))) continue;
        const auto key = Keys().find(name);
        if (key == Keys().end()) continue;
        std::string value = Trim(line.substr(equals + 1));
        if (IsHeaderText(key->first) && value.size() > kHeaderTextLimit) {
            value = Trim(std::string_view(value).substr(0, kHeaderTextLimit));
            const std::string name = key->first.substr(0, key->first.size() - 1);
            if (std::find(n.cutKeys.begin(), n.cutKeys.end(), name) == n.cutKeys.end())
                n.cutKeys.push_back(name);
        }
        key->second(session, value);
    }
    if (const auto chosen = LayoutFromKeys(layout, n.layoutProblems))
        session.Options.Layout = *chosen;
    ApplyCrsKeys(session, crs, n);
    return true;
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
    return SettingsRead::Read;
}

std::string SettingsText(const Session& session, const SettingsSources& sources) {
    const SessionOptions& o = session.Options;
    const HeaderInfo& h = sources.headerBoxes;
    std::string text;
    auto add = [&text](const std::string& line) { text += line + "\r\n"; };
    auto entry = [&add](const char* key, const std::string& value) {
        add(std::string("  ") + key + "=" + value);
    };
    add("[HEADER]");
    entry("THNumber", HeaderText(h.THNumber));
    entry("SPNumber", HeaderText(h.SPNumber));
    entry("HorDatum", HeaderText(h.HorDatum));
    entry("VerDatum", HeaderText(h.VerDatum));
    entry("CoordSys", HeaderText(h.CoordSys));
    entry("Comments", HeaderText(h.Comments));
    entry("FileList", YesNo(h.FileList));
    add("[OPTION]");
    entry("DoCtlPts", YesNo(o.AnalysisMode == AnalysisMode::FieldVsControl));
    entry("DefUnits", o.EnglishUnits ? "ENGLISH" : "METRIC");
    entry("SortByPN", YesNo(o.SortByPN));
    entry("UnitConv", o.ConversionPolicy == ConversionPolicy::Always  ? "ALWAYS"
                      : o.ConversionPolicy == ConversionPolicy::Never ? "NEVER"
                                                                      : "CONFIRM");
    add("[REPORT]");
    entry("ModifyDP", YesNo(o.ModifyDP));
    entry("HDecimal", std::to_string(o.HDecimal));
    entry("VDecimal", std::to_string(o.VDecimal));
    entry("BriefRpt", YesNo(!o.Detailed));
    entry("PhotoRpt", YesNo(o.Photo));
    entry("IncStats", YesNo(o.IncStats));
    entry("IncPStat", YesNo(o.IncPStat));
    entry("RptMaxSp", YesNo(o.RptMaxSp));
    // The photo-control limits shown in the boxes are never saved as the user's limits.
    const bool userLimits = o.IncLimit && !o.Photo;
    entry("IncLimit", YesNo(userLimits));
    entry("HorLimit",
          userLimits ? sources.horLimitBox : LimitText(o.HorLimit, session.HorDecimalsInUse));
    entry("VerLimit",
          userLimits ? sources.verLimitBox : LimitText(o.VerLimit, session.HorDecimalsInUse));
    add("[EXPORT]");
    entry("ExpDecPl", YesNo(o.ExpDecPl));
    entry("XDecimal", std::to_string(o.XDecimal));
    entry("ExcStubZ", YesNo(o.ExcStubZ));
    entry("ExcOverZ", YesNo(o.ExcOverZ));
    // Only a layout in use is written, after everything else, so that a file without one stays
    // as it always was and older readers of the file find their keys where they were.
    if (o.Layout.Active()) {
        add("[LAYOUT]");
        entry("Columns", o.Layout.AutoColumns() ? "auto" : o.Layout.Columns);
        entry("FieldSep", DelimiterWord(o.Layout.Delimiter));
        entry("DecMark", DecimalWord(o.Layout.Decimal));
    }
    // Likewise the coordinate reference systems, only when the user named one.
    const bool source = o.SourceCrs != kDefaultSourceCrs;
    if (!o.Crs.empty() || source) add("[CRS]");
    if (!o.Crs.empty()) entry("CRS", o.Crs);
    if (source) entry("SourceCRS", o.SourceCrs);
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
    sources.headerBoxes = session.HeaderInfo;
    // The limit boxes show the stored limits in free format until the user edits them.
    sources.horLimitBox = LimitText(session.Options.HorLimit, kFreeFormat);
    sources.verLimitBox = LimitText(session.Options.VerLimit, kFreeFormat);
    return sources;
}

}  // namespace tandrel
