// The point listing of the report: shot lines, reference, split, closure and deviation lines of
// the detailed report, one line a point in the brief report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/point_figures.h"
#include "model/shot_store.h"

namespace tandrel {

struct ComputationResults;
struct SessionOptions;
class ReportPages;

// What the listing is written from: the shots as filed, the options, the computation's results
// and the decimals coordinates are written with.
struct ListingSources {
    const ShotStore& Store;
    const SessionOptions& Options;
    const ComputationResults& Results;
    uint8_t HorDecimals = 3;
    uint8_t VerDecimals = 3;
};

// One 80-column shot line with its CR LF: number, description, X, Y, elevation.
std::string FormatShotLine(const ListingSources& sources, const StoredShot& shot);
// The same line written at the end of `out`.
void AppendShotLine(std::string& out, const ListingSources& sources, const StoredShot& shot);
// A shot line of the point with this description and these coordinates.
void AppendShotLine(std::string& out, const ListingSources& sources, const PointRecord& point,
                    std::string_view description, const PointReference& at);

// What the listing of these points (their figures computed) takes: its pages, as the listing
// breaks them after a header of `headerLines` lines, and its bytes, the headers apart (at most,
// but for a number too wide for its column). What the room for a report is reckoned from.
struct ListingExtent {
    size_t pages = 1;
    size_t bytes = 0;
};
ListingExtent ListingExtentOf(const ListingSources& sources, std::span<const int32_t> points,
                              int32_t headerLines);

// Reports of this many points or more have their listing formatted on two threads.
inline constexpr int32_t kTwoThreadListingPoints = 20000;

// Appends the listing of every point of the computation in list order from its figures
// (ListingSources::Results), starting a new page before a block that does not fit. From
// `twoThreadsFrom` points on, the blocks are formatted on two threads, into the same bytes.
// Progress, where given, is told on the calling thread from one half to the end.
void AppendPointListings(const ListingSources& sources, ReportPages& pages,
                         int32_t twoThreadsFrom = kTwoThreadListingPoints,
                         const std::function<void(double done)>& progress = {});

}  // namespace tandrel
