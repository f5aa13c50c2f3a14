#include "report/point_listing.h"

#include <atomic>
#include <chrono>
#include <future>
#include <span>
#include <system_error>
#include <vector>

#include "core/text_helpers.h"
#include "model/session.h"
#include "report/page_layout.h"

namespace tandrel {

namespace {

const std::string kCrLf = "\r\n";

std::string Value(const Session& s, double v, bool horizontal) {
    return FormatValue(v, horizontal ? s.HorReportDecimals : s.VerReportDecimals, false);
}

std::string NumberAndDescription(const PointRecord& p, const std::string& description) {
    return LeftAlign("       " + p.PointNumber, 18) + LeftAlign(description, 25);
}

std::string ReferenceLine(const Session& s, const PointRecord& p) {
    const bool control = s.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    const std::string label = control ? "      @           Fixed Control Coordinate "
                                      : "                  Mean Computed Coordinate ";
    return PadLine(label + RightField(FormatValue(p.XValues[0], s.HorDecimalsInUse, true), 13) +
                   RightField(FormatValue(p.YValues[0], s.HorDecimalsInUse, true), 13) +
                   RightField(FormatValue(p.ZValues[0], s.VerDecimalsInUse, true), 10));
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

std::string BriefLine(const Session& s, const PointRecord& p, const PointFigures& f) {
    std::string line = NumberAndDescription(p, p.Descriptions[0]);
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

// The single-stub line: the point's one shot, "@" in column 7 when that shot is its control.
int32_t AppendSingleStub(std::string& out, const Session& s, int32_t index) {
    const PointRecord& p = s.Store[index];
    out += kCrLf;
    const size_t start = out.size();
    AppendShotLine(out, s, index, p.ShotCount);
    out[start + 6] = p.HasControl() ? '@' : ' ';
    return 2;
}

int32_t AppendMultiShot(std::string& out, const Session& s, int32_t index, const PointFigures& f) {
    const PointRecord& p = s.Store[index];
    out += kCrLf;
    if (!s.Options.Detailed) {
        out += BriefLine(s, p, f);
        return 1;
    }
    for (int32_t i = 1; i <= p.ShotCount; ++i) AppendShotLine(out, s, index, i);
    int32_t lines = p.ShotCount + 3;
    if (f.controlMissing) {
        out += PadLine("                  (No Fixed Control Coordinate Found For This Point)") +
               kCrLf + kCrLf;
        lines += 2;
    }
    out += ReferenceLine(s, p) + kCrLf;
    if (s.Options.RptMaxSp) {
        out += SplitLine(s, f) + kCrLf;
        lines += 1;
    }
    out += ClosureLine(s, f) + kCrLf;
    if (s.Options.IncPStat && f.sdHor + f.sdVer > 0) {
        out += DeviationLine(s, f) + kCrLf;
        lines += 1;
    }
    return lines;
}

// Where a point's block goes on the pages. The test is made before the block is written, with
// its shot count, not its line count: a block of more lines than a page still starts only one.
struct BlockFit {
    bool listed = false;     // a brief report lists no single stub
    int32_t breakAbove = 0;  // a new page first when the page holds more lines than this
};

BlockFit FitOf(const Session& s, int32_t index, const PointFigures& f) {
    if (f.singleStub) return {s.Options.Detailed, kPageLineLimit};
    return {true, kPageLineLimit - s.Store[index].ShotCount};
}

// Writes one block, without a thought for the page, and gives its line count.
int32_t AppendBlock(std::string& out, const Session& s, int32_t index, const PointFigures& f) {
    return f.singleStub ? AppendSingleStub(out, s, index) : AppendMultiShot(out, s, index, f);
}

const PointFigures& FiguresOf(const Session& s, int32_t index) {
    return s.Figures[static_cast<size_t>(index)];
}

// How far the listing is, told to Session::Progress from the thread that writes the pages
// (the window's): the analysis has had the first half.
class ListingProgress {
  public:
    ListingProgress(const Session& s, size_t points)
        : s_(s), points_(static_cast<double>(points)) {}
    // Called for every point this thread lists.
    void Step() {
        if ((++mine_ & 0x1fff) == 0) Tell();
    }
    void Tell() const {
        if (s_.Progress)
            s_.Progress(0.5 + 0.5 * (mine_ + others_.load(std::memory_order_relaxed)) / points_);
    }
    // What the other thread has listed, added by that thread now and then.
    std::atomic<int64_t>& Others() { return others_; }

  private:
    const Session& s_;
    double points_;
    int64_t mine_ = 0;
    std::atomic<int64_t> others_{0};
};

void ListOnThePages(const Session& s, ReportPages& pages, std::span<const int32_t> points,
                    ListingProgress& progress) {
    for (const int32_t index : points) {
        const PointFigures& f = FiguresOf(s, index);
        const BlockFit fit = FitOf(s, index, f);
        if (fit.listed) {
            if (pages.LineCount() > fit.breakAbove) pages.NewPage(true);
            pages.AddLines(AppendBlock(pages.Text(), s, index, f));
        }
        progress.Step();
    }
}

// Blocks formatted apart from the pages, one after the other in `text`.
struct FormattedBlocks {
    struct Block {
        size_t end = 0;  // in text
        int32_t breakAbove = 0;
        int32_t lines = 0;
    };
    std::string text;
    std::vector<Block> blocks;
};

FormattedBlocks FormatApart(const Session& s, std::span<const int32_t> points, size_t bytes,
                            std::atomic<int64_t>& done) {
    FormattedBlocks out;
    out.text.reserve(bytes);
    out.blocks.reserve(points.size());
    int64_t counted = 0;
    for (const int32_t index : points) {
        const PointFigures& f = FiguresOf(s, index);
        const BlockFit fit = FitOf(s, index, f);
        if (fit.listed) {
            const int32_t lines = AppendBlock(out.text, s, index, f);
            out.blocks.push_back({out.text.size(), fit.breakAbove, lines});
        }
        if ((++counted & 0x1fff) == 0) done.fetch_add(0x2000, std::memory_order_relaxed);
    }
    return out;
}

// Puts formatted blocks on the pages, with the same page test as ListOnThePages.
void JoinOnThePages(ReportPages& pages, const FormattedBlocks& formatted) {
    size_t start = 0;
    for (const FormattedBlocks::Block& block : formatted.blocks) {
        if (pages.LineCount() > block.breakAbove) pages.NewPage(true);
        pages.Text().append(formatted.text, start, block.end - start);
        pages.AddLines(block.lines);
        start = block.end;
    }
}

// Bytes of a point's block, near enough to reserve room for a part of the listing.
size_t BlockBytes(const Session& s, int32_t index) {
    const size_t lines = s.Options.Detailed ? static_cast<size_t>(s.Store[index].ShotCount) + 7 : 1;
    return lines * 82;
}

}  // namespace

void AppendShotLine(std::string& out, const Session& session, int32_t pointIndex,
                    int32_t shotIndex) {
    const PointRecord& p = session.Store[pointIndex];
    const auto i = static_cast<size_t>(shotIndex);
    const size_t start = out.size();
    // NumberAndDescription, written in place.
    out.append(7, ' ');
    AppendLeftAlign(out, p.PointNumber, 11);
    AppendLeftAlign(out, p.Descriptions[i], 25);
    ValueBuffer value;
    AppendRightField(out, FormatValueInto(value, p.XValues[i], session.HorDecimalsInUse, true), 13);
    AppendRightField(out, FormatValueInto(value, p.YValues[i], session.HorDecimalsInUse, true), 13);
    AppendRightField(out, FormatValueInto(value, p.ZValues[i], session.VerDecimalsInUse, true), 10);
    PadLineFrom(out, start);
    out += kCrLf;
}

std::string FormatShotLine(const Session& session, int32_t pointIndex, int32_t shotIndex) {
    std::string line;
    AppendShotLine(line, session, pointIndex, shotIndex);
    return line;
}

void AppendPointListings(const Session& session, ReportPages& pages, int32_t twoThreadsFrom) {
    std::vector<int32_t> points;
    points.reserve(static_cast<size_t>(session.Store.PointCount()));
    for (int32_t i = session.Store.Head().NextIndex; i != 0; i = session.Store[i].NextIndex)
        points.push_back(i);
    ListingProgress progress(session, points.size());
    if (points.empty() || static_cast<int64_t>(points.size()) < twoThreadsFrom) {
        ListOnThePages(session, pages, points, progress);
        return;
    }

    // Two parts of about the same bytes: this thread writes the first on the pages while the
    // other formats the second apart, which is then joined on the pages.
    size_t total = 0;
    for (const int32_t index : points) total += BlockBytes(session, index);
    size_t split = 0;
    size_t headBytes = 0;
    while (split < points.size() && headBytes < total / 2)
        headBytes += BlockBytes(session, points[split++]);
    const std::span<const int32_t> head(points.data(), split);
    const std::span<const int32_t> tail(points.data() + split, points.size() - split);

    std::future<FormattedBlocks> second;
    try {
        second = std::async(std::launch::async, FormatApart, std::cref(session), tail,
                            (total - headBytes) * 21 / 20, std::ref(progress.Others()));
    } catch (const std::system_error&) {
        // No second thread to be had: the whole listing on this one.
        ListOnThePages(session, pages, points, progress);
        return;
    }
    ListOnThePages(session, pages, head, progress);
    while (second.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        progress.Tell();
    JoinOnThePages(pages, second.get());
}

}  // namespace tandrel
