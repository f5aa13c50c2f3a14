// Everything session-wide: the user's options, the report header texts, the flags, the store.
// One Session per run; tests build a fresh one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/codes.h"
#include "core/point_file_layout.h"
#include "model/loading_context.h"
#include "model/point_figures.h"
#include "model/shot_store.h"

namespace tandrel {

// What longitude and latitude are taken to be unless the user says otherwise: WGS 84, as GNSS
// receivers give them.
inline constexpr const char* kDefaultSourceCrs = "EPSG:4326";

struct SessionOptions {
    tandrel::AnalysisMode AnalysisMode = AnalysisMode::FieldShotsOnly;
    bool EnglishUnits = true;
    bool SortByPN = true;
    tandrel::ConversionPolicy ConversionPolicy = ConversionPolicy::Confirm;
    bool ModifyDP = false;
    uint8_t HDecimal = 3;
    uint8_t VDecimal = 3;
    bool Detailed = true;
    bool Photo = false;
    bool IncStats = true;
    bool IncPStat = false;
    bool RptMaxSp = false;
    bool IncLimit = false;
    double HorLimit = 0.15;
    double VerLimit = 0.1;
    bool ExpDecPl = false;
    uint8_t XDecimal = 3;
    bool ExcStubZ = false;
    bool ExcOverZ = false;
    // Not set: formats are detected.
    PointFileLayout Layout;
    // The projected system the shots are kept in, as PROJ reads it ("EPSG:2227"); empty: none
    // named, coordinates are taken as they are.
    std::string Crs;
    // The system longitude and latitude columns are read in.
    std::string SourceCrs = std::string(kDefaultSourceCrs);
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
    bool FileList = true;
};

struct CalendarDate {
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    static CalendarDate Today();
};

// A shot the user leaves out of the computation, named by the path of its file as it was loaded
// and its line there, so that it stays left out whatever else is loaded.
struct ShotExclusion {
    std::string File;
    int32_t Line = 0;
    std::string Reason;
};

// A shot the last computation left out: its index in the store and the reason typed.
struct ExcludedShot {
    int32_t Shot = 0;
    std::string Reason;
};

// What the last computation found: the limits and report decimals it used, the accumulators of
// the summary, each point's figures, the points it listed and the shots it left out.
struct ComputationResults {
    double HorLimitInUse = 1.0e30;
    double VerLimitInUse = 1.0e30;
    std::string LimitTag;
    uint8_t HorReportDecimals = 3;
    uint8_t VerReportDecimals = 3;
    int32_t StatColumn = 58;
    double HorClosureSum = 0;
    double HorClosureCount = 0;
    double VerClosureSum = 0;
    int32_t VerClosureCount = 0;
    int32_t HorOverLimitCount = 0;
    int32_t VerOverLimitCount = 0;
    // The analysis of each point by store index (index 0 unused): references, closures, splits.
    std::vector<PointFigures> Figures;
    // The points of the last computation in list order; a point whose every shot was left out,
    // and that has no control, is not among them.
    std::vector<int32_t> ComputedOrder;

    // The shots left out, in list order, each point's shots in filing order.
    std::vector<ExcludedShot> ExcludedShots;
};

struct Session {
    SessionOptions Options;
    tandrel::HeaderInfo HeaderInfo;

    // Session flags and values, not persisted.
    bool ReportComputed = false;
    bool ExportOptionsShown = false;
    uint8_t HorDecimalsInUse = 3;
    uint8_t VerDecimalsInUse = 3;
    char UnitLetter = 'f';
    std::string SettingsFilePath;
    char GeopakDelimiter = ';';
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

    // Told now and then, during a long load or Compute, how much of the work is done (0 to 1), so
    // that a window can show progress and stay responsive. May be empty.
    std::function<void(double done)> Progress;

    // Store, loaded files and the loading context.
    ShotStore Store;
    LoadedFileList Files;
    LoadingContext Loading;
};

// The results of the last computation for point `index`: its reference, counts and figures.
inline const PointFigures& FiguresOf(const Session& session, int32_t index) {
    static const PointFigures none;
    const auto i = static_cast<size_t>(index);
    return i < session.Last.Figures.size() ? session.Last.Figures[i] : none;
}
inline const PointReference& ReferenceOf(const Session& session, int32_t index) {
    return FiguresOf(session, index).reference;
}

// The values start-up assigns before the settings file is read.
void AssignStartupDefaults(Session& session);

// What choosing a units option button changes in the stored options.
void SelectUnits(Session& session, bool english);

// Empties the store and the file lists; options and header texts stay as they are.
void ClearAll(Session& session);

}  // namespace tandrel
