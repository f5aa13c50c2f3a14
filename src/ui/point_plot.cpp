/*
 * Draws one point's shots as a square plan of east and north offsets about the reference, beside
 * or below a strip of elevation offsets in the order read, with the horizontal limit as a dashed
 * circle, the vertical limit as a shaded band and a legend across the top. SetPoint stores the
 * point, limits and units and Clear forgets them; both only request a repaint. paintEvent, ToImage
 * and ToSvg all go through Paint, so the window, the clipboard and saved files draw alike. Each
 * axis reaches just past the farthest offset, widened to the limit only when LimitFits allows;
 * otherwise offScaleNote names the limit in the legend instead.
 */
#include "ui/point_plot.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "core/text_helpers.h"
#include "model/computation_results.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// A limit more than this many times the shots' spread would shrink them to a dot: it is written,
// not drawn.
constexpr double kCircleFits = 4.0;

// Fill of a kept shot; DrawShot fills a suspect one orange and an excluded one white, with a grey
// outline.
const QColor kShotColour(30, 90, 200);
const QColor kSuspectColour(240, 140, 0);
const QColor kLimitColour(200, 0, 0);
const QColor kGridColour(225, 225, 225);
const QColor kFrameColour(150, 150, 150);

// Writes a value with the report's decimals through FormatValue, narrowing them to uint8_t; the
// tick labels, scale bar and legend note all use it.
QString Figure(double value, int decimals) {
    return FromText(FormatValue(value, static_cast<uint8_t>(decimals), false));
}

// A shot's mark: filled by its state, crossed when left out, ringed when the worst.
// `ringed`: the worst shot of the plot it is drawn in (the plan's horizontal, the strip's
// vertical).
void DrawShot(QPainter& painter, QPointF at, const ShotResult& s, bool ringed) {
    // The excluded style is tested first, so an excluded shot that is also suspect is drawn as
    // excluded.
    painter.setPen(s.Excluded ? QColor(130, 130, 130) : Qt::black);
    painter.setBrush(s.Excluded ? QColor(255, 255, 255) : s.Suspect ? kSuspectColour : kShotColour);
    painter.drawEllipse(at, 4, 4);
    if (s.Excluded) {
        painter.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
        painter.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
    }
    // The ring has twice the dot's radius of 4 and is drawn last, so it lies over the cross of an
    // excluded worst shot.
    if (ringed) {
        painter.setPen(QPen(kLimitColour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 8, 8);
    }
}

// The ticks of an axis from -reach to reach: multiples of `step`, 0 among them.
std::vector<double> Ticks(double reach, double step) {
    std::vector<double> ticks;
    // The small allowance keeps rounding from dropping the outermost ticks: for reach 0.6 and step
    // 0.2 the quotient is 2.9999999999999996, which would floor to 2 without it. Ticks are built
    // as i * step, so the middle one is exactly 0, which Paint tests to draw the reference lines.
    const int count = static_cast<int>(std::floor(reach / step + 1e-9));
    for (int i = -count; i <= count; ++i) ticks.push_back(i * step);
    return ticks;
}

}  // namespace

// A reach that is zero, negative or NaN gives a step of 1. Otherwise the rough step is rounded up
// to 1, 2 or 5 times its power of ten. For example, reach 1.15 with 3 ticks gives rough 0.383 and
// power 0.1; 1 and 2 times 0.1 fall short, so the step is 0.5. If none of 1, 2 or 5 is enough, 10
// times the power is used. The tolerance keeps a rough step that is exactly 2 × power from
// rounding up past 2.
double RoundStep(double reach, int ticks) {
    if (!(reach > 0)) return 1;
    const double rough = reach / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= rough * (1 - 1e-9)) return m * power;
    return 10 * power;
}

// At least 360 by 240 pixels, so the layout in Paint always has room for both panes.
PointPlot::PointPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("pltPoint");
    setMinimumSize(360, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Stores a copy of the point, so the plot keeps drawing it after the caller's result changes;
// update only schedules a repaint.
void PointPlot::SetPoint(const PointResult& point, double horLimit, double verLimit,
                         const PlotUnits& units) {
    point_ = point;
    horLimit_ = horLimit;
    verLimit_ = verLimit;
    units_ = units;
    shown_ = true;
    update();
}

// Resets the point too, so point() and the SVG title stop naming the old one.
void PointPlot::Clear() {
    point_ = PointResult{};
    shown_ = false;
    update();
}

namespace {

// The plan uses one scale for both axes, so the spread is the largest of |dE| and |dN|: the
// half-side of a square that holds every shot with a horizontal offset. Excluded shots count as
// well.
double HorSpread(const PointResult& point) {
    double reach = 0;
    for (const ShotResult& s : point.ShotResults)
        if (s.HasHorOffset) reach = std::max({reach, std::fabs(s.DE), std::fabs(s.DN)});
    return reach;
}

// The largest |dZ| among shots with a vertical offset; shots without one are ignored.
double VerSpread(const PointResult& point) {
    double reach = 0;
    for (const ShotResult& s : point.ShotResults)
        if (s.HasVerOffset) reach = std::max(reach, std::fabs(s.DZ));
    return reach;
}

// Whether a limit is drawn to the shots' scale: always when the shots lie on the reference.
bool LimitFits(double limit, double spread, int decimals) {
    // With 3 decimals, a spread under 0.001 (every shot on the reference) always fits. Otherwise,
    // for spread 0.010, a limit of 0.030 is drawn and a limit of 0.050 (over 4 × 0.010) is not.
    if (!HasLimit(limit)) return false;
    return spread < std::pow(10.0, -decimals) || limit <= kCircleFits * spread;
}

// The reach of an axis (from the reference to the edge), room around the farthest mark, never
// less than two units of the last decimal written.
double Reach(double spread, double limit, bool limitDrawn, int decimals) {
    // For example, spread 0.020 with a drawn limit of 0.030 gives 0.030 × 1.15 = 0.0345. Shots all
    // at zero with 3 decimals give 0.002, which also keeps the scales in Paint from dividing by
    // zero.
    double reach = limitDrawn ? std::max(spread, limit) : spread;
    return std::max(reach * 1.15, 2 * std::pow(10.0, -decimals));
}

}  // namespace

// The plot is replaced by the note only when neither a horizontal nor a vertical reference exists.
QString PointPlot::noReferenceNote() const {
    if (!shown_ || point_.HasHorReference || point_.HasVerReference) return {};
    return "No reference: every shot of this point is left out";
}

// Only the horizontal limit is ever off scale; the vertical band is clamped to the strip instead.
QString PointPlot::offScaleNote() const {
    if (!shown_ || !HasLimit(horLimit_)) return {};
    if (LimitFits(horLimit_, HorSpread(point_), units_.horDecimals)) return {};
    return "limit circle off scale (" + Figure(horLimit_, units_.horDecimals) + " " + units_.unit +
           ")";
}

// Every length is worked out from `size` and the painter's font metrics, so the same drawing
// scales to the widget, an image or an SVG.
void PointPlot::Paint(QPainter& painter, QSize size) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(Qt::black);
    // With nothing set, only the prompt is drawn.
    if (!shown_) {
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, "Choose a point");
        return;
    }
    const QFontMetrics fm = painter.fontMetrics();
    const int line = fm.height();
    const int hd = units_.horDecimals, vd = units_.verDecimals;
    const QString u = units_.unit;

    // The legend along the top, on as many rows as the width needs.
    const int legendRow = line + 8;
    // Grows by one row each time an item wraps; everything below the legend is placed from it.
    int legendHeight = legendRow + 2;
    {
        qreal x = 8;
        qreal y = legendRow / 2.0 + 1;
        painter.drawText(QPointF(x, y + fm.ascent() / 2.0 - 1), "Point " + FromText(point_.Number));
        x += fm.horizontalAdvance("Point " + FromText(point_.Number)) + 24;
        // Wraps before an item whose swatch and text would come within 8 pixels of the right edge.
        // `draw` gets the swatch's centre, and the text follows 20 pixels after the item's start.
        auto item = [&](const QString& text, auto draw) {
            if (x + 20 + fm.horizontalAdvance(text) > size.width() - 8) {
                x = 8;
                y += legendRow;
                legendHeight += legendRow;
            }
            draw(QPointF(x + 8, y));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x + 20, y + fm.ascent() / 2.0 - 1), text);
            x += 20 + fm.horizontalAdvance(text) + 18;
        };
        // Sample shots with one flag each, drawn by DrawShot itself, so the swatches always match
        // the marks in the plot.
        ShotResult plain, suspect, worst, excluded;
        suspect.Suspect = true;
        worst.Worst = true;
        excluded.Excluded = true;
        item("shot", [&](QPointF at) { DrawShot(painter, at, plain, false); });
        // A circle too large for the shots' scale is told here rather than drawn.
        const QString note = offScaleNote();
        // A long off-scale note can take a row of its own through the wrapping in `item`.
        if (HasLimit(horLimit_))
            item(note.isEmpty() ? QString("limit circle") : note, [&](QPointF at) {
                QPen pen(kLimitColour);
                pen.setStyle(Qt::DashLine);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(at, 7, 7);
            });
        item("worst shot", [&](QPointF at) { DrawShot(painter, at, worst, true); });
        item("suspect", [&](QPointF at) { DrawShot(painter, at, suspect, false); });
        item("excluded", [&](QPointF at) { DrawShot(painter, at, excluded, false); });
    }

    // Without a reference there are no offsets to place, so nothing is drawn below the legend
    // except the note.
    if (const QString note = noReferenceNote(); !note.isEmpty()) {
        painter.drawText(QRect(QPoint(0, legendHeight), size - QSize(0, legendHeight)),
                         Qt::AlignCenter, note);
        return;
    }
    const bool horLimit = HasLimit(horLimit_), verLimit = HasLimit(verLimit_);
    const double hSpread = HorSpread(point_), vSpread = VerSpread(point_);
    // Reach widens an axis to its limit only when the limit is drawn; otherwise a large limit
    // would squash the shots.
    const bool circle = LimitFits(horLimit_, hSpread, hd);
    const bool band = LimitFits(verLimit_, vSpread, vd);
    const double reach = Reach(hSpread, horLimit_, circle, hd);
    const double zReach = Reach(vSpread, verLimit_, band, vd);
    // A step is never smaller than one unit of the last decimal, so neighbouring tick labels
    // written with hd decimals never read the same.
    const double step = std::max(RoundStep(reach, 3), std::pow(10.0, -hd));
    const double zStep = std::max(RoundStep(zReach, 3), std::pow(10.0, -vd));

    // Room for the tick labels at the left of each pane and for two lines below.
    const int hLabel = fm.horizontalAdvance(Figure(-reach, hd)) + 10;
    const int vLabel = fm.horizontalAdvance(Figure(-zReach, vd)) + 10;
    // Three lines below each pane: tick labels, axis caption and scale bar.
    const int below = 3 * line + 8;
    const int top = legendHeight + line + 6;
    const int w = size.width(), h = size.height();
    // The plan is square; the strip goes beside it in a wide pane and below it in a tall one,
    // whichever leaves the plan larger.
    const int besideSide = std::min(h - top - below, (w - hLabel - vLabel - 40) * 2 / 3);
    const int belowSide = std::min(w - hLabel - 16, (h - 2 * top - 2 * below) * 3 / 5);
    QRectF plan, strip;
    if (besideSide >= belowSide) {
        // Never under 60 pixels, and centred vertically between the legend and the lines below.
        const int side = std::max(60, besideSide);
        plan = QRectF(hLabel, top + (h - top - below - side) / 2.0, side, side);
        strip = QRectF(plan.right() + 24 + vLabel, plan.top(),
                       std::max(60.0, w - plan.right() - 32.0 - vLabel), side);
    } else {
        const int side = std::max(60, belowSide);
        plan = QRectF(hLabel + (w - hLabel - 16 - side) / 2.0, top, side, side);
        // Under the plan's bottom lines, the strip leaves the same gap for its caption that the
        // plan leaves above itself.
        const double stripTop = plan.bottom() + below + top - legendHeight;
        strip = QRectF(vLabel, stripTop, std::max(60, w - vLabel - 16),
                       std::max(40.0, h - stripTop - below));
    }
    const double side = plan.width();

    // Plan: grid and ticks at the round step, east and north offsets at one scale.
    const double scale = side / 2.0 / reach;
    const QPointF centre = plan.center();
    painter.setBrush(Qt::NoBrush);
    // Labels only as often as they have room: every tick, or every second or fifth one.
    const auto labelEvery = [](double room, double needed) {
        for (const int n : {1, 2, 5, 10})
            if (n * room >= needed) return n;
        return 20;
    };
    const int hEvery = labelEvery(step * scale, fm.horizontalAdvance(Figure(-reach, hd)) + 8);
    for (const double t : Ticks(reach, step)) {
        const double x = centre.x() + t * scale, y = centre.y() - t * scale;
        // The zero lines mark the reference in the frame's colour, darker than the grid.
        painter.setPen(t == 0 ? kFrameColour : kGridColour);
        painter.drawLine(QPointF(x, plan.top()), QPointF(x, plan.bottom()));
        painter.drawLine(QPointF(plan.left(), y), QPointF(plan.right(), y));
        // llround(t / step) recovers the tick's index, so labels fall on multiples of hEvery
        // counted from the reference, and 0 is always labelled.
        if (static_cast<long>(std::llround(t / step)) % hEvery != 0) continue;
        painter.setPen(Qt::black);
        const QString label = Figure(t, hd);
        // The same value labels the north axis at the left and the east axis below, since ticks
        // are symmetric.
        painter.drawText(
            QPointF(plan.left() - fm.horizontalAdvance(label) - 4, y + fm.ascent() / 2.0 - 1),
            label);
        painter.drawText(QPointF(x - fm.horizontalAdvance(label) / 2.0, plan.bottom() + line),
                         label);
    }
    painter.setPen(kFrameColour);
    painter.drawRect(plan);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(plan.left(), plan.top() - 6), "North offset (" + u + ")");
    const QString east = "East offset (" + u + ")";
    painter.drawText(QPointF(plan.right() - fm.horizontalAdvance(east), plan.bottom() + 2 * line),
                     east);
    // The scale bar: one step, as long as it is on the ground.
    const QPointF bar(plan.left(), plan.bottom() + 2 * line + 6);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(bar, bar + QPointF(step * scale, 0));
    painter.setPen(Qt::black);
    painter.drawLine(bar + QPointF(0, -4), bar + QPointF(0, 4));
    painter.drawLine(bar + QPointF(step * scale, -4), bar + QPointF(step * scale, 4));
    painter.drawText(bar + QPointF(step * scale + 6, fm.ascent() / 2.0 - 1),
                     Figure(step, hd) + " " + u);
    // `circle` is already false without a limit, since LimitFits returns false then.
    if (horLimit && circle) {
        QPen pen(kLimitColour);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, horLimit_ * scale, horLimit_ * scale);
    }

    // The elevation strip: each shot's offset in the order read, the limit as a band.
    const double zScale = strip.height() / 2.0 / zReach;
    const double zHalf = strip.height() / 2.0;
    const double zMid = strip.center().y();
    if (verLimit) {
        // A limit wider than the strip fills it instead of spilling over the panes.
        const double half = std::min(verLimit_ * zScale, zHalf);
        painter.fillRect(QRectF(strip.left(), zMid - half, strip.width(), 2 * half),
                         QColor(220, 240, 220));
    }
    // Vertical labels need only one line of height between them.
    const int vEvery = labelEvery(zStep * zScale, line);
    for (const double t : Ticks(zReach, zStep)) {
        const double y = zMid - t * zScale;
        painter.setPen(t == 0 ? kFrameColour : kGridColour);
        painter.drawLine(QPointF(strip.left(), y), QPointF(strip.right(), y));
        if (static_cast<long>(std::llround(t / zStep)) % vEvery != 0) continue;
        painter.setPen(Qt::black);
        const QString label = Figure(t, vd);
        painter.drawText(
            QPointF(strip.left() - fm.horizontalAdvance(label) - 4, y + fm.ascent() / 2.0 - 1),
            label);
    }
    painter.setPen(kFrameColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(strip);
    painter.setPen(Qt::black);
    const QString elevation = "Elevation offset (" + u + ")";
    // The caption starts at the strip's left edge but is pulled left to stay inside the widget,
    // and never starts left of 4 pixels.
    painter.drawText(
        QPointF(std::max(4.0, std::min(strip.left(), w - fm.horizontalAdvance(elevation) - 4.0)),
                strip.top() - 6),
        elevation);
    const QString order = "Shots in the order read";
    painter.drawText(
        QPointF(strip.right() - fm.horizontalAdvance(order), strip.bottom() + 2 * line), order);

    const size_t count = point_.ShotResults.size();
    // Every shot numbered while the numbers have room, otherwise every few.
    const int every = std::max<int>(
        1, static_cast<int>(std::ceil(fm.horizontalAdvance("000") * static_cast<double>(count) /
                                      std::max(1.0, strip.width()))));
    for (size_t i = 0; i < count; ++i) {
        const ShotResult& s = point_.ShotResults[i];
        // Each shot sits in the middle of its own equal slot, whether or not it has a vertical
        // offset.
        const double x = strip.left() + strip.width() * (static_cast<double>(i) + 0.5) /
                                            static_cast<double>(count);
        if (i % static_cast<size_t>(every) == 0) {
            painter.setPen(Qt::black);
            const QString n = QString::number(i + 1);
            painter.drawText(QPointF(x - fm.horizontalAdvance(n) / 2.0, strip.bottom() + line), n);
        }
        // The plan ring follows Worst and the strip ring follows VerWorst, so the two rings can
        // mark different shots.
        if (s.HasHorOffset)
            DrawShot(painter, centre + QPointF(s.DE * scale, -s.DN * scale), s, s.Worst);
        if (s.HasVerOffset)
            DrawShot(painter, QPointF(x, zMid - std::clamp(s.DZ * zScale, -zHalf, zHalf)), s,
                     s.VerWorst);
    }
}

// Draws in logical pixels with the widget's own font.
void PointPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, size());
}

// The image has the screen's device pixels, and its ratio is set so Paint still works in logical
// size. The widget's font is set explicitly, since a painter on an image does not take it. Paint
// fills the whole image white first.
QImage PointPlot::ToImage() const {
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setFont(font());
    Paint(painter, size());
    return image;
}

// painter.end() has to come before returning, so the generator finishes the document into `bytes`.
QByteArray PointPlot::ToSvg() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setTitle("Point " + FromText(point_.Number));
    QPainter painter(&svg);
    painter.setFont(font());
    Paint(painter, size());
    painter.end();
    return bytes;
}

// Offers both a PNG image and SVG text on the clipboard; the clipboard takes ownership of the
// QMimeData.
void PointPlot::CopyImage() const {
    auto* data = new QMimeData;
    data->setImageData(ToImage());
    data->setData("image/svg+xml", ToSvg());
    QGuiApplication::clipboard()->setMimeData(data);
}

// Any name not ending in ".svg" (in any case) is written as PNG data, "plot.jpg" included. An SVG
// counts as written only if every byte went out and the flush succeeded.
bool PointPlot::SaveTo(const QString& path) const {
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QFile file(path);
        const QByteArray svg = ToSvg();
        return file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size() && file.flush();
    }
    return ToImage().save(path, "PNG");
}

// Both entries are disabled while no point is shown. Save only emits saveRequested, so the owner
// chooses the file.
void PointPlot::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("&Copy Plot", this, [this] { CopyImage(); })->setEnabled(shown_);
    menu.addAction("&Save Plot As\u2026", this, [this] { emit saveRequested(); })
        ->setEnabled(shown_);
    menu.exec(event->globalPos());
}

}  // namespace tandrel::ui
