// Everything session-wide: the user's options, the report header texts, the flags, the store.
// One Session per run; tests build a fresh one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"
#include "core/point_file_layout.h"
#include "model/computation_results.h"
#include "model/loading_context.h"
#include "model/option_table.h"
#include "model/point_figures.h"
#include "model/shot_store.h"

namespace tandrel {

// What longitude and latitude are taken to be unless the user says otherwise: WGS 84, as GNSS
// receivers give them.
inline constexpr const char* kDefaultSourceCrs = "EPSG:4326";

// The options a session runs with; what each starts at is the option table's default
// (DefaultOptions).
struct SessionOptions {
    tandrel::AnalysisMode AnalysisMode;
    bool EnglishUnits;
    bool SortByPN;
    tandrel::ConversionPolicy ConversionPolicy;
    bool ModifyDP;
    uint8_t HDecimal;
    uint8_t VDecimal;
    bool Detailed;
    bool Photo;
    bool IncStats;
    bool IncPStat;
    bool RptMaxSp;
    bool IncLimit;
    double HorLimit;
    double VerLimit;
    bool ExpDecPl;
    uint8_t XDecimal;
    bool ExcStubZ;
    bool ExcOverZ;
    // Not set: formats are detected.
    PointFileLayout Layout;
    // The projected system the shots are kept in, as PROJ reads it ("EPSG:2227"); empty: none
    // named, coordinates are taken as they are.
    std::string Crs;
    // The system longitude and latitude columns are read in.
    std::string SourceCrs = std::string(kDefaultSourceCrs);
    // The unit of heights beside longitude and latitude in a file that does not name it: metres,
    // as GNSS receivers write them.
    LengthUnit HeightUnit = LengthUnit::Metres;
};

// The most characters a header text holds (counted after trimming): longer ones would fill
// every report page with the header alone.
inline constexpr size_t kHeaderTextLimit = 255;

struct HeaderInfo {
    std::string THNumber;
    std::string SPNumber;
    std::string Comments;
    std::string HorDatum;
    std::string VerDatum;
    std::string CoordSys;
    bool FileList = false;  // a session starts with the option table's default (DefaultHeaderInfo)
};

struct CalendarDate {
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    static CalendarDate Today();
};

// A date written YYYY-MM-DD, checked against the calendar; nothing for any other text.
std::optional<CalendarDate> ParseDate(std::string_view text);
// The date written YYYY-MM-DD.
std::string DateText(const CalendarDate& date);

struct Session {
    SessionOptions Options = DefaultOptions();
    tandrel::HeaderInfo HeaderInfo = DefaultHeaderInfo();

    // Session values, not persisted.
    std::string SettingsFilePath;
    std::string AutoReportFileName;
    std::string ReportFileName;
    CalendarDate Date = CalendarDate::Today();

    // What the last computation found; emptied when the store is.
    ComputationResults Last;

    // Shots the user leaves out, kept across loads.
    std::vector<ShotExclusion> Exclusions;

    // The last report; its pages are the report writer's business.
    std::string ReportText;
    uint64_t ReportSerial = 0;  // counts composed reports, so that a view knows when to refill

    // Store, loaded files and the loading context. `LoadSerial` counts the changes of the store
    // (each file stored, each Clear All), so that results can tell which store they were
    // computed from.
    uint64_t LoadSerial = 0;
    ShotStore Store;
    LoadedFileList Files;
    LoadingContext Loading;
};

// The results of the last computation for point `index`: its reference, counts and figures.
inline const PointFigures& FiguresOf(const Session& session, int32_t index) {
    return FiguresOf(session.Last, index);
}
inline const PointReference& ReferenceOf(const Session& session, int32_t index) {
    return FiguresOf(session, index).reference;
}

// Whether the last report still says what the session holds: one was composed, and neither the
// store, nor the shots left out, nor an option that shapes the report has changed since.
bool ReportStands(const Session& session);
// What a report composed now would be composed from.
ReportStamp StampOf(const Session& session);

// Decimal places of a report whose user has not chosen them: horizontal 3 in feet and 4 in metres,
// vertical 3.
int DefaultHorDecimals(bool englishUnits);
int DefaultVerDecimals();
// The places a report lists coordinates with: the user's where chosen, else the defaults.
int HorDecimalsOf(const SessionOptions& options);
int VerDecimalsOf(const SessionOptions& options);

// The values start-up assigns before the settings file is read.
void AssignStartupDefaults(Session& session);

// The letter of the units in the report's column headings: "f"eet or "m"etres.
inline char UnitLetter(const SessionOptions& options) {
    return options.EnglishUnits ? 'f' : 'm';
}

// What choosing a units option button changes in the stored options.
void SelectUnits(Session& session, bool english);

// Empties the store and the file lists; options and header texts stay as they are.
void ClearAll(Session& session);

}  // namespace tandrel
