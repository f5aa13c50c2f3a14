// The point inspector: every point of the last computation in a table, the shots of the chosen
// point with their offsets from its reference, a plan and an elevation plot of those offsets, and
// the check boxes that leave shots out of the computation.
#pragma once

#include <QDialog>
#include <functional>

#include "analysis/point_results.h"
#include "ui/point_plot.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSettings;
class QSplitter;
class QTableWidget;
class QUndoStack;

namespace tandrel {
struct Session;
}

namespace tandrel::ui {

// The number (from 0) of the report line that starts the point's block, or -1.
int ReportLineOfPoint(const std::string& report, const std::string& number);

class PointsWindow : public QDialog {
    Q_OBJECT
  public:
    // `exclude` leaves a shot out or takes it in (with its reason) as one undoable step on `undo`;
    // `showPoint` shows the point's block in the report window.
    using ExcludeShot = std::function<void(const std::string& point, const std::string& file,
                                           int32_t line, bool excluded, const std::string& reason)>;
    PointsWindow(Session& session, QUndoStack* undo, ExcludeShot exclude,
                 std::function<void(const std::string& number)> showPoint,
                 QWidget* parent = nullptr);

    // Fills the tables from the last computation, keeping the chosen point (the first when none).
    void Refresh();
    // The visible rows of the points table as tab-separated text, with its heading row.
    QString TableText() const;
    void CopyTable();
    // The point chosen in the table, or empty.
    std::string ChosenPoint() const;
    void ChoosePoint(const std::string& number);
    // Asks where to save the plot (PNG or SVG) and saves it.
    void SavePlot();
    // Where the window's place is kept (none: nowhere); restores it, within the screen.
    void SetPreferences(QSettings* prefs);
    // Chooses a function to ask for the plot's file name (tests script it).
    void SetPlotFileChooser(std::function<QString(const QString& proposed)> choose) {
        choosePlotFile_ = std::move(choose);
    }

    QTableWidget* pointsTable() const { return points_; }
    QTableWidget* shotsTable() const { return shots_; }
    PointPlot* plot() const { return plot_; }
    // The figures shown no longer answer to the options or to what is loaded: said in the title,
    // and nothing here changes the session (no tick, reason, undo or choice of point) until the
    // tables are refilled from a new computation.
    void SetOutOfDate(bool outOfDate);
    bool outOfDate() const { return outOfDate_; }
    // The tables side by side (true) or one above the other.
    bool tablesSideBySide() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyFilter();
    void ShowChosenPoint();
    void ShotChanged(int row, int column);
    void ArrangePanes();
    void FitToScreen();
    int TableWidth(const QTableWidget* table) const;

    Session& session_;
    ExcludeShot exclude_;
    std::function<void(const std::string&)> showPoint_;
    std::function<QString(const QString&)> choosePlotFile_;
    QSettings* prefs_ = nullptr;
    QCheckBox* overOnly_;
    QLineEdit* filter_;
    QPushButton* copy_;
    QTableWidget* points_;
    QTableWidget* shots_;
    QSplitter* tables_;
    QSplitter* panes_;
    PointPlot* plot_;
    PointResult shown_;
    std::vector<QAction*> undoActions_;
    bool filling_ = false;
    bool outOfDate_ = false;
};

}  // namespace tandrel::ui
