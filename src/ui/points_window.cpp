/*
 * Lists every point of the last computed report in a sortable, filterable table, with the chosen
 * point's shots in a second table and a PointPlot of them. Refresh rebuilds the points table from
 * the session, keeps the chosen point and the shot cell acted on, then ShowChosenPoint fills the
 * shots table and the plot. filling_ keeps the handlers out of the signals raised while tables are
 * filled. Ticking a shot's Excluded box, or changing its reason once ticked, calls the exclude
 * callback, after which the window is expected to be refreshed. The columns of both tables are
 * constexpr arrays of Column rows, looked up by caption at compile time, and ArrangePanes lays out
 * tables and plot again on each resize.
 */
#include "ui/points_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "core/text.h"
#include "core/text_helpers.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "model/shot_store.h"
#include "ui/qt_text.h"
#include "ui/window_places.h"

namespace tandrel::ui {

namespace {

// The window's place is stored under this key on each hide and restored in SetPreferences.
constexpr const char* kGeometryKey = "points/geometry";
// kSortRole holds what SortedItem compares. kIndexRole holds the point's Index, which fetches its
// result whatever row sorting has moved it to.
constexpr int kSortRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;

// Sorts by the value kept under kSortRole: numbers as numbers, point numbers by their sort key.
class SortedItem : public QTableWidgetItem {
  public:
    // Items built this way are never editable; a double key makes them sort numerically.
    SortedItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) {
        setData(kSortRole, key);
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    // Two doubles compare as numbers, so 10 sorts after 9. Any other pair, such as point numbers
    // with their string sort keys, compares as text.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(kSortRole), b = other.data(kSortRole);
        if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double)
            return a.toDouble() < b.toDouble();
        return a.toString() < b.toString();
    }
};

QString Number(double value, uint8_t decimals) {
    return FromText(FormatValue(value, decimals, false));
}

// An empty cell for a figure the point does not have sorts before every number.
SortedItem* Figure(bool present, double value, uint8_t decimals) {
    // The key -1.0 is a double, so the blank cell still compares numerically.
    return present ? new SortedItem(Number(value, decimals), value)
                   : new SortedItem(QString(), -1.0);
}

// The shot's marks. The worst horizontally and the worst vertically may be different shots; a
// point without horizontal shots has only the vertical one.
QString Mark(const ShotResult& s, bool pointHasHor) {
    QStringList marks;
    if (s.Worst && pointHasHor) marks << "worst hor";
    if (s.VerWorst) marks << "worst ver";
    if (s.Suspect) marks << "suspect";
    // Marks come in a fixed order: worst hor, worst ver, then suspect.
    return marks.join(", ");
}

// What the marks mean, where they are shown (the Mark column's heading, the plot).
constexpr const char* kMarksExplained =
    "worst hor / worst ver: the shot farthest from the point's reference, horizontally and "
    "vertically, among the shots taking part; of shots equally far (to a millionth), the first "
    "read.\nsuspect: a shot that stands apart from the other shots of its point (three or more "
    "taking part): more than 3.5 scaled median absolute deviations from their median and more "
    "than the last decimal written, and over the limit when limits are checked.";

// Which of the report's decimals a column's figures are written with.
enum class Decimals { None, Horizontal, Vertical };

// A column of a table: its caption, the decimals of its figures, the cell it shows for a row (given
// those decimals) and where the cell's text sits. A new column is one more row of its table.
template <typename Row>
struct Column {
    const char* header;
    Decimals decimals;
    // A plain function pointer, so only captureless lambdas and free functions fit; this also lets
    // the column arrays be constexpr.
    QTableWidgetItem* (*cell)(const Row& row, uint8_t decimals);
    // Figures and counts to the right, so that the decimal points of a column line up.
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
};

// Words are aligned left, unlike the figures' default.
constexpr Qt::Alignment kText = Qt::AlignLeft | Qt::AlignVCenter;

template <typename Row, size_t N>
QStringList Headers(const std::array<Column<Row>, N>& columns) {
    QStringList headers;
    for (const Column<Row>& c : columns) headers << c.header;
    return headers;
}

// The place of the column captioned `header`; the tables below name every column they look up.
template <typename Row, size_t N>
constexpr int ColumnOf(const std::array<Column<Row>, N>& columns, std::string_view header) {
    // Evaluated for a constexpr, a caption missing from the array reaches the throw, which cannot
    // be evaluated at compile time, so a misspelt caption stops the build rather than the program.
    for (size_t c = 0; c < N; ++c)
        if (header == columns[c].header) return static_cast<int>(c);
    throw "no such column";
}

template <typename Row, size_t N>
void FillRow(QTableWidget& table, int row, const std::array<Column<Row>, N>& columns,
             const Row& values, uint8_t horDecimals, uint8_t verDecimals) {
    // Each column gets the horizontal, vertical or zero decimals its kind names; the table owns
    // each item once setItem has run.
    for (size_t c = 0; c < N; ++c) {
        const Column<Row>& column = columns[c];
        const uint8_t decimals = column.decimals == Decimals::Horizontal ? horDecimals
                                 : column.decimals == Decimals::Vertical ? verDecimals
                                                                         : 0;
        QTableWidgetItem* item = column.cell(values, decimals);
        item->setTextAlignment(column.alignment);
        table.setItem(row, static_cast<int>(c), item);
    }
}

// What a row of the points table is made from.
struct PointRow {
    // Holds a reference, so the result must outlive the FillRow call; Refresh passes a local built
    // in each pass of its loop.
    const PointResult& result;
    int suspects;
};

QString OverText(const PointResult& r) {
    // ApplyFilter takes any non-empty text in this column to mean over the limit.
    return r.HorOverLimit && r.VerOverLimit ? "H, V"
           : r.HorOverLimit                 ? "H"
           : r.VerOverLimit                 ? "V"
                                            : "";
}

// Its size follows from the rows.
constexpr auto
    kPointColumns =
        std::to_array<Column<PointRow>>(
            {
                {"Point", Decimals::None,
                 [](const PointRow& p, uint8_t) -> QTableWidgetItem* {
                     // Shows the number as typed, sorts by ShotStore::SortKey's text and carries
                     // the result's Index under kIndexRole.
                     auto* number = new SortedItem(FromText(p.result.Number),
                                                   FromText(ShotStore::SortKey(p.result.Number)));
                     number->setData(kIndexRole, p.result.Index);
                     return number;
                 },
                 kText},
                {"Description", Decimals::None,
                 [](const PointRow& p, uint8_t) -> QTableWidgetItem* {
                     return new SortedItem(FromText(p.result.Description),
                                           FromText(p.result.Description));
                 },
                 kText},
                {"Shots", Decimals::None,
                 [](const PointRow& p, uint8_t) -> QTableWidgetItem* {
                     // The key is a double, so counts sort numerically.
                     return new SortedItem(QString::number(p.result.Shots), double(p.result.Shots));
                 }},
                {"Mean Hor", Decimals::Horizontal,
                 [](const PointRow& p, uint8_t d) -> QTableWidgetItem* {
                     // A mean needs at least one closure and a standard deviation at least two;
                     // otherwise the cell stays blank.
                     return Figure(p.result.Figures.horClosures > 0, p.result.Figures.meanHor, d);
                 }},
                {"Mean Ver", Decimals::Vertical,
                 [](const PointRow& p, uint8_t d) -> QTableWidgetItem* {
                     return Figure(p.result.Figures.verClosures > 0, p.result.Figures.meanVer, d);
                 }},
                {"SD Hor", Decimals::Horizontal,
                 [](const PointRow& p, uint8_t d) -> QTableWidgetItem* {
                     return Figure(p.result.Figures.horClosures > 1, p.result.Figures.sdHor, d);
                 }},
                {"SD Ver", Decimals::Vertical,
                 [](const PointRow& p, uint8_t d) -> QTableWidgetItem* {
                     return Figure(p.result.Figures.verClosures > 1, p.result.Figures.sdVer, d);
                 }},
                {"Split Hor", Decimals::Horizontal,
                 [](const PointRow& p, uint8_t d) -> QTableWidgetItem* {
                     return Figure(p.result.Figures.hasHorSplit, p.result.Figures.horSplit, d);
                 }},
                {"Split Ver", Decimals::Vertical,
                 [](const PointRow& p, uint8_t d) -> QTableWidgetItem* {
                     return Figure(p.result.Figures.hasVerSplit, p.result.Figures.verSplit, d);
                 }},
                {"Over Limit", Decimals::None,
                 [](const PointRow& p, uint8_t) -> QTableWidgetItem* {
                     const bool over = p.result.HorOverLimit || p.result.VerOverLimit;
                     // The key is 1 or 0, so sorting groups the points over the limit together,
                     // whichever limit they pass.
                     return new SortedItem(OverText(p.result), over ? 1.0 : 0.0);
                 },
                 kText},
                {"Suspect Shots", Decimals::None,
                 [](const PointRow& p, uint8_t) -> QTableWidgetItem* {
                     // Zero suspects shows blank but keeps the key 0, so it sorts with the
                     // numbers.
                     return new SortedItem(p.suspects ? QString::number(p.suspects) : QString(),
                                           double(p.suspects));
                 }},
            });
// Both indices are fixed at compile time by ColumnOf.
constexpr int kPointNumberColumn = ColumnOf(kPointColumns, "Point");
constexpr int kOverLimitColumn = ColumnOf(kPointColumns, "Over Limit");

// What a row of the shots table is made from.
struct ShotRow {
    const ShotResult& shot;
    const std::string& path;  // of the shot's file
    bool pointHasHor;
};

// Shown, chosen, never typed into.
QTableWidgetItem* ReadOnly(const QString& text) {
    // Selectable but without the editable flag, so the edit triggers of the shots table never open
    // it.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Blank when the shot has no horizontal coordinates; VerFigure does the same for the vertical.
QTableWidgetItem* HorFigure(const ShotRow& r, double value, uint8_t decimals) {
    return ReadOnly(r.shot.HasHor ? Number(value, decimals) : QString());
}

QTableWidgetItem* VerFigure(const ShotRow& r, double value, uint8_t decimals) {
    return ReadOnly(r.shot.HasVer ? Number(value, decimals) : QString());
}

// Offsets are blank where the point has no reference: every shot left out and no control.
QTableWidgetItem* HorOffset(const ShotRow& r, double value, uint8_t decimals) {
    return ReadOnly(r.shot.HasHorOffset ? Number(value, decimals) : QString());
}

QTableWidgetItem* VerOffset(const ShotRow& r, double value, uint8_t decimals) {
    return ReadOnly(r.shot.HasVerOffset ? Number(value, decimals) : QString());
}

// Checkable but not editable. Ticking it changes the item, which raises cellChanged and so reaches
// ShotChanged.
QTableWidgetItem* ExcludedBox(const ShotRow& r, uint8_t) {
    auto* excluded = new QTableWidgetItem;
    excluded->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    excluded->setCheckState(r.shot.Excluded ? Qt::Checked : Qt::Unchecked);
    return excluded;
}

QTableWidgetItem* FileName(const ShotRow& r, uint8_t) {
    // Shows only the file's name, with the full path in the tip.
    QTableWidgetItem* file = ReadOnly(FromPath(std::filesystem::path(r.path).filename().string()));
    file->setToolTip(FromPath(r.path));
    return file;
}

// The reason can be typed before or after the shot is left out.
QTableWidgetItem* Reason(const ShotRow& r, uint8_t) {
    // Keeps the default flags, editable included, so the Reason cell is the only one the edit
    // triggers open.
    return new QTableWidgetItem(FromText(r.shot.Reason));
}

// Its size follows from the rows.
// What the user acts on first (the box, the mark, the reason: in sight however narrow the
// window, a large scale included), then the coordinates in the report's order: east, north,
// elevation.
constexpr auto kShotColumns = std::to_array<Column<ShotRow>>({
    {"Excluded", Decimals::None, ExcludedBox, Qt::AlignCenter},
    {"Mark", Decimals::None,
     [](const ShotRow& r, uint8_t) { return ReadOnly(Mark(r.shot, r.pointHasHor)); }, kText},
    {"Reason", Decimals::None, Reason, kText},
    {"File", Decimals::None, FileName, kText},
    {"Line", Decimals::None,
     [](const ShotRow& r, uint8_t) { return ReadOnly(QString::number(r.shot.Line)); }},
    {"East", Decimals::Horizontal,
     [](const ShotRow& r, uint8_t d) { return HorFigure(r, r.shot.E, d); }},
    {"North", Decimals::Horizontal,
     [](const ShotRow& r, uint8_t d) { return HorFigure(r, r.shot.N, d); }},
    {"Elev", Decimals::Vertical,
     [](const ShotRow& r, uint8_t d) { return VerFigure(r, r.shot.Z, d); }},
    {"dE", Decimals::Horizontal,
     [](const ShotRow& r, uint8_t d) { return HorOffset(r, r.shot.DE, d); }},
    {"dN", Decimals::Horizontal,
     [](const ShotRow& r, uint8_t d) { return HorOffset(r, r.shot.DN, d); }},
    {"dZ", Decimals::Vertical,
     [](const ShotRow& r, uint8_t d) { return VerOffset(r, r.shot.DZ, d); }},
    {"Hor", Decimals::Horizontal,
     [](const ShotRow& r, uint8_t d) { return HorOffset(r, r.shot.HorClosure, d); }},
});
// ShowChosenPoint and ShotChanged find these cells by these indices.
constexpr int kExcludedColumn = ColumnOf(kShotColumns, "Excluded");
constexpr int kMarkColumn = ColumnOf(kShotColumns, "Mark");
constexpr int kReasonColumn = ColumnOf(kShotColumns, "Reason");

}  // namespace

// Returns the zero-based line of the report where the point's listing starts, or -1 when it is
// absent. The start is the number after seven spaces, as LeftAlign makes it 18 wide. It is matched
// only at the very start or right after a newline, so a number inside another line is not taken.
// The line is the count of newlines before the match: 0 at the report's start, 2 after two lines.
int ReportLineOfPoint(const std::string& report, const std::string& number) {
    // A point's lines start with its number in the first column of the listing.
    const std::string start = LeftAlign("       " + number, 18);
    size_t at = report.compare(0, start.size(), start) == 0 ? 0 : std::string::npos;
    if (at == std::string::npos) {
        at = report.find("\n" + start);
        if (at == std::string::npos) return -1;
        ++at;
    }
    return static_cast<int>(
        std::count(report.begin(), report.begin() + static_cast<long>(at), '\n'));
}

// The session is kept by reference and must outlive the window. `exclude` acts on a shot's ticked
// box, and `showPoint` opens a point by its number.
PointsWindow::PointsWindow(Session& session, QUndoStack* undo, ExcludeShot exclude,
                           std::function<void(const std::string&)> showPoint, QWidget* parent)
    : QDialog(parent),
      session_(session),
      exclude_(std::move(exclude)),
      showPoint_(std::move(showPoint)) {
    setObjectName("frmPoints");
    setWindowTitle("Points");
    // A window of its own (its own taskbar entry), never kept above another window: a dialog
    // type would be.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    setSizeGripEnabled(true);

    overOnly_ = new QCheckBox("&Over the limit only", this);
    overOnly_->setObjectName("chkPtsOver");
    filter_ = new QLineEdit(this);
    filter_->setObjectName("txtPtsFilter");
    filter_->setPlaceholderText("Point number");
    filter_->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel("&Point:", this);
    filterLabel->setBuddy(filter_);
    auto button = [this](const char* name, const QString& caption, const char* tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        // With auto-default off, Enter in the filter or a table never presses a button.
        b->setAutoDefault(false);
        return b;
    };
    copy_ = button("btnPtsCopy", "&Copy Table", "Copy the table of points as tab-separated text.");
    auto* copyPlot =
        button("btnPlotCopy", "Copy P&lot",
               "Copy the plot as a picture (PNG, with SVG for programs that take it).");
    auto* savePlot = button("btnPlotSave", "Save Plot &As\u2026", "Save the plot as PNG or SVG.");
    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(filter_, 1);
    top->addWidget(overOnly_);
    top->addStretch();
    top->addWidget(copy_);
    top->addWidget(copyPlot);
    top->addWidget(savePlot);

    points_ = new QTableWidget(0, static_cast<int>(kPointColumns.size()), this);
    points_->setObjectName("tblPoints");
    points_->setHorizontalHeaderLabels(Headers(kPointColumns));
    points_->setSelectionBehavior(QAbstractItemView::SelectRows);
    points_->setSelectionMode(QAbstractItemView::SingleSelection);
    points_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    points_->verticalHeader()->hide();
    points_->setSortingEnabled(true);
    // Opens sorted by point number, by the sort keys kept in kSortRole.
    points_->sortByColumn(kPointNumberColumn, Qt::AscendingOrder);

    shots_ = new QTableWidget(0, static_cast<int>(kShotColumns.size()), this);
    shots_->setObjectName("tblShots");
    shots_->setHorizontalHeaderLabels(Headers(kShotColumns));
    // The Mark heading's tip explains the marks shown in its cells.
    shots_->horizontalHeaderItem(kMarkColumn)->setToolTip(kMarksExplained);
    shots_->verticalHeader()->hide();
    shots_->setSelectionBehavior(QAbstractItemView::SelectRows);
    shots_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the reason is typed; F2 or a double click opens it.
    shots_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Tab goes on to the next control, as everywhere else; the arrows move within a table.
    points_->setTabKeyNavigation(false);
    shots_->setTabKeyNavigation(false);
    // A click beside the rows leaves the point and the shot chosen.
    points_->viewport()->installEventFilter(this);
    shots_->viewport()->installEventFilter(this);

    plot_ = new PointPlot(this);
    plot_->setToolTip(QString("The ring marks the worst shot of each plot: horizontally in the "
                              "plan, vertically in the elevation strip.\n") +
                      kMarksExplained);

    // ArrangePanes swaps the orientation of both splitters as the window's width changes.
    tables_ = new QSplitter(Qt::Horizontal, this);
    tables_->setObjectName("splTables");
    tables_->addWidget(points_);
    tables_->addWidget(shots_);
    // Neither pane can be collapsed to nothing by dragging a handle.
    tables_->setChildrenCollapsible(false);
    panes_ = new QSplitter(Qt::Vertical, this);
    panes_->setObjectName("splPanes");
    panes_->addWidget(tables_);
    panes_->addWidget(plot_);
    panes_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(panes_, 1);

    // Undo and redo here too, on the same stack as the main window's Edit menu.
    if (undo) {
        QAction* undoAction = undo->createUndoAction(this, "&Undo");
        undoAction->setObjectName("actPtsUndo");
        undoAction->setShortcuts(QKeySequence::Undo);
        QAction* redoAction = undo->createRedoAction(this, "&Redo");
        redoAction->setObjectName("actPtsRedo");
        redoAction->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
        // Kept so that SetOutOfDate can take the shortcuts away while the window is out of date.
        undoActions_ = {undoAction, redoAction};
        addActions({undoAction, redoAction});
    }

    FitToScreen();

    connect(overOnly_, &QCheckBox::toggled, this, &PointsWindow::ApplyFilter);
    connect(filter_, &QLineEdit::textChanged, this, &PointsWindow::ApplyFilter);
    connect(copy_, &QPushButton::clicked, this, &PointsWindow::CopyTable);
    connect(copyPlot, &QPushButton::clicked, plot_, &PointPlot::CopyImage);
    connect(savePlot, &QPushButton::clicked, this, &PointsWindow::SavePlot);
    connect(plot_, &PointPlot::saveRequested, this, &PointsWindow::SavePlot);
    // Every change of selection, including one cleared by the filter, refills the shots table and
    // the plot.
    connect(points_, &QTableWidget::itemSelectionChanged, this, &PointsWindow::ShowChosenPoint);
    // Opens the point by its number as shown in the double-clicked row.
    connect(points_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (QTableWidgetItem* item = points_->item(row, kPointNumberColumn))
            showPoint_(ToText(item->text()));
    });
    // Raised both by ticking the box and by editing the reason; ShotChanged tells them apart by
    // column.
    connect(shots_, &QTableWidget::cellChanged, this, &PointsWindow::ShotChanged);
}

// A first size that shows every column where the screen allows, never beyond the screen.
void PointsWindow::FitToScreen() {
    resize(FittingSize(*this, QSize(1500, 900)));
}

// The stored place is applied only once the settings are known.
void PointsWindow::SetPreferences(QSettings* prefs) {
    prefs_ = prefs;
    RestorePlace(*this, prefs_, kGeometryKey);
}

// Stores the place on every hide, before the dialog's own handling.
void PointsWindow::hideEvent(QHideEvent* event) {
    KeepPlace(*this, prefs_, kGeometryKey);
    QDialog::hideEvent(event);
}

// The width that shows every column without a horizontal scroll bar: both frames, the vertical
// scroll bar's hint and 4 pixels to spare.
int PointsWindow::TableWidth(const QTableWidget* table) const {
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
    return width;
}

// Refresh calls this with false as its last step. While out of date, the tables and filter are
// disabled and ShotChanged ignores changes.
void PointsWindow::SetOutOfDate(bool outOfDate) {
    outOfDate_ = outOfDate;
    setWindowTitle(outOfDate ? "Points (out of date)" : "Points");
    // A shot ticked here after Clear All would name a file no longer loaded.
    for (QWidget* control : {static_cast<QWidget*>(points_), static_cast<QWidget*>(shots_),
                             static_cast<QWidget*>(filter_), static_cast<QWidget*>(overOnly_)})
        control->setEnabled(!outOfDate);
    // Removed actions lose their shortcuts in this window, so undo cannot act on a report the
    // window no longer matches.
    for (QAction* action : undoActions_) {
        if (outOfDate)
            removeAction(action);
        else
            addAction(action);
    }
}

// True when the two tables sit side by side, with the plot below them.
bool PointsWindow::tablesSideBySide() const {
    return tables_->orientation() == Qt::Horizontal;
}

// The tables side by side with the plot below them when the window is wide enough for both
// whole; otherwise one above the other, the plot beside them.
void PointsWindow::ArrangePanes() {
    // For example, a points table 500 wide, a shots table 700 wide and 1300 of room: side by side,
    // sized 500 and max(700, 800) = 800.
    const int pointsWidth = TableWidth(points_), shotsWidth = TableWidth(shots_);
    const int room = width() - layout()->contentsMargins().left() -
                     layout()->contentsMargins().right() - tables_->handleWidth();
    const bool side = pointsWidth + shotsWidth <= room;
    tables_->setOrientation(side ? Qt::Horizontal : Qt::Vertical);
    panes_->setOrientation(side ? Qt::Vertical : Qt::Horizontal);
    if (side) {
        tables_->setSizes({pointsWidth, std::max(shotsWidth, room - pointsWidth)});
        panes_->setSizes({height() / 2, height() / 2});
    } else {
        // On a small screen the plot keeps a fair share; the tables scroll.
        const int tablesWidth =
            std::min(std::max(pointsWidth, shotsWidth),
                     std::max(width() / 2, width() - plot_->minimumWidth() - 40));
        panes_->setSizes({tablesWidth, std::max(plot_->minimumWidth(), width() - tablesWidth)});
        tables_->setSizes({height() / 2, height() / 2});
    }
}

void PointsWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangePanes();
}

// Presses and releases on an empty part of a viewport are swallowed (true), so the table never
// sees a click that would clear its selection.
bool PointsWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool viewport = watched == points_->viewport() || watched == shots_->viewport();
    if (viewport && (event->type() == QEvent::MouseButtonPress ||
                     event->type() == QEvent::MouseButtonRelease)) {
        auto* table = watched == points_->viewport() ? points_ : shots_;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!table->indexAt(mouse->position().toPoint()).isValid()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Falls back to the last shown point when no row is selected, so a refresh does not lose the
// point.
void PointsWindow::Refresh() {
    std::string chosen = ChosenPoint();
    if (chosen.empty()) chosen = shown_.Number;
    // The cell acted on stays current, with the keyboard: a Space typed next toggles the same
    // shot again, never the first one.
    const QModelIndex actedOn = shots_->currentIndex();
    const bool typingInShots = shots_->hasFocus();
    // filling_ keeps ShowChosenPoint from running while rows are set. Sorting is off during the
    // fill because a sorted table would move a row while its cells were still being set.
    filling_ = true;
    points_->setSortingEnabled(false);
    points_->clearContents();
    const std::vector<int32_t> order = ResultPoints(session_);
    points_->setRowCount(static_cast<int>(order.size()));
    const uint8_t h = session_.Last.HorReportDecimals, v = session_.Last.VerReportDecimals;
    int row = 0;
    for (int32_t index : order) {
        // Results are fetched in the order ResultPoints gives; the table then sorts them.
        const PointResult r = ResultOfPoint(session_, index);
        const int suspects =
            static_cast<int>(std::count_if(r.ShotResults.begin(), r.ShotResults.end(),
                                           [](const ShotResult& s) { return s.Suspect; }));
        const bool over = r.HorOverLimit || r.VerOverLimit;
        FillRow(*points_, row, kPointColumns, PointRow{r, suspects}, h, v);
        // A point over either limit has its whole row in red.
        if (over)
            for (int c = 0; c < points_->columnCount(); ++c)
                points_->item(row, c)->setForeground(QColor(180, 0, 0));
        ++row;
    }
    // Turning sorting back on sorts the rows again by the current sort column.
    points_->setSortingEnabled(true);
    points_->resizeColumnsToContents();
    filling_ = false;
    // The filter runs before the chosen point is selected again; ChoosePoint selects by number
    // alone.
    ApplyFilter();
    if (!chosen.empty()) ChoosePoint(chosen);
    // The window always opens on a point: the first one shown when none was chosen.
    if (ChosenPoint().empty()) {
        for (int r = 0; r < points_->rowCount(); ++r) {
            if (!points_->isRowHidden(r)) {
                points_->selectRow(r);
                break;
            }
        }
    }
    // Called directly because selection signals during the fill were ignored, and the selection
    // may not have changed at all.
    ShowChosenPoint();
    ArrangePanes();
    SetOutOfDate(false);
    // The current cell is restored only when the same point is still chosen and it still has that
    // row.
    if (ChosenPoint() == chosen && actedOn.isValid() && actedOn.row() < shots_->rowCount()) {
        shots_->setCurrentCell(actedOn.row(), actedOn.column());
        if (typingInShots) shots_->setFocus();
    }
}

void PointsWindow::ApplyFilter() {
    // The text matches anywhere in the number, ignoring case: "12" matches "12", "112" and "A12".
    // With the box ticked, a row must also have non-empty Over Limit text.
    const QString text = filter_->text().trimmed();
    for (int row = 0; row < points_->rowCount(); ++row) {
        const QTableWidgetItem* overLimit = points_->item(row, kOverLimitColumn);
        const bool over = overLimit && !overLimit->text().isEmpty();
        const bool matches =
            text.isEmpty() ||
            points_->item(row, kPointNumberColumn)->text().contains(text, Qt::CaseInsensitive);
        points_->setRowHidden(row, !(matches && (over || !overOnly_->isChecked())));
    }
    // A point filtered out is no longer shown as chosen.
    const auto rows = points_->selectionModel()->selectedRows();
    // Clearing the selection raises itemSelectionChanged, so ShowChosenPoint empties the shots
    // table and the plot.
    if (!rows.isEmpty() && points_->isRowHidden(rows.first().row())) points_->clearSelection();
}

// Returns the number exactly as shown, or empty when no row is selected.
std::string PointsWindow::ChosenPoint() const {
    const auto rows = points_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    const QTableWidgetItem* item = points_->item(rows.first().row(), kPointNumberColumn);
    return item ? ToText(item->text()) : std::string();
}

// Selects the first row whose number text equals `number`; with no match, the selection is left as
// it was.
void PointsWindow::ChoosePoint(const std::string& number) {
    for (int row = 0; row < points_->rowCount(); ++row) {
        QTableWidgetItem* item = points_->item(row, kPointNumberColumn);
        if (ToText(item->text()) == number) {
            points_->selectRow(row);
            points_->scrollToItem(item);
            return;
        }
    }
}

// Returns at once during any fill. It sets filling_ itself because setItem raises cellChanged,
// which ShotChanged must ignore.
void PointsWindow::ShowChosenPoint() {
    if (filling_) return;
    const auto rows = points_->selectionModel()->selectedRows();
    filling_ = true;
    shots_->clearContents();
    shots_->setRowCount(0);
    if (rows.isEmpty()) {
        plot_->Clear();
        filling_ = false;
        return;
    }
    // Found by the stored index rather than the row, since sorting moves rows.
    const int32_t index =
        points_->item(rows.first().row(), kPointNumberColumn)->data(kIndexRole).toInt();
    // shown_ is kept for ShotChanged and SavePlot. The shots table is never sorted, so its row i
    // is always shown_.ShotResults[i].
    shown_ = ResultOfPoint(session_, index);
    const uint8_t h = session_.Last.HorReportDecimals, v = session_.Last.VerReportDecimals;
    shots_->setRowCount(static_cast<int>(shown_.ShotResults.size()));
    int row = 0;
    for (const ShotResult& s : shown_.ShotResults) {
        FillRow(*shots_, row, kShotColumns,
                ShotRow{s, SourcePath(session_, s.File), shown_.HorShots > 0}, h, v);
        // An excluded shot is greyed in every cell but its box. Otherwise a marked shot has only
        // its Mark text in red.
        if (s.Excluded) {
            for (int c = 0; c < shots_->columnCount(); ++c)
                if (c != kExcludedColumn)
                    shots_->item(row, c)->setForeground(QColor(130, 130, 130));
        } else if (s.Suspect || s.Worst || s.VerWorst) {
            shots_->item(row, kMarkColumn)->setForeground(QColor(200, 0, 0));
        }
        ++row;
    }
    shots_->resizeColumnsToContents();
    PlotUnits units;
    // Any unit letter other than 'm' is written as ft.
    units.unit = UnitLetter(session_.Options) == 'm' ? "m" : "ft";
    units.horDecimals = h;
    units.verDecimals = v;
    plot_->SetPoint(shown_, session_.Last.HorLimitInUse, session_.Last.VerLimitInUse, units);
    filling_ = false;
}

// Ignores changes made while filling, while out of date, and any row outside the shown point's
// shots.
void PointsWindow::ShotChanged(int row, int column) {
    if (filling_ || outOfDate_ || row < 0 || static_cast<size_t>(row) >= shown_.ShotResults.size())
        return;
    if (column != kExcludedColumn && column != kReasonColumn) return;
    const ShotResult& s = shown_.ShotResults[static_cast<size_t>(row)];
    const bool excluded = shots_->item(row, kExcludedColumn)->checkState() == Qt::Checked;
    // A reason typed for a shot that is not left out waits for its check box.
    if (column == kReasonColumn && !excluded) return;
    // The reason is trimmed before it is passed on; a row without a reason item passes an empty
    // string.
    const QTableWidgetItem* reason = shots_->item(row, kReasonColumn);
    // The report is computed again and the tables refilled once this signal has returned.
    exclude_(shown_.Number, SourcePath(session_, s.File), s.Line, excluded,
             reason ? Trim(ToText(reason->text())) : std::string());
}

// The header line, then only the visible rows in their displayed order, with cells separated by
// tabs and a newline after every line. The copy therefore matches what the filter shows.
QString PointsWindow::TableText() const {
    QStringList lines;
    QStringList heading;
    for (int c = 0; c < points_->columnCount(); ++c)
        heading << points_->horizontalHeaderItem(c)->text();
    lines << heading.join('\t');
    for (int row = 0; row < points_->rowCount(); ++row) {
        if (points_->isRowHidden(row)) continue;
        QStringList cells;
        for (int c = 0; c < points_->columnCount(); ++c)
            cells << (points_->item(row, c) ? points_->item(row, c)->text() : QString());
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

void PointsWindow::CopyTable() {
    QGuiApplication::clipboard()->setText(TableText());
}

// The proposed name comes from the last shown point. choosePlotFile_, when set, replaces the
// dialog. An empty path means the choice was cancelled, and SaveTo decides the format from the
// extension.
void PointsWindow::SavePlot() {
    const QString proposed = "point-" + FromText(shown_.Number) + ".png";
    const QString path =
        choosePlotFile_ ? choosePlotFile_(proposed)
                        : QFileDialog::getSaveFileName(this, "Save Plot As", proposed,
                                                       "PNG image (*.png);;SVG drawing (*.svg)");
    if (path.isEmpty()) return;
    // Any failure to open, write or flush is reported together with the path.
    if (!plot_->SaveTo(path)) {
        QMessageBox::critical(this, "Tandrel Error", "The plot could not be saved:\n" + path);
    }
}

}  // namespace tandrel::ui
