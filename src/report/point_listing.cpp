#include "report/point_listing.h"

#include <algorithm>

#include "analysis/point_analysis.h"
#include "core/text_helpers.h"
#include "model/session.h"
#include "report/page_layout.h"

namespace tandrel {

namespace {

const std::string kCrLf = "\r\n";

std::string Value(const Session& s, double v, bool horizontal) {
    return FormatValue(v, horizontal ? s.HorReportDecimals : s.VerReportDecimals, false);
}

std::string NumberAndDescription(const PointRecord& p, std::string_view description) {
    return LeftAlign("       " + p.PointNumber, 18) + LeftAlign(std::string(description), 25);
}

std::string ReferenceLine(const Session& s, const PointReference& r) {
    const bool control = s.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    const std::string label = control ? "      @           Fixed Control Coordinate "
                                      : "                  Mean Computed Coordinate ";
    return PadLine(label + RightField(FormatValue(r.X, s.HorDecimalsInUse, true), 13) +
                   RightField(FormatValue(r.Y, s.HorDecimalsInUse, true), 13) +
                   RightField(FormatValue(r.Z, s.VerDecimalsInUse, true), 10));
}

std::string SplitLine(const Session& s, const PointFigures& f) {
    std::string line;
    if (f.hasHorSplit) {
        std::string head = "       Max Split  (Horiz Distance = " + Value(s, f.horSplit, true);
        if (f.horSplitMark == '*') head += '*';
        head += ")  ";
        line = LeftField(head, 44) + RightField(Value(s, f.deltaX, true), 12) +
               RightField(Value(s, f.deltaY, true), 13);
    } else {
        line = LeftField("       Max Split", 69);
    }
    if (f.hasVerSplit) line += RightField(Value(s, f.verSplit, false), 10) + f.verSplitMark;
    return PadLine(line);
}

std::string ClosureLine(const Session& s, const PointFigures& f) {
    std::string line = "                  Mean Closure Error:   ";
    line += f.horClosures > 0
                ? RightField(" Horizontal = " + Value(s, f.meanHor, true) + f.horClosureMark, 20)
                : std::string(20, ' ');
    if (f.verClosures > 0)
        line += RightField("   Vertical = " + Value(s, f.meanVer, false), 19) + f.verClosureMark;
    return PadLine(line);
}

std::string DeviationLine(const Session& s, const PointFigures& f) {
    std::string line = "                  Standard Deviation:   ";
    line += f.horClosures > 1 ? RightField(" Horizontal = " + Value(s, f.sdHor, true) + " ", 20)
                              : std::string(20, ' ');
    if (f.verClosures > 1) line += RightField("   Vertical = " + Value(s, f.sdVer, false), 19);
    return PadLine(line);
}

std::string BriefLine(const Session& s, int32_t index, const PointFigures& f) {
    std::string line = NumberAndDescription(s.Store[index], s.Store.DescriptionOfPoint(index));
    const bool splits = s.Options.RptMaxSp;
    const bool hasHor = splits ? f.hasHorSplit : f.horClosures > 0;
    const bool hasVer = splits ? f.hasVerSplit : f.verClosures > 0;
    if (hasHor)
        line += RightField(Value(s, splits ? f.horSplit : f.meanHor, true), 9) +
                (splits ? f.horSplitMark : f.horClosureMark);
    else
        line += std::string(10, ' ');
    if (hasVer)
        line += RightField(Value(s, splits ? f.verSplit : f.meanVer, false), 8) +
                (splits ? f.verSplitMark : f.verClosureMark);
    return PadLine(line);
}

// The only shot of a point: a field shot with its own description, or the control coordinate with
// the point's.
void ListSingleStub(Session& s, int32_t index, const PointFigures& f) {
    if (!s.Options.Detailed) return;
    if (s.PageLineCount > kPageLineLimit) NewReportPage(s, true);
    const PointRecord& p = s.Store[index];
    std::string_view description = s.Store.DescriptionOfPoint(index);
    s.Store.ForEachShotInUse(
        index, [&](const StoredShot& shot) { description = s.Store.DescriptionOf(shot); });
    s.ReportText += kCrLf;
    const size_t start = s.ReportText.size();
    AppendShotLine(s.ReportText, s, p, description, f.reference);
    s.ReportText[start + 6] = p.HasControl() ? '@' : ' ';
    s.PageLineCount += 2;
}

void ListMultiShot(Session& s, int32_t index, const PointFigures& f) {
    if (s.PageLineCount > kPageLineLimit - f.shots) NewReportPage(s, true);
    s.ReportText += kCrLf;
    if (!s.Options.Detailed) {
        s.ReportText += BriefLine(s, index, f);
        s.PageLineCount += 1;
        return;
    }
    s.Store.ForEachShotInUse(
        index, [&](const StoredShot& shot) { AppendShotLine(s.ReportText, s, shot); });
    int32_t lines = f.shots + 3;
    if (f.controlMissing) {
        s.ReportText +=
            PadLine("                  (No Fixed Control Coordinate Found For This Point)") +
            kCrLf + kCrLf;
        lines += 2;
    }
    s.ReportText += ReferenceLine(s, f.reference) + kCrLf;
    if (s.Options.RptMaxSp) {
        s.ReportText += SplitLine(s, f) + kCrLf;
        lines += 1;
    }
    s.ReportText += ClosureLine(s, f) + kCrLf;
    if (s.Options.IncPStat && f.sdHor + f.sdVer > 0) {
        s.ReportText += DeviationLine(s, f) + kCrLf;
        lines += 1;
    }
    s.PageLineCount += lines;
}

}  // namespace

void AppendShotLine(std::string& out, const Session& session, const PointRecord& point,
                    std::string_view description, const PointReference& at) {
    const size_t start = out.size();
    // NumberAndDescription, written in place.
    out.append(7, ' ');
    AppendLeftAlign(out, point.PointNumber, 11);
    AppendLeftAlign(out, description, 25);
    ValueBuffer value;
    AppendRightField(out, FormatValueInto(value, at.X, session.HorDecimalsInUse, true), 13);
    AppendRightField(out, FormatValueInto(value, at.Y, session.HorDecimalsInUse, true), 13);
    AppendRightField(out, FormatValueInto(value, at.Z, session.VerDecimalsInUse, true), 10);
    PadLineFrom(out, start);
    out += kCrLf;
}

void AppendShotLine(std::string& out, const Session& session, const StoredShot& shot) {
    AppendShotLine(out, session, session.Store[shot.Point], session.Store.DescriptionOf(shot),
                   {shot.X, shot.Y, shot.Z});
}

std::string FormatShotLine(const Session& session, const StoredShot& shot) {
    std::string line;
    AppendShotLine(line, session, shot);
    return line;
}

void AppendPointListing(Session& session, int32_t index, const PointFigures& figures) {
    if (figures.singleStub)
        ListSingleStub(session, index, figures);
    else
        ListMultiShot(session, index, figures);
}

void AnalyzePoints(Session& session) {
    session.HorReportDecimals = std::max<uint8_t>(session.HorDecimalsInUse, 3);
    session.VerReportDecimals = std::max<uint8_t>(session.VerDecimalsInUse, 3);
    session.StatColumn = 61 - std::max(session.HorReportDecimals, session.VerReportDecimals);
    const double points = session.Store.PointCount();
    session.Figures.assign(static_cast<size_t>(session.Store.PointCount()) + 1, PointFigures{});
    int32_t done = 0;
    for (const int32_t i : session.ComputedOrder) {
        const PointFigures figures = AnalyzePoint(session, i);
        session.Figures[static_cast<size_t>(i)] = figures;
        AppendPointListing(session, i, figures);
        if (session.Progress && (++done & 0x1fff) == 0) session.Progress(done / points);
    }
}

}  // namespace tandrel
