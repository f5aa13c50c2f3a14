#include "ui/loaded_files_view.h"

#include <QHeaderView>

#include "model/loading_context.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

const char* const kHeaders[] = {"File", "Read As", "Records", "Stored", "Skipped", "Unusable"};

QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Where the first line of each kind is: the header row, the first line skipped, the first record
// without usable coordinates.
QString FirstLines(const LoadSummary& s) {
    QStringList lines;
    if (s.HeaderRow > 0) lines << QString("Header row: line %1").arg(s.HeaderRow);
    if (s.FirstSkippedLine > 0)
        lines
            << QString("First line skipped as a title or comment: line %1").arg(s.FirstSkippedLine);
    if (s.FirstUnusableLine > 0)
        lines
            << QString("First record without usable coordinates: line %1").arg(s.FirstUnusableLine);
    if (s.LooksGeographic) lines << "The coordinates look like longitude and latitude.";
    return lines.join('\n');
}

}  // namespace

LoadedFilesView::LoadedFilesView(QWidget* parent) : QTableWidget(0, 6, parent) {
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

void LoadedFilesView::Show(const LoadedFileList& files) {
    setRowCount(0);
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
        };
        for (int column = 0; column < 6; ++column) {
            cells[column]->setToolTip(tip);
            setItem(row, column, cells[column]);
        }
    }
    resizeColumnsToContents();
}

}  // namespace tandrel::ui
