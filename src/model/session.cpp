#include "model/session.h"

#include <ctime>

namespace tandrel {

CalendarDate CalendarDate::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void AssignStartupDefaults(Session& session) {
    SessionOptions& o = session.Options;
    o.AnalysisMode = AnalysisMode::FieldShotsOnly;
    session.HeaderInfo = HeaderInfo{};
    o.HorLimit = 0.15;
    o.VerLimit = 0.1;
    session.HorDecimalsInUse = 3;
    session.VerDecimalsInUse = 3;
    o.XDecimal = 3;
    o.VDecimal = 3;
    o.HDecimal = 3;
    o.Detailed = true;
    o.Photo = false;
    o.IncStats = true;
    o.IncPStat = false;
    o.RptMaxSp = false;
    o.IncLimit = false;
    o.SortByPN = true;
    o.ExcOverZ = false;
    o.ExcStubZ = false;
    o.ModifyDP = false;
    o.ExpDecPl = false;
    SelectUnits(session, true);
    o.ConversionPolicy = ConversionPolicy::Confirm;
}

void SelectUnits(Session& session, bool english) {
    session.Options.EnglishUnits = english;
    session.UnitLetter = english ? 'f' : 'm';
}

void ClearAll(Session& session) {
    session.Store.Recreate();
    session.Last.ExcludedShots.clear();
    session.Last.ComputedOrder.clear();
    session.Last.Figures.clear();
    session.Exclusions.clear();
    session.Files = LoadedFileList{};
    session.Loading.DiscardPrefixes.clear();
    session.ReportComputed = false;
    session.ExportOptionsShown = false;
    session.ReportFileName.clear();
}

}  // namespace tandrel
