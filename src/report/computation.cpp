#include "report/computation.h"

#include "core/numbers.h"
#include "core/prompts.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "model/session.h"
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
        s.HorLimitInUse = o.RptMaxSp ? 0.25 : 0.15;
        s.VerLimitInUse = o.RptMaxSp ? 0.20 : 0.10;
    } else if (o.IncLimit) {
        s.HorLimitInUse = o.HorLimit;
        s.VerLimitInUse = o.VerLimit;
    } else {
        s.HorLimitInUse = 1.0e30;
        s.VerLimitInUse = 1.0e30;
    }
    s.LimitTag = o.IncLimit ? "CLSR>" + GeneralNumber(s.HorLimitInUse) : "";
}

// Room for the whole report at once: a line for every shot and about six more for every point in
// a detailed report, one a point in a brief one, 82 bytes a line.
size_t EstimatedReportSize(const Session& s) {
    size_t lines = 100;
    for (int32_t i = s.Store.Head().NextIndex; i != 0; i = s.Store[i].NextIndex)
        lines += s.Options.Detailed ? static_cast<size_t>(s.Store[i].ShotCount) + 7 : 1;
    return lines * 82 * 21 / 20;
}

void ResetAccumulators(Session& s) {
    s.HorClosureSum = 0;
    s.HorClosureCount = 0;
    s.VerClosureSum = 0;
    s.VerClosureCount = 0;
    s.HorOverLimitCount = 0;
    s.VerOverLimitCount = 0;
    s.ReportText.clear();
    s.PageNumber = 0;
}

}  // namespace

ComputeControls ControlsFromOptions(const Session& session) {
    const SessionOptions& o = session.Options;
    ComputeControls c;
    c.pointStatsChecked = o.IncPStat;
    c.maxSplitsChecked = o.RptMaxSp;
    c.limitsChecked = o.IncLimit || o.Photo;
    c.horLimitText = GeneralNumber(o.HorLimit);
    c.verLimitText = GeneralNumber(o.VerLimit);
    c.horDecimalsText = std::to_string(o.ModifyDP ? o.HDecimal : (o.EnglishUnits ? 3 : 4));
    c.verDecimalsText = std::to_string(o.ModifyDP ? o.VDecimal : 3);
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

    ChooseLimits(session);
    ResetAccumulators(session);
    session.ReportText.reserve(EstimatedReportSize(session));
    BuildReportHeader(session);
    NewReportPage(session, true);
    AnalyzePoints(session);
    session.ReportComputed = true;
    AppendStatisticalSummary(session, prompts);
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
