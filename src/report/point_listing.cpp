#include "report/point_listing.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <future>
#include <span>
#include <system_error>
#include <vector>

#include "core/text_helpers.h"
#include "model/computation_results.h"
#include "model/session.h"
#include "report/page_layout.h"

namespace tandrel {

namespace {

const std::string kCrLf = "\r\n";

std::string Value(const ListingSources& s, double v, bool horizontal) {
    return FormatValue(v, horizontal ? s.Results.HorReportDecimals : s.Results.VerReportDecimals,
                       false);
}

// The point number from column 8 and the description from column 19, written at the end of `out`.
void AppendNumberAndDescription(std::string& out, const PointRecord& p,
                                std::string_view description) {
    out.append(7, ' ');
    AppendLeftAlign(out, p.PointNumber, 11);
    AppendLeftAlign(out, description, 25);
}

// An 80-column line and its CR LF, blank but for what is put in it.
struct LineOfBlanks {
    char bytes[82];
    LineOfBlanks() {
        std::memset(bytes, ' ', 80);
        bytes[80] = '\r';
        bytes[81] = '\n';
    }
};

// A line whose first 43 columns the caller has filled, then a point's three coordinates
// right-aligned in 13, 13 and 10 columns (zero left blank): a shot line, a reference line, written
// at once. False, with nothing written, when a value does not fit its column or takes the free
// format: such a line is written field by field, where a wide number moves the rest of the line.
bool AppendCoordinatesAtOnce(std::string& out, const ListingSources& session, LineOfBlanks& line,
                             const PointReference& at) {
    if (session.HorDecimals > 9 || session.VerDecimals > 9) return false;
    // Right-aligned to the column before `end`.
    const auto field = [&line](double value, int decimals, size_t end, size_t width) {
        if (value == 0) return true;
        char digits[32];
        std::memset(digits, ' ', sizeof digits);
        char* const digitsEnd = digits + sizeof digits;
        const char* const begin = FixedBackward(digitsEnd, value, decimals);
        if (!begin || static_cast<size_t>(digitsEnd - begin) > width) return false;
        std::memcpy(line.bytes + end - width, digitsEnd - width, width);
        return true;
    };
    if (!field(at.X, session.HorDecimals, 56, 13) || !field(at.Y, session.HorDecimals, 69, 13) ||
        !field(at.Z, session.VerDecimals, 79, 10))
        return false;
    out.append(line.bytes, sizeof line.bytes);
    return true;
}

// `label`, a value and `after`, right-aligned together in `width` columns as RightField does.
void AppendLabelledValue(std::string& out, std::string_view label, double value, uint8_t decimals,
                         std::string_view after, size_t width) {
    ValueBuffer buffer;
    const std::string_view number = FormatValueInto(buffer, value, decimals, false);
    char text[sizeof buffer.bytes + 32];
    size_t size = label.copy(text, label.size());
    size += number.copy(text + size, number.size());
    size += after.copy(text + size, after.size());
    AppendRightField(out, std::string_view(text, size), width);
}

// A point's reference: its control coordinate, marked "@", or the mean of its field shots, which
// is never called a control coordinate (control mode, a point with no control).
const char* ReferenceLabel(bool fixedControl) {
    return fixedControl ? "      @           Fixed Control Coordinate "
                        : "                  Mean Computed Coordinate ";
}

std::string ReferenceLine(const ListingSources& s, const PointReference& r, bool fixedControl) {
    const std::string label = ReferenceLabel(fixedControl);
    return PadLine(label + RightField(FormatValue(r.X, s.HorDecimals, true), 13) +
                   RightField(FormatValue(r.Y, s.HorDecimals, true), 13) +
                   RightField(FormatValue(r.Z, s.VerDecimals, true), 10));
}

std::string SplitLine(const ListingSources& s, const PointFigures& f) {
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

void AppendReferenceLine(std::string& out, const ListingSources& s, const PointFigures& f) {
    const bool fixedControl =
        s.Options.AnalysisMode == AnalysisMode::FieldVsControl && !f.controlMissing;
    LineOfBlanks line;
    std::memcpy(line.bytes, ReferenceLabel(fixedControl), 43);
    if (!AppendCoordinatesAtOnce(out, s, line, f.reference))
        out += ReferenceLine(s, f.reference, fixedControl) + kCrLf;
}

void AppendClosureLine(std::string& out, const ListingSources& s, const PointFigures& f) {
    const size_t start = out.size();
    out += "                  Mean Closure Error:   ";
    if (f.horClosures > 0)
        AppendLabelledValue(out, " Horizontal = ", f.meanHor, s.Results.HorReportDecimals,
                            std::string_view(&f.horClosureMark, 1), 20);
    else
        out.append(20, ' ');
    if (f.verClosures > 0) {
        AppendLabelledValue(out, "   Vertical = ", f.meanVer, s.Results.VerReportDecimals, "", 19);
        out += f.verClosureMark;
    }
    PadLineFrom(out, start);
    out += kCrLf;
}

void AppendDeviationLine(std::string& out, const ListingSources& s, const PointFigures& f) {
    const size_t start = out.size();
    out += "                  Standard Deviation:   ";
    if (f.horClosures > 1)
        AppendLabelledValue(out, " Horizontal = ", f.sdHor, s.Results.HorReportDecimals, " ", 20);
    else
        out.append(20, ' ');
    if (f.verClosures > 1)
        AppendLabelledValue(out, "   Vertical = ", f.sdVer, s.Results.VerReportDecimals, "", 19);
    PadLineFrom(out, start);
    out += kCrLf;
}

// A brief report's one line a point, written at the end of `out`.
void AppendBriefLine(std::string& out, const ListingSources& s, int32_t index,
                     const PointFigures& f) {
    const size_t start = out.size();
    AppendNumberAndDescription(out, s.Store[index], s.Store.DescriptionOfPoint(index));
    const bool splits = s.Options.RptMaxSp;
    const bool hasHor = splits ? f.hasHorSplit : f.horClosures > 0;
    const bool hasVer = splits ? f.hasVerSplit : f.verClosures > 0;
    // A figure right-aligned in its field, its mark after it.
    const auto figure = [&out](double v, auto decimals, size_t width, char mark) {
        ValueBuffer value;
        AppendRightField(out, FormatValueInto(value, v, decimals, false), width);
        out += mark;
    };
    if (hasHor)
        figure(splits ? f.horSplit : f.meanHor, s.Results.HorReportDecimals, 9,
               splits ? f.horSplitMark : f.horClosureMark);
    else
        out.append(10, ' ');
    if (hasVer)
        figure(splits ? f.verSplit : f.meanVer, s.Results.VerReportDecimals, 8,
               splits ? f.verSplitMark : f.verClosureMark);
    PadLineFrom(out, start);
}

// The only shot of a point: a field shot with its own description, or the control coordinate with
// the point's, "@" in column 7 when it is the control.
void AppendSingleStub(std::string& out, const ListingSources& s, int32_t index,
                      const PointFigures& f) {
    const PointRecord& p = s.Store[index];
    std::string_view description = s.Store.DescriptionOfPoint(index);
    s.Store.ForEachShotInUse(
        index, [&](const StoredShot& shot) { description = s.Store.DescriptionOf(shot); });
    out += kCrLf;
    const size_t start = out.size();
    AppendShotLine(out, s, p, description, f.reference);
    out[start + 6] = p.HasControl() ? '@' : ' ';
}

void AppendMultiShot(std::string& out, const ListingSources& s, int32_t index,
                     const PointFigures& f) {
    out += kCrLf;
    if (!s.Options.Detailed) {
        AppendBriefLine(out, s, index, f);
        return;
    }
    s.Store.ForEachShotInUse(index, [&](const StoredShot& shot) { AppendShotLine(out, s, shot); });
    if (f.controlMissing)
        out += PadLine("                  (No Fixed Control Coordinate Found For This Point)") +
               kCrLf + kCrLf;
    AppendReferenceLine(out, s, f);
    if (s.Options.RptMaxSp) out += SplitLine(s, f) + kCrLf;
    AppendClosureLine(out, s, f);
    if (s.Options.IncPStat && f.sdHor + f.sdVer > 0) AppendDeviationLine(out, s, f);
}

// Where a point's block goes on the pages. The test is made before the block is written and
// counts its shots, not its lines, so a block may run past the end of its page.
struct BlockFit {
    bool listed = false;     // a brief report lists no single stub
    int32_t breakAbove = 0;  // a new page first when the page holds more lines than this
};

BlockFit FitOf(const ListingSources& s, const PointFigures& f) {
    if (f.singleStub) return {s.Options.Detailed, kPageLineLimit};
    return {true, kPageLineLimit - f.shots};
}

// The lines a point's block counts on its page and the bytes it takes, as AppendSingleStub and
// AppendMultiShot write them: a brief report lists no single stub and a line for any other point;
// a detailed block opens with a blank line (a line end) and goes on in 80 columns.
struct BlockSize {
    int32_t lines = 0;
    size_t bytes = 0;
};

BlockSize SizeOf(const ListingSources& s, const PointFigures& f) {
    if (!s.Options.Detailed) return f.singleStub ? BlockSize{} : BlockSize{1, 82};
    const int32_t lines = f.singleStub ? 2
                                       : f.shots + 3 + (f.controlMissing ? 2 : 0) +
                                             (s.Options.RptMaxSp ? 1 : 0) +
                                             (s.Options.IncPStat && f.sdHor + f.sdVer > 0 ? 1 : 0);
    return {lines, static_cast<size_t>(lines - 1) * 82 + 2};
}

// Writes one block, without a thought for the page, and gives its line count.
int32_t AppendBlock(std::string& out, const ListingSources& s, int32_t index,
                    const PointFigures& f) {
    if (f.singleStub)
        AppendSingleStub(out, s, index, f);
    else
        AppendMultiShot(out, s, index, f);
    return SizeOf(s, f).lines;
}

// Starts fetching what listing points[at] and the points after it will read.
void FetchAhead(const ListingSources& s, std::span<const int32_t> points, size_t at) {
    s.Store.FetchAhead(points, at, s.Options.Detailed);
    s.Store.FetchPointsAhead(points, at);
    FetchFiguresAhead(s.Results, points, at);
}

void ListOnThePages(const ListingSources& s, ReportPages& pages, std::span<const int32_t> points) {
    for (size_t at = 0; at < points.size(); ++at) {
        FetchAhead(s, points, at);
        const int32_t index = points[at];
        const PointFigures& f = FiguresOf(s.Results, index);
        const BlockFit fit = FitOf(s, f);
        if (!fit.listed) continue;
        if (pages.LineCount() > fit.breakAbove) pages.NewPage(true);
        pages.AddLines(AppendBlock(pages.Text(), s, index, f));
    }
}

// Bytes of a point's block, near enough to share the work and reserve room.
size_t BlockBytes(const ListingSources& s, int32_t index) {
    return SizeOf(s, FiguresOf(s.Results, index)).bytes;
}

// A run of consecutive points of the listing. Either thread may take it; the pages get it in
// list order. Taken by the thread that writes the pages when every run before it is on them,
// it is written there directly; otherwise it is formatted apart and joined later.
struct ListingRun {
    std::span<const int32_t> points;
    size_t bytes = 0;
    struct Block {
        size_t end = 0;  // in text
        int32_t breakAbove = 0;
        int32_t lines = 0;
    };
    std::string text;
    std::vector<Block> blocks;
    std::exception_ptr failure;
    std::atomic<bool> formatted{false};
};

void FormatApart(const ListingSources& s, ListingRun& run) {
    try {
        run.text.reserve(run.bytes * 21 / 20);
        run.blocks.reserve(run.points.size());
        for (size_t at = 0; at < run.points.size(); ++at) {
            FetchAhead(s, run.points, at);
            const int32_t index = run.points[at];
            const PointFigures& f = FiguresOf(s.Results, index);
            const BlockFit fit = FitOf(s, f);
            if (!fit.listed) continue;
            const int32_t lines = AppendBlock(run.text, s, index, f);
            run.blocks.push_back({run.text.size(), fit.breakAbove, lines});
        }
    } catch (...) {
        run.failure = std::current_exception();
    }
    run.formatted.store(true, std::memory_order_release);
    run.formatted.notify_one();
}

// Puts a run formatted apart on the pages, with the same page test as ListOnThePages, and lets
// go of its text.
void JoinOnThePages(ReportPages& pages, ListingRun& run) {
    run.formatted.wait(false, std::memory_order_acquire);
    if (run.failure) std::rethrow_exception(run.failure);
    size_t start = 0;
    for (const ListingRun::Block& block : run.blocks) {
        if (pages.LineCount() > block.breakAbove) pages.NewPage(true);
        pages.Text().append(run.text, start, block.end - start);
        pages.AddLines(block.lines);
        start = block.end;
    }
    std::string().swap(run.text);
    std::vector<ListingRun::Block>().swap(run.blocks);
}

// Runs of about equal bytes, small enough that the runs waiting to be joined stay a small part
// of the report, many enough that neither thread waits long for the other.
std::vector<ListingRun> SplitIntoRuns(const ListingSources& s, const std::vector<int32_t>& points) {
    // Each point's bytes once: its figures lie by its index, not in list order, and are fetched
    // ahead.
    std::vector<size_t> blockBytes(points.size());
    size_t total = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        FetchFiguresAhead(s.Results, points, i);
        total += blockBytes[i] = BlockBytes(s, points[i]);
    }
    const size_t target = std::min<size_t>(total / 64 + 1, size_t{1} << 20);
    std::vector<size_t> starts;
    size_t bytes = target;
    for (size_t i = 0; i < points.size(); ++i) {
        if (bytes >= target) {
            starts.push_back(i);
            bytes = 0;
        }
        bytes += blockBytes[i];
    }
    std::vector<ListingRun> runs(starts.size());
    for (size_t r = 0; r < starts.size(); ++r) {
        const size_t end = r + 1 < starts.size() ? starts[r + 1] : points.size();
        runs[r].points = std::span<const int32_t>(points.data() + starts[r], end - starts[r]);
        for (size_t i = starts[r]; i < end; ++i) runs[r].bytes += blockBytes[i];
    }
    return runs;
}

// Runs formatted apart that may wait to be joined, at most: were one thread held up (the machine
// is shared), the other would otherwise format the rest of the listing into a second copy.
constexpr size_t kRunsAhead = 4;

// Both threads take the next run not taken; this one, which alone writes the pages, also joins
// every run formatted apart as soon as those before it are on the pages.
void ListOnTwoThreads(const ListingSources& s, ReportPages& pages,
                      const std::vector<int32_t>& points,
                      const std::function<void(double done)>& progress) {
    std::vector<ListingRun> runs = SplitIntoRuns(s, points);
    std::atomic<size_t> next{0};
    std::atomic<size_t> joinedRuns{0};  // on the pages
    std::atomic<size_t> pointsDone{0};
    auto formatRuns = [&] {
        for (size_t r; (r = next.fetch_add(1)) < runs.size();) {
            for (size_t j = joinedRuns.load(); r >= j + kRunsAhead; j = joinedRuns.load())
                joinedRuns.wait(j);
            FormatApart(s, runs[r]);
            pointsDone.fetch_add(runs[r].points.size(), std::memory_order_relaxed);
        }
    };
    std::future<void> other;
    try {
        other = std::async(std::launch::async, formatRuns);
    } catch (const std::system_error&) {
        // No second thread to be had: the whole listing on this one.
        ListOnThePages(s, pages, points);
        return;
    }
    // Whatever ends this call, the other thread takes no further run and waits for nothing.
    struct StopTaking {
        std::atomic<size_t>& next;
        std::atomic<size_t>& joinedRuns;
        size_t runs;
        ~StopTaking() {
            next.store(runs);
            joinedRuns.store(runs);
            joinedRuns.notify_all();
        }
    } stop{next, joinedRuns, runs.size()};

    size_t joined = 0;
    auto publish = [&] {
        joinedRuns.store(joined);
        joinedRuns.notify_all();
    };
    for (size_t r; (r = next.fetch_add(1)) < runs.size();) {
        // What is ready goes on the pages; this thread too waits rather than run far ahead.
        while (joined < r && (runs[joined].formatted.load(std::memory_order_acquire) ||
                              r >= joined + kRunsAhead)) {
            JoinOnThePages(pages, runs[joined++]);
            publish();
        }
        if (joined == r) {
            ListOnThePages(s, pages, runs[r].points);
            ++joined;
            publish();
        } else {
            FormatApart(s, runs[r]);
        }
        pointsDone.fetch_add(runs[r].points.size(), std::memory_order_relaxed);
        if (progress)
            progress(0.5 + 0.5 * static_cast<double>(pointsDone.load()) /
                               static_cast<double>(points.size()));
    }
    while (joined < runs.size()) {
        JoinOnThePages(pages, runs[joined++]);
        publish();
    }
    other.get();
}

}  // namespace

ListingExtent ListingExtentOf(const ListingSources& s, std::span<const int32_t> points,
                              int32_t headerLines) {
    // The pages broken as ListOnThePages breaks them.
    ListingExtent extent;
    int32_t lineCount = headerLines;
    for (const int32_t index : points) {
        const PointFigures& f = FiguresOf(s.Results, index);
        const BlockFit fit = FitOf(s, f);
        if (!fit.listed) continue;
        if (lineCount > fit.breakAbove) {
            ++extent.pages;
            lineCount = headerLines;
        }
        const BlockSize size = SizeOf(s, f);
        lineCount += size.lines;
        extent.bytes += size.bytes;
    }
    return extent;
}

void AppendShotLine(std::string& out, const ListingSources& session, const PointRecord& point,
                    std::string_view description, const PointReference& at) {
    LineOfBlanks line;
    const std::string_view number = std::string_view(point.PointNumber).substr(0, 11);
    std::memcpy(line.bytes + 7, number.data(), number.size());
    description = description.substr(0, 25);
    std::memcpy(line.bytes + 18, description.data(), description.size());
    if (AppendCoordinatesAtOnce(out, session, line, at)) return;
    const size_t start = out.size();
    AppendNumberAndDescription(out, point, description);
    ValueBuffer value;
    AppendRightField(out, FormatValueInto(value, at.X, session.HorDecimals, true), 13);
    AppendRightField(out, FormatValueInto(value, at.Y, session.HorDecimals, true), 13);
    AppendRightField(out, FormatValueInto(value, at.Z, session.VerDecimals, true), 10);
    PadLineFrom(out, start);
    out += kCrLf;
}

void AppendShotLine(std::string& out, const ListingSources& session, const StoredShot& shot) {
    AppendShotLine(out, session, session.Store[shot.Point], session.Store.DescriptionOf(shot),
                   {shot.X, shot.Y, shot.Z});
}

std::string FormatShotLine(const ListingSources& session, const StoredShot& shot) {
    std::string line;
    AppendShotLine(line, session, shot);
    return line;
}

void AppendPointListings(const ListingSources& session, ReportPages& pages, int32_t twoThreadsFrom,
                         const std::function<void(double done)>& progress) {
    const std::vector<int32_t>& points = session.Results.ComputedOrder;
    if (!points.empty() && static_cast<int64_t>(points.size()) >= twoThreadsFrom) {
        ListOnTwoThreads(session, pages, points, progress);
        return;
    }
    // Small listings on this thread alone, telling their progress now and then.
    constexpr size_t kStep = 8192;
    for (size_t from = 0; from < points.size(); from += kStep) {
        const size_t count = std::min(kStep, points.size() - from);
        ListOnThePages(session, pages, std::span<const int32_t>(points.data() + from, count));
        if (progress && count == kStep)
            progress(0.5 +
                     0.5 * static_cast<double>(from + count) / static_cast<double>(points.size()));
    }
}

}  // namespace tandrel
