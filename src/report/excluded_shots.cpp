#include "report/excluded_shots.h"

#include <algorithm>
#include <filesystem>

#include "core/text_helpers.h"
#include "model/computation_results.h"
#include "model/loading_context.h"
#include "model/shot_exclusions.h"
#include "report/page_layout.h"
#include "report/point_listing.h"

namespace tandrel {

namespace {

// Lines of the current page: those since the last form feed, less the title line.
int32_t LinesOnPage(const std::string& text) {
    const size_t feed = text.rfind('\f');
    const size_t from = feed == std::string::npos ? 0 : feed;
    return static_cast<int32_t>(
               std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\n')) -
           1;
}

}  // namespace

void AppendExcludedShots(const ListingSources& s, const LoadedFileList& files, ReportPages& pages) {
    if (s.Results.ExcludedShots.empty()) return;
    int32_t lines = LinesOnPage(pages.Text());
    auto line = [&](const std::string& text) {
        if (lines >= kPageLineLimit) {
            pages.NewPage(false);
            lines = LinesOnPage(pages.Text());
        }
        pages.AppendLine(text);
        ++lines;
    };
    // Taken out in list order, each point's shots in their order: the order of the listing.
    line("       Shots Excluded From The Computation");
    for (const ExcludedShot& e : s.Results.ExcludedShots) {
        const StoredShot& shot = s.Store.Shot(e.Shot);
        const std::string file =
            std::filesystem::path(SourcePath(files, shot.Source.File)).filename().string();
        const std::string where = file + ":" + std::to_string(shot.Source.Line);
        // The file, its line and the figures are what the section is for: never cut, as every
        // number of the report.
        line(LeftAlign("       " + s.Store[shot.Point].PointNumber, 18) + LeftField(where, 24) +
             " " + RightField(FormatValue(shot.X, s.HorDecimals, true), 13) +
             RightField(FormatValue(shot.Y, s.HorDecimals, true), 13) +
             RightField(FormatValue(shot.Z, s.VerDecimals, true), 10));
        if (!e.Reason.empty()) line("                  Reason: " + e.Reason);
    }
    pages.Text() += "\r\n";
}

}  // namespace tandrel
