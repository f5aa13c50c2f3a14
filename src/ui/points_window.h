// The point inspector: every point of the last computation in a table, the shots of the chosen
// point with their offsets from its reference, a plan and an elevation plot of those offsets, and
// the check boxes that leave shots out of the computation.
#pragma once

#include <QDialog>
#include <functional>

#include "analysis/point_results.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tandrel {
struct Session;
}

namespace tandrel::ui {

// Plan plot of a point's shots around the reference (east and north offsets, equal scales, the
// horizontal limit as a circle) beside a strip of their elevation offsets with the vertical limit
// as a band.
class PointPlot : public QWidget {
    Q_OBJECT
  public:
    explicit PointPlot(QWidget* parent = nullptr);
    // Shows `point`; limits of 1E29 or more are not drawn (no limits check).
    void SetPoint(const PointResult& point, double horLimit, double verLimit);
    void Clear();
    const PointResult& point() const { return point_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PointResult point_;
    bool shown_ = false;
    double horLimit_ = 0, verLimit_ = 0;
};

// The number (from 0) of the report line that starts the point's block, or -1.
int ReportLineOfPoint(const std::string& report, const std::string& number);

class PointsWindow : public QDialog {
    Q_OBJECT
  public:
    // `recompute` computes the report again after the user left a shot out or took it in;
    // `showPoint` shows the point's block in the report window.
    PointsWindow(Session& session, std::function<void()> recompute,
                 std::function<void(const std::string& number)> showPoint,
                 QWidget* parent = nullptr);

    // Fills the tables from the last computation, keeping the chosen point.
    void Refresh();
    // The visible rows of the points table as tab-separated text, with its heading row.
    QString TableText() const;
    void CopyTable();
    // The point chosen in the table, or empty.
    std::string ChosenPoint() const;
    void ChoosePoint(const std::string& number);

    QTableWidget* pointsTable() const { return points_; }
    QTableWidget* shotsTable() const { return shots_; }
    PointPlot* plot() const { return plot_; }

  private:
    void ApplyFilter();
    void ShowChosenPoint();
    void ShotChanged(int row, int column);

    Session& session_;
    std::function<void()> recompute_;
    std::function<void(const std::string&)> showPoint_;
    QCheckBox* overOnly_;
    QLineEdit* filter_;
    QPushButton* copy_;
    QTableWidget* points_;
    QTableWidget* shots_;
    PointPlot* plot_;
    PointResult shown_;
    bool filling_ = false;
};

}  // namespace tandrel::ui
