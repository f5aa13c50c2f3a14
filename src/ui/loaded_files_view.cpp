/*
 * Shows one row per loaded file in a read-only table, pairing each load summary with its file by
 * index. Every cell of a row carries the same HTML tooltip: the first line of each kind the load
 * met, its conversions and its advice. The dock holds that table at the bottom of the main window
 * and starts hidden. On each Show it grows the window when rows first appear and shrinks it back
 * when they are gone. grownForList_ carries the height added between those two calls, so the
 * shrink takes back what the last growth added.
 */
#include "ui/loaded_files_view.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "core/text.h"
#include "loading/file_loading.h"
#include "model/loading_context.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// The order here must match the cells array in Show, since kColumns sizes both the header and the
// loop over cells.
const char* const kHeaders[] = {"File",    "Read As",  "Records",     "Stored",
                                "Skipped", "Unusable", "Conversions", "Columns Not Read"};
constexpr int kColumns = static_cast<int>(std::size(kHeaders));

// "converted from meters to feet; converted from EPSG:4326 to EPSG:2227", or "none".
std::string ConversionsText(const LoadSummary& s) {
    std::string text;
    // The separator goes only between items, never before the first.
    for (const std::string& c : ConversionsOf(s)) text += (text.empty() ? "" : "; ") + c;
    return text;
}

// Items are selectable but never editable; once setItem takes one, the table owns it.
QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The first line of each kind, where it is and what it holds: the header row, the first line
// skipped, the first record without usable coordinates, the first with text after a number.
QString FirstLines(const LoadSummary& s) {
    QStringList lines;
    auto add = [&lines](const char* kind, int64_t line, const std::string& text) {
        // A line number of 0 or less means the load met no line of that kind, so nothing is added.
        if (line <= 0) return;
        // Shown as plain text, its control characters visible, a long line cut.
        lines << QString("%1: line %2: %3")
                     .arg(kind)
                     .arg(line)
                     .arg(FromText(QuotedText(text)).toHtmlEscaped());
    };
    add("Header row", s.HeaderRow, s.HeaderRowText);
    add("First line skipped as a title or comment", s.FirstSkippedLine, s.FirstSkippedText);
    add("First record without usable coordinates", s.FirstUnusableLine, s.FirstUnusableText);
    add("First record with text after a number", s.FirstTextAfterNumberLine,
        s.FirstTextAfterNumberText);
    // Only non-empty texts are added; the prefix is plain and the text is escaped for the HTML
    // tooltip.
    auto say = [&lines](const char* kind, const std::string& text) {
        if (!text.empty()) lines << QString(kind) + FromText(text).toHtmlEscaped();
    };
    say("Conversions: ", ConversionsText(s));
    say("Columns not read: ", s.ColumnsNotRead);
    say("Columns chosen: ", s.ColumnChoices);
    say("Units named in the header row: ", s.NamedUnits);
    say("The ", HugeElevationText(s));
    say("", OutsideAreaText(s));
    if (s.LooksGeographic)
        lines << "The coordinates look like longitude and latitude: to convert them, choose the "
                 "letters O and A for their columns with File > Point File Layout and load the "
                 "file again.";
    // An empty string leaves the cells without a tooltip; the pre style keeps the escaped text's
    // spacing.
    return lines.isEmpty() ? QString()
                           : "<p style='white-space:pre'>" + lines.join("<br>") + "</p>";
}

}  // namespace

LoadedFilesView::LoadedFilesView(QWidget* parent) : QTableWidget(0, kColumns, parent) {
    setObjectName("tblLoadedFiles");
    QStringList headers;
    for (const char* h : kHeaders) headers << h;
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
}

QSize LoadedFilesView::sizeHint() const {
    // The header, four rows at the default row height, a horizontal scroll bar and the frame on
    // both edges; the width is left to the base class.
    const int height = horizontalHeader()->sizeHint().height() +
                       4 * verticalHeader()->defaultSectionSize() +
                       horizontalScrollBar()->sizeHint().height() + 2 * frameWidth();
    return {QTableWidget::sizeHint().width(), height};
}

void LoadedFilesView::Show(const LoadedFileList& files) {
    // Removing every row deletes the earlier items, so each Show rebuilds the list from scratch.
    setRowCount(0);
    // Stops at the shorter list, so a summary without a matching entry is not shown.
    for (size_t i = 0; i < files.Summaries.size() && i < files.Entries.size(); ++i) {
        const LoadSummary& s = files.Summaries[i];
        const int row = rowCount();
        insertRow(row);
        const QString tip = FirstLines(s);
        QTableWidgetItem* const cells[] = {
            Cell(FromPath(files.Entries[i]), false),
            Cell(FromText(s.ReadAs), false),
            Cell(QString::number(s.RecordsRead), true),
            Cell(QString::number(s.ShotsStored), true),
            Cell(QString::number(s.SkippedLines), true),
            Cell(QString::number(s.UnusableRecords), true),
            Cell(FromText(ConversionsText(s)), false),
            Cell(FromText(s.ColumnsNotRead), false),
        };
        for (int column = 0; column < kColumns; ++column) {
            cells[column]->setToolTip(tip);
            setItem(row, column, cells[column]);
        }
    }
    resizeColumnsToContents();
}

LoadedFilesDock::LoadedFilesDock(QMainWindow* window)
    : QDockWidget("Loaded Files", window), window_(window), view_(new LoadedFilesView) {
    setObjectName("dockLoadedFiles");
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setWidget(view_);
    window->addDockWidget(Qt::BottomDockWidgetArea, this);
    hide();
}

void LoadedFilesDock::Show(const LoadedFileList& files) {
    view_->Show(files);
    const bool any = view_->rowCount() > 0;
    // Only the first appearance grows the window. For example, a 600-high window with a 150 list
    // and a 5 separator wants 755; with 700 available, room is 652. The window becomes 652 and
    // grownForList_ is 52.
    if (any && isHidden()) {
        // The list takes room of its own below the controls, which keep theirs.
        show();
        const int list = sizeHint().height();
        const int wanted = window_->height() + list +
                           window_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
        const QScreen* screen = window_->screen();
        // With no screen, room equals wanted, so the cap has no effect.
        const int room = screen ? screen->availableGeometry().height() - 48 : wanted;
        const int before = window_->height();
        // The max keeps a window already taller than room from shrinking.
        window_->resize(window_->width(), std::max(before, std::min(wanted, room)));
        // Gives the dock the list's own height in the room the window gained.
        window_->resizeDocks({this}, {list}, Qt::Vertical);
        grownForList_ = window_->height() - before;
    } else if (!any && !isHidden()) {
        // Clear All leaves the window as it was before the first load.
        hide();
        // Takes back only the recorded growth, which is 0 if the window could not grow.
        window_->resize(window_->width(), window_->height() - grownForList_);
        grownForList_ = 0;
    }
}

}  // namespace tandrel::ui
