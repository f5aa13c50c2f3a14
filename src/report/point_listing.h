// The point listing of the report: shot lines, reference, split, closure and deviation lines of
// the detailed report, one line a point in the brief report.
#pragma once

#include <cstdint>
#include <string>

#include "model/point_figures.h"

namespace tandrel {

struct Session;
class ReportPages;

// One 80-column shot line with its CR LF: number, description, X, Y, elevation.
std::string FormatShotLine(const Session& session, int32_t pointIndex, int32_t shotIndex);
// The same line written at the end of `out`.
void AppendShotLine(std::string& out, const Session& session, int32_t pointIndex,
                    int32_t shotIndex);

// Reports of this many points or more have their listing formatted on two threads.
inline constexpr int32_t kTwoThreadListingPoints = 20000;

// Appends the listing of every point in list order from its figures (Session::Figures), starting
// a new page before a block that does not fit. From `twoThreadsFrom` points on, the blocks are
// formatted on two threads, into the same bytes.
void AppendPointListings(const Session& session, ReportPages& pages,
                         int32_t twoThreadsFrom = kTwoThreadListingPoints);

}  // namespace tandrel
