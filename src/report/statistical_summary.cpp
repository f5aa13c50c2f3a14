/*
 * Writes the closing part of a report through ReportPages. The optional statistics come first:
 * mean and sample standard deviation of horizontal and vertical closures, or a warning when
 * neither axis has two closures. The optional over-limit counts and control legend follow. A blank
 * line always ends it. Each part is switched on by its own option, and all figures are read from
 * ComputationResults.
 */
#include "report/statistical_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/prompts.h"
#include "core/text_helpers.h"
#include "model/session.h"
#include "report/page_layout.h"

namespace tandrel {

namespace {

// LeftField pads to its width or keeps a longer text whole. So "Mean =" starts at column 40 and
// "Std. Deviation =" at StatColumn, or later when the text before them runs longer.
std::string StatisticsLine(const ComputationResults& r, const char* label, double count,
                           double mean, double deviation, uint8_t decimals) {
    char shots[48];
    std::snprintf(shots, sizeof shots, "%.0f", count);
    std::string text = LeftField(std::string(label) + shots + " shots):       ", 39);
    text += "Mean = " + FormatValue(mean, decimals, true) + "      ";
    text = LeftField(text, static_cast<size_t>(std::max(0, r.StatColumn - 1)));
    return text + "Std. Deviation = " + FormatValue(deviation, decimals, true);
}

void AppendOverallStatistics(const ComputationResults& r, const SessionOptions& o,
                             ReportPages& pages, Prompts& prompts) {
    // Neither axis has two closures, so there is no statistics block at all; the caller still adds
    // the over-limit counts and the closing line.
    if (r.HorClosureCount < 2 && r.VerClosureCount < 2) {
        prompts.ShowMessage(kWarningTitle,
                            "A Statistical Analysis (Standard Deviation)\r\nRequires At Least Two "
                            "Multiple-Shot Points.",
                            MessageIcon::Warning);
        return;
    }
    if (!o.Detailed) pages.Text() += "\r\n";
    // Photo reports start the new page one line sooner, so the heading and its lines are not left
    // at a page's foot.
    const int32_t limit = o.Photo ? kPageLineLimit - 1 : kPageLineLimit;
    if (pages.LineCount() > limit) pages.NewPage(false);
    pages.AppendLine(std::string("       Statistical Summary Of Closure Errors ") +
                     (o.RptMaxSp ? "(NOT Max Splits) " : "") + "For All Shots:");
    // Each axis needs at least two closures, because the deviation divides by count minus one.
    if (r.HorClosureCount > 1) {
        const double mean = r.HorClosureSum / r.HorClosureCount;
        // Sample deviation: with 3 closures summing to 0.6 and HorSquareSum 0.08, the mean is 0.2
        // and the deviation is sqrt(0.08 / 2) = 0.2.
        const double sd = std::sqrt(r.HorSquareSum / (r.HorClosureCount - 1));
        pages.AppendLine(StatisticsLine(r, "           Horizontal (", r.HorClosureCount, mean, sd,
                                        r.HorReportDecimals));
    }
    if (r.VerClosureCount > 1) {
        const double mean = r.VerClosureSum / r.VerClosureCount;
        const double sd = std::sqrt(r.VerSquareSum / (r.VerClosureCount - 1));
        pages.AppendLine(StatisticsLine(r, "           Vertical   (", r.VerClosureCount, mean, sd,
                                        r.VerReportDecimals));
    }
}

// Whether a line of the listing carries the "@" of a control coordinate: a detailed report of
// control mode that lists a point with control. A brief report's lines carry none.
bool ListsAFixedControl(const ComputationResults& results, const SessionOptions& o) {
    if (o.AnalysisMode != AnalysisMode::FieldVsControl || !o.Detailed) return false;
    return std::any_of(results.ComputedOrder.begin(), results.ComputedOrder.end(),
                       [&](int32_t i) { return !FiguresOf(results, i).controlMissing; });
}

void AppendOverLimitCounts(const ComputationResults& results, const SessionOptions& o,
                           ReportPages& pages) {
    std::string h = " ";
    h += std::to_string(results.HorOverLimitCount);
    std::string v = " ";
    v += std::to_string(results.VerOverLimitCount);
    // The blanks share 15 columns with both counts so the line keeps one width. Counts 3 and 7
    // give " 3" and " 7", so t = 11, a = 5 and r = 6. Photo lines put r before "Horizontal", user
    // lines put a there.
    const int t = std::max(0, 15 - static_cast<int>(h.size() + v.size()));
    const std::string a(static_cast<size_t>(t / 2), ' ');
    const std::string r(static_cast<size_t>(t - t / 2), ' ');
    const bool splits = o.RptMaxSp;
    std::string line;
    if (o.Photo) {
        line = std::string(splits ? "       * Maximum Splits Over Photo Limits:"
                                  : "       * Mean Point Errors Over Photo Max:") +
               r + "Horizontal =" + h + a + "Vertical =" + v;
    } else {
        line = std::string(splits ? "       * Maximum Splits Over User Limits: "
                                  : "       * Mean Point Errors Over User Max: ") +
               a + "Horizontal =" + h + r + "Vertical =" + v;
    }
    pages.AppendLine(line);
    // The legend appears only when some listed line can carry an "@".
    if (ListsAFixedControl(results, o))
        pages.AppendLine("       @ Indicates A Point With Fixed Control Coordinates");
}

}  // namespace

void AppendStatisticalSummary(const ComputationResults& results, const SessionOptions& options,
                              ReportPages& pages, Prompts& prompts) {
    if (options.IncStats) AppendOverallStatistics(results, options, pages, prompts);
    if (options.IncLimit) AppendOverLimitCounts(results, options, pages);
    // Added even when both options are off, so every report ends with this line.
    pages.Text() += "\r\n";
}

}  // namespace tandrel
