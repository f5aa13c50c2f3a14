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
    ApplyOptionDefaults(session.Options, session.HeaderInfo);
    SelectUnits(session, session.Options.EnglishUnits);
    session.HorDecimalsInUse = 3;
    session.VerDecimalsInUse = 3;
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
