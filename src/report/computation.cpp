#include "report/computation.h"

#include <algorithm>
#include <future>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "analysis/point_analysis.h"
#include "core/file_io.h"
#include "core/large_pages.h"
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
AnalysisOptions AnalysisOptionsOf(const SessionOptions& o) {
    AnalysisOptions a;
    a.AnalysisMode = o.AnalysisMode;
    a.MaxSplits = o.RptMaxSp;
    if (o.Photo) {
        a.HorLimit = PhotoHorLimit(o.RptMaxSp);
        a.VerLimit = PhotoVerLimit(o.RptMaxSp);
    } else if (o.IncLimit) {
        a.HorLimit = o.HorLimit;
        a.VerLimit = o.VerLimit;
    }
    return a;
}

}  // namespace

void AnalyzeForReport(Session& s, const std::function<void(double done)>& progress) {
    ApplyExclusions(s);
    ComputationResults results =
        Analyze(s.Store, s.Last.ComputedOrder, AnalysisOptionsOf(s.Options), progress);
    results.ExcludedShots = std::move(s.Last.ExcludedShots);
    results.LimitTag = s.Options.IncLimit ? "CLSR>" + GeneralNumber(results.HorLimitInUse) : "";
    s.Last = std::move(results);
    SettleReportDecimals(s);
}

namespace {

// The pages a streamed report holds before handing them on to the report file.
constexpr size_t kReportChunk = size_t{1} << 20;

}  // namespace

void SettleReportDecimals(Session& session) {
    ComputationResults& last = session.Last;
    last.HorDecimals = static_cast<uint8_t>(HorDecimalsOf(session.Options));
    last.VerDecimals = static_cast<uint8_t>(VerDecimalsOf(session.Options));
    last.HorReportDecimals = std::max<uint8_t>(last.HorDecimals, 3);
    last.VerReportDecimals = std::max<uint8_t>(last.VerDecimals, 3);
    session.Last.StatColumn =
        61 - std::max(session.Last.HorReportDecimals, session.Last.VerReportDecimals);
}

double PhotoHorLimit(bool maxSplits) {
    return maxSplits ? 0.25 : 0.15;
}

double PhotoVerLimit(bool maxSplits) {
    return maxSplits ? 0.20 : 0.10;
}

HeaderSources HeaderSourcesOf(const Session& session) {
    return {session.Options, session.HeaderInfo, session.Date, session.Files, session.Last};
}

ListingSources ListingSourcesOf(const Session& session) {
    return {session.Store, session.Options, session.Last, session.Last.HorDecimals,
            session.Last.VerDecimals};
}

size_t EstimatedReportSize(const Session& s, const PageHeader& header) {
    const ListingExtent listing =
        ListingExtentOf(ListingSourcesOf(s), s.Last.ComputedOrder, header.HeaderLineCount);
    // After the listing, the summary (on the listing's last page or one more), then the shots
    // left out, a line each and one more for a reason, on as many pages as they need.
    size_t excludedLines = s.Last.ExcludedShots.empty() ? 0 : 1;
    for (const ExcludedShot& e : s.Last.ExcludedShots) excludedLines += e.Reason.empty() ? 1 : 2;
    const size_t tailLines = 40 + excludedLines;
    const size_t linesAPage =
        static_cast<size_t>(std::max(kPageLineLimit - header.HeaderLineCount, 1));
    const size_t pages = listing.pages + 2 + excludedLines / linesAPage;
    // Every page repeats the header.
    const size_t headerBytes = header.PageTitleLine.size() + header.HeaderInfoBlock.size() +
                               header.FileListBlock.size() + header.LimitsLine.size() +
                               header.ColumnHeadingLine.size() + header.ColumnRuleLine.size() + 32;
    return (listing.bytes + tailLines * 82 + pages * headerBytes) * 21 / 20;
}

namespace {

// `reportFileBox` none: no report file is written or named, whatever the session holds.
ComputationResult Compute(Session& session, Prompts& prompts,
                          std::optional<std::string_view> reportFileBox,
                          const std::function<void(double done)>& progress, ReportKeeping keeping,
                          const std::function<void()>& whileWriting) {
    ComputationResult result;
    if (ReportStands(session)) return result;
    // Point statistics belong to a detailed report that includes statistics; a photo report
    // always checks its limits.
    SessionOptions& o = session.Options;
    o.IncPStat = o.IncPStat && o.Detailed && o.IncStats;
    o.IncLimit = o.IncLimit || o.Photo;

    const bool toFile = reportFileBox.has_value();
    const std::string box = toFile ? Trim(*reportFileBox) : std::string();
    const std::string fileName = !toFile       ? std::string()
                                 : box.empty() ? session.ReportFileName
                                               : box;
    const bool streamed = keeping == ReportKeeping::FileOnly && !fileName.empty();
    // Opened first, so the pages can go to it as they are finished; a failure to open is told
    // once the report is composed, as a failure to write is.
    FileAppend file;
    std::string fileFailure;
    const bool opened = streamed && OpenReportFile(file, fileName, fileFailure);
    // Pages go out as they are finished only to a file that can take them back: a pipe or a
    // terminal would keep the first pages of a report that then runs out of memory.
    const bool drained = opened && file.TakesBack();
    session.ReportText.clear();
    try {
        AnalyzeForReport(session, progress);
        PageHeader header = BuildReportHeader(HeaderSourcesOf(session));
        ReserveInLargePages(session.ReportText,
                            drained ? 2 * kReportChunk : EstimatedReportSize(session, header));
        ReportPages pages(session.ReportText, std::move(header));
        if (drained)
            pages.DrainPagesTo([&file](std::string_view bytes) { file.Write(bytes); },
                               kReportChunk);
        pages.NewPage(true);
        const ListingSources listing = ListingSourcesOf(session);
        // One core: a second thread would only take turns with the first.
        AppendPointListings(listing, pages,
                            std::thread::hardware_concurrency() > 1
                                ? kTwoThreadListingPoints
                                : std::numeric_limits<int32_t>::max(),
                            progress);
        session.Last.From = StampOf(session);
        AppendStatisticalSummary(session.Last, session.Options, pages, prompts);
        AppendExcludedShots(listing, session.Files, pages);
    } catch (const std::bad_alloc&) {
        // A report cut short is neither shown nor written.
        std::string().swap(session.ReportText);
        file.Abandon();
        session.Last.From = {};
        prompts.ShowMessage(kErrorTitle, "Not Enough Memory To Compute The Report",
                            MessageIcon::Critical);
        result.outOfMemory = true;
        return result;
    }
    ++session.ReportSerial;
    result.composed = true;

    if (!toFile) return result;
    if (!box.empty()) session.ReportFileName = box;
    if (!streamed && session.ReportFileName.empty()) return result;
    // A report streamed to its file: its last pages and the wait for the disk go to a thread of
    // their own while this one does the caller's work. One held whole is written first and the
    // caller's work done after, so that the two never want memory at once. What failed is told
    // once both are done.
    const auto write = [&] {
        if (streamed) return opened && FinishReportFile(file, session.ReportText, fileFailure);
        return WriteReportFile(session, fileFailure);
    };
    bool written = false;
    std::future<bool> writing;
    try {
        if (whileWriting && streamed) writing = std::async(std::launch::async, write);
    } catch (const std::system_error&) {
        // No second thread to be had: the writing first, then the caller's work.
    }
    if (writing.valid()) {
        whileWriting();
        written = writing.get();
    } else {
        written = write();
        if (whileWriting) whileWriting();
    }
    if (streamed) std::string().swap(session.ReportText);
    if (!written) TellReportFileFailure(session.ReportFileName, prompts, fileFailure);
    result.reportFileWritten = written;
    result.reportFileFailed = !written;
    return result;
}

}  // namespace

ComputationResult RunComputation(Session& session, Prompts& prompts, std::string_view reportFileBox,
                                 const std::function<void(double done)>& progress,
                                 ReportKeeping keeping, const std::function<void()>& whileWriting) {
    return Compute(session, prompts, reportFileBox, progress, keeping, whileWriting);
}

ComputationResult RecomputeReport(Session& session, Prompts& prompts,
                                  const std::function<void(double done)>& progress) {
    return Compute(session, prompts, std::nullopt, progress, ReportKeeping::Whole, {});
}

}  // namespace tandrel
