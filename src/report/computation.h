// Compute: the limits in use, the whole report composed in one pass, the report file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "report/point_listing.h"
#include "report/report_header.h"

namespace tandrel {

struct Session;
class Prompts;

// The limits a photo report always checks, the same numbers in feet and in metres.
double PhotoHorLimit(bool maxSplits);
double PhotoVerLimit(bool maxSplits);

// What the report's header and its listings are composed from, as the session holds it.
HeaderSources HeaderSourcesOf(const Session& session);
ListingSources ListingSourcesOf(const Session& session);

// The report's decimals: those the options ask for, at least three, and the statistics column they
// leave.
void SettleReportDecimals(Session& session);

// Room to reserve for a report held whole, from the points to list and the header every page
// repeats: enough that the text is never copied as it grows, within a twentieth or so.
size_t EstimatedReportSize(const Session& session, const PageHeader& header);

// Settles the points of the computation and the shots left out, analyses them with the limits the
// options choose and keeps the results as Session::Last, with the report's limit tag and decimals.
// Progress, where given, is told from 0 to one half.
void AnalyzeForReport(Session& session, const std::function<void(double done)>& progress = {});

struct ComputationResult {
    bool composed = false;  // false: the report already computed is shown again
    bool reportFileWritten = false;
    bool reportFileFailed = false;  // the user has been told why
    bool outOfMemory = false;       // told; no report, nothing written
};

// Whether the session keeps the report's text once it is written to the report file.
enum class ReportKeeping : uint8_t {
    Whole,     // the window shows it, the batch tool prints it
    FileOnly,  // added to the report file page by page as it is composed, never held whole
};

// Composes the report for the points in the store unless the last one still stands, then writes
// or appends it to the report file (the trimmed `reportFileBox`, or the name used before).
// `progress`, where given, is told now and then how much of the work is done (0 to 1), so that a
// window can show it and stay responsive. With ReportKeeping::FileOnly and a report file named,
// ReportText is left empty. `whileWriting`, where given, is run once the report is composed and
// only when there is a report file to write: on the calling thread while the last pages of a
// streamed report go to the file and are flushed to disk on another, otherwise after the file is
// written. Work that reads the session, changes nothing in it and tells nothing.
ComputationResult RunComputation(Session& session, Prompts& prompts, std::string_view reportFileBox,
                                 const std::function<void(double done)>& progress = {},
                                 ReportKeeping keeping = ReportKeeping::Whole,
                                 const std::function<void()>& whileWriting = {});

// The report composed again as RunComputation composes it, with no report file written or named:
// the report file is added to only when the user computes, never when a change of the shots left
// out (or its undoing) computes the report again.
ComputationResult RecomputeReport(Session& session, Prompts& prompts,
                                  const std::function<void(double done)>& progress = {});

}  // namespace tandrel
