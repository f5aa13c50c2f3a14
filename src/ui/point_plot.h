// The plot of one point's shots: where each shot lies about the point's reference, in plan and in
// elevation, against the limits.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include "analysis/point_results.h"

namespace tandrel::ui {

// How the plot writes its figures: the session's unit and the report's decimals.
struct PlotUnits {
    QString unit = "ft";
    int horDecimals = 3;
    int verDecimals = 3;
};

// Plan plot of a point's shots around the reference (east and north offsets, equal scales, axes
// with ticks at a round step, a scale bar, the horizontal limit as a circle) beside a strip of
// their elevation offsets in shot order with the vertical limit as a band, and a legend.
class PointPlot : public QWidget {
    Q_OBJECT
  public:
    explicit PointPlot(QWidget* parent = nullptr);
    // Shows `point`; limits that check nothing (HasLimit) are not drawn.
    void SetPoint(const PointResult& point, double horLimit, double verLimit,
                  const PlotUnits& units);
    void Clear();
    const PointResult& point() const { return point_; }
    // The note written when the limit circle would not fit the shots' scale; empty when drawn.
    QString offScaleNote() const;
    // Said in place of the plot when the point has no reference to draw offsets from (every shot
    // left out, no control); empty otherwise.
    QString noReferenceNote() const;
    // Draws the plot on any device (the window, an image, an SVG file) of that size.
    void Paint(QPainter& painter, QSize size) const;

    QImage ToImage() const;
    QByteArray ToSvg() const;
    void CopyImage() const;
    // Writes the plot as PNG, or as SVG when the name ends in ".svg"; false when it failed.
    bool SaveTo(const QString& path) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  signals:
    void saveRequested();

  private:
    PointResult point_;
    bool shown_ = false;
    double horLimit_ = 0, verLimit_ = 0;
    PlotUnits units_;
};

// The step of an axis's ticks: 1, 2 or 5 times a power of ten, giving a few ticks over `reach`.
double RoundStep(double reach, int ticks = 4);

}  // namespace tandrel::ui
