/*
 * Holds the session-wide helpers: start-up defaults, the decimal places a report uses, the stamp
 * that tells whether a report is still current, Clear All, and dates written YYYY-MM-DD. StampOf
 * records the load serial, the exclusions and the stored value of each report-shaping option.
 * ReportStands compares that record with the one kept for the last report. ClearAll resets that
 * kept record and bumps the load serial, so an earlier report no longer stands.
 */
#include "model/session.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace tandrel {

CalendarDate CalendarDate::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form; tm_year counts from 1900 and tm_mon from 0, hence
    // the corrections below.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void AssignStartupDefaults(Session& session) {
    // The table defaults come first, so the units choice passed on next is the default one.
    ApplyOptionDefaults(session.Options, session.HeaderInfo);
    SelectUnits(session, session.Options.EnglishUnits);
}

int DefaultHorDecimals(bool englishUnits) {
    return englishUnits ? 3 : 4;
}

int DefaultVerDecimals() {
    return 3;
}

int HorDecimalsOf(const SessionOptions& o) {
    return o.ModifyDP ? o.HDecimal : DefaultHorDecimals(o.EnglishUnits);
}

int VerDecimalsOf(const SessionOptions& o) {
    return o.ModifyDP ? o.VDecimal : DefaultVerDecimals();
}

ReportStamp StampOf(const Session& session) {
    ReportStamp stamp;
    stamp.made = true;
    stamp.loads = session.LoadSerial;
    stamp.exclusions = session.Exclusions;
    for (const OptionRow& row : OptionTable())
        if (row.shapesReport) stamp.options.push_back(row.get(session.Options, session.HeaderInfo));
    // The effective places are added as well, because with ModifyDP off they follow the units:
    // switching from metres to feet changes 4 places to 3.
    stamp.options.push_back(std::to_string(HorDecimalsOf(session.Options)));
    stamp.options.push_back(std::to_string(VerDecimalsOf(session.Options)));
    return stamp;
}

bool ReportStands(const Session& session) {
    // A default stamp, such as the one ClearAll leaves, has `made` false, so no report stands
    // until one is composed again.
    return session.Last.From.made && session.Last.From == StampOf(session);
}

void SelectUnits(Session& session, bool english) {
    session.Options.EnglishUnits = english;
}

void ClearAll(Session& session) {
    session.Store.Recreate();
    session.Last.ExcludedShots.clear();
    session.Last.ComputedOrder.clear();
    session.Last.Figures.clear();
    session.Exclusions.clear();
    session.Files = LoadedFileList{};
    session.Loading.DiscardPrefixes.clear();
    session.Last.From = {};
    // The serial moves on, so the stamp of a report made before differs even if the same files are
    // loaded again.
    ++session.LoadSerial;
    session.ReportFileName.clear();
}

std::optional<CalendarDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [text](size_t first, size_t count) {
        int value = 0;
        for (size_t i = first; i < first + count; ++i) {
            // A non-digit gives -1, which the range check below rejects.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gets 29 days only in leap years: years divisible by 4, except centuries not
    // divisible by 400.
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    return CalendarDate{year, month, day};
}

std::string DateText(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text;
}

}  // namespace tandrel
