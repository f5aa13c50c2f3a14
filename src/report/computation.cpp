#include "report/computation.h"

#include <algorithm>
#include <limits>
#include <new>
#include <thread>

#include "analysis/point_analysis.h"
#include "core/numbers.h"
#include "core/prompts.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "report/excluded_shots.h"
#include "report/page_layout.h"
#include "report/point_listing.h"
#include "report/report_file.h"
#include "report/report_header.h"
#include "report/statistical_summary.h"

namespace tandrel {

namespace {

// Photo-control limits are the same numbers in feet and in metres.
void ChooseLimits(Session& s) {
    const SessionOptions& o = s.Options;
    if (o.Photo) {
        s.Last.HorLimitInUse = PhotoHorLimit(o.RptMaxSp);
        s.Last.VerLimitInUse = PhotoVerLimit(o.RptMaxSp);
    } else if (o.IncLimit) {
        s.Last.HorLimitInUse = o.HorLimit;
        s.Last.VerLimitInUse = o.VerLimit;
    } else {
        s.Last.HorLimitInUse = 1.0e30;
        s.Last.VerLimitInUse = 1.0e30;
    }
    s.Last.LimitTag = o.IncLimit ? "CLSR>" + GeneralNumber(s.Last.HorLimitInUse) : "";
}

// Room for the whole report at once: a line for every shot and about six more for every point in
// a detailed report, one a point in a brief one, 82 bytes a line.
size_t EstimatedReportSize(const Session& s) {
    size_t lines = 100;
    for (const int32_t i : s.Last.ComputedOrder)
        lines += s.Options.Detailed ? static_cast<size_t>(s.Store[i].ShotCount) + 7 : 1;
    return lines * 82 * 21 / 20;
}

void ResetAccumulators(Session& s) {
    s.Last.HorClosureSum = 0;
    s.Last.HorClosureCount = 0;
    s.Last.VerClosureSum = 0;
    s.Last.VerClosureCount = 0;
    s.Last.HorOverLimitCount = 0;
    s.Last.VerOverLimitCount = 0;
    s.ReportText.clear();
}

}  // namespace

void SettleReportDecimals(Session& session) {
    session.Last.HorReportDecimals = std::max<uint8_t>(session.HorDecimalsInUse, 3);
    session.Last.VerReportDecimals = std::max<uint8_t>(session.VerDecimalsInUse, 3);
    session.Last.StatColumn =
        61 - std::max(session.Last.HorReportDecimals, session.Last.VerReportDecimals);
}

int DefaultHorDecimals(bool englishUnits) {
    return englishUnits ? 3 : 4;
}

int DefaultVerDecimals() {
    return 3;
}

double PhotoHorLimit(bool maxSplits) {
    return maxSplits ? 0.25 : 0.15;
}

double PhotoVerLimit(bool maxSplits) {
    return maxSplits ? 0.20 : 0.10;
}

ComputeControls ControlsFromOptions(const Session& session) {
    const SessionOptions& o = session.Options;
    ComputeControls c;
    c.pointStatsChecked = o.IncPStat;
    c.maxSplitsChecked = o.RptMaxSp;
    c.limitsChecked = o.IncLimit || o.Photo;
    c.horLimitText = GeneralNumber(o.HorLimit);
    c.verLimitText = GeneralNumber(o.VerLimit);
    c.horDecimalsText =
        std::to_string(o.ModifyDP ? o.HDecimal : DefaultHorDecimals(o.EnglishUnits));
    c.verDecimalsText = std::to_string(o.ModifyDP ? o.VDecimal : DefaultVerDecimals());
    return c;
}

void TakeComputeOptions(Session& session, const ComputeControls& c) {
    SessionOptions& o = session.Options;
    o.IncPStat = c.pointStatsChecked && o.Detailed && o.IncStats;
    o.RptMaxSp = c.maxSplitsChecked;
    o.IncLimit = c.limitsChecked;
    if (o.IncLimit && !o.Photo) {
        o.HorLimit = ParseNumber(c.horLimitText);
        o.VerLimit = ParseNumber(c.verLimitText);
    }
    session.HorDecimalsInUse = static_cast<uint8_t>(WholeNumberValue(c.horDecimalsText, 1, 4));
    session.VerDecimalsInUse = static_cast<uint8_t>(WholeNumberValue(c.verDecimalsText, 1, 4));
}

ComputationResult RunComputation(Session& session, Prompts& prompts,
                                 std::string_view reportFileBox) {
    ComputationResult result;
    if (session.ReportComputed) return result;

    ApplyExclusions(session);
    ChooseLimits(session);
    ResetAccumulators(session);
    try {
        SettleReportDecimals(session);
        AnalyzeAllPoints(session);
        session.ReportText.reserve(EstimatedReportSize(session));
        ReportPages pages(session.ReportText, BuildReportHeader(session));
        pages.NewPage(true);
        // One core: a second thread would only take turns with the first.
        AppendPointListings(session, pages,
                            std::thread::hardware_concurrency() > 1
                                ? kTwoThreadListingPoints
                                : std::numeric_limits<int32_t>::max());
        session.ReportComputed = true;
        AppendStatisticalSummary(session, pages, prompts);
        AppendExcludedShots(session, pages);
    } catch (const std::bad_alloc&) {
        // A report cut short is neither shown nor written.
        std::string().swap(session.ReportText);
        session.ReportComputed = false;
        prompts.ShowMessage(kErrorTitle, "Not Enough Memory To Compute The Report",
                            MessageIcon::Critical);
        result.outOfMemory = true;
        return result;
    }
    ++session.ReportSerial;
    result.composed = true;

    const std::string box = Trim(reportFileBox);
    if (!box.empty()) session.ReportFileName = box;
    if (!session.ReportFileName.empty()) {
        result.reportFileWritten = WriteReportFileOrTell(session, prompts);
        result.reportFileFailed = !result.reportFileWritten;
    }
    return result;
}

}  // namespace tandrel
