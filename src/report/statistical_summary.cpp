#include "report/statistical_summary.h"

#include <cmath>
#include <cstdio>

#include "core/prompts.h"
#include "core/text_helpers.h"
#include "model/session.h"
#include "report/page_layout.h"

namespace tandrel {

namespace {

struct SquareSums {
    double hor = 0;
    double ver = 0;
};

// Squared deviations of every field shot from its point's reference; against control only the
// points with control take part.
SquareSums SumSquares(const Session& session) {
    const bool control = session.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    SquareSums sums;
    for (const int32_t i : session.Last.ComputedOrder) {
        const PointRecord& p = session.Store[i];
        const PointReference& r = ReferenceOf(session, i);
        const bool hor = p.HasControlHor() || !control;
        const bool ver = p.HasControlVer() || !control;
        session.Store.ForEachShotInUse(i, [&](const StoredShot& shot) {
            const ShotParts has = shot.Has();
            if (hor && has.horizontal) {
                const double dx = r.X - shot.X;
                const double dy = r.Y - shot.Y;
                sums.hor += dx * dx + dy * dy;
            }
            if (ver && has.elevation) {
                const double dz = r.Z - shot.Z;
                sums.ver += dz * dz;
            }
        });
    }
    return sums;
}

std::string StatisticsLine(const Session& s, const char* label, double count, double mean,
                           double deviation, uint8_t decimals) {
    char shots[48];
    std::snprintf(shots, sizeof shots, "%.0f", count);
    std::string text = LeftField(std::string(label) + shots + " shots):       ", 39);
    text += "Mean = " + FormatValue(mean, decimals, true) + "      ";
    text = LeftField(text, static_cast<size_t>(std::max(0, s.Last.StatColumn - 1)));
    return text + "Std. Deviation = " + FormatValue(deviation, decimals, true);
}

void AppendOverallStatistics(const Session& s, ReportPages& pages, Prompts& prompts) {
    if (s.Last.HorClosureCount < 2 && s.Last.VerClosureCount < 2) {
        prompts.ShowMessage(kWarningTitle,
                            "A Statistical Analysis (Standard Deviation)\r\nRequires At Least Two "
                            "Multiple-Shot Points.",
                            MessageIcon::Warning);
        return;
    }
    if (!s.Options.Detailed) pages.Text() += "\r\n";
    const int32_t limit = s.Options.Photo ? kPageLineLimit - 1 : kPageLineLimit;
    if (pages.LineCount() > limit) pages.NewPage(false);
    pages.AppendLine(std::string("       Statistical Summary Of Closure Errors ") +
                     (s.Options.RptMaxSp ? "(NOT Max Splits) " : "") + "For All Shots:");

    const SquareSums sums = SumSquares(s);
    if (s.Last.HorClosureCount > 1) {
        const double mean = s.Last.HorClosureSum / s.Last.HorClosureCount;
        const double sd = std::sqrt(sums.hor / (s.Last.HorClosureCount - 1));
        pages.AppendLine(StatisticsLine(s, "           Horizontal (", s.Last.HorClosureCount, mean,
                                        sd, s.Last.HorReportDecimals));
    }
    if (s.Last.VerClosureCount > 1) {
        const double mean = s.Last.VerClosureSum / s.Last.VerClosureCount;
        const double sd = std::sqrt(sums.ver / (s.Last.VerClosureCount - 1));
        pages.AppendLine(StatisticsLine(s, "           Vertical   (", s.Last.VerClosureCount, mean,
                                        sd, s.Last.VerReportDecimals));
    }
}

void AppendOverLimitCounts(const Session& s, ReportPages& pages) {
    std::string h = " ";
    h += std::to_string(s.Last.HorOverLimitCount);
    std::string v = " ";
    v += std::to_string(s.Last.VerOverLimitCount);
    const int t = std::max(0, 15 - static_cast<int>(h.size() + v.size()));
    const std::string a(static_cast<size_t>(t / 2), ' ');
    const std::string r(static_cast<size_t>(t - t / 2), ' ');
    const bool splits = s.Options.RptMaxSp;
    std::string line;
    if (s.Options.Photo) {
        line = std::string(splits ? "       * Maximum Splits Over Photo Limits:"
                                  : "       * Mean Point Errors Over Photo Max:") +
               r + "Horizontal =" + h + a + "Vertical =" + v;
    } else {
        line = std::string(splits ? "       * Maximum Splits Over User Limits: "
                                  : "       * Mean Point Errors Over User Max: ") +
               a + "Horizontal =" + h + r + "Vertical =" + v;
    }
    pages.AppendLine(line);
    if (s.Options.AnalysisMode == AnalysisMode::FieldVsControl)
        pages.AppendLine("       @ Indicates A Point With Fixed Control Coordinates");
}

}  // namespace

void AppendStatisticalSummary(const Session& session, ReportPages& pages, Prompts& prompts) {
    if (session.Options.IncStats) AppendOverallStatistics(session, pages, prompts);
    if (session.Options.IncLimit) AppendOverLimitCounts(session, pages);
    pages.Text() += "\r\n";
}

}  // namespace tandrel
