/*
 * Builds the report window: the report view, a find bar and an out-of-date bar that both start
 * hidden, and a row of buttons with their shortcuts. The window only reads the session's report
 * text. UpdateReport passes the text to the view again whenever the session's serial or the text's
 * size has changed, which keeps the view's offsets in step with the string it points into. Print,
 * preview and PDF all take pages from PrintedPages and paint them with PrintPagesTo; printing goes
 * through the PrintTarget, and saving through the file-choosing callbacks. The window hides rather
 * than closes and saves its place each time it is hidden.
 */
#include "ui/report_window.h"

#include <QAction>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <filesystem>

#include "core/prompts.h"
#include "core/text.h"
#include "model/session.h"
#include "report/report_file.h"
#include "ui/qt_text.h"
#include "ui/report_printing.h"
#include "ui/report_view.h"
#include "ui/window_places.h"

namespace tandrel::ui {

namespace {

// A line of the point listing that carries an over-limit mark; the summary's own lines begin with
// the mark and are not points.
bool MarksOverLimit(const QString& line) {
    const QString trimmed = line.trimmed();
    // A point line has the mark after other text, while a trimmed line that begins with '*' is a
    // summary line. "P12 3.4*" counts, "* 2 over" does not.
    return trimmed.contains('*') && !trimmed.startsWith('*');
}

constexpr const char* kTitle = " Tandrel Report ";
constexpr const char* kGeometryKey = "report/geometry";

}  // namespace

QString ReportTitle(const std::string& reportText) {
    const std::string_view text(reportText);
    // The title is the first line, up to its first CR or LF, with runs of white space collapsed by
    // simplified().
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    QString title = FromText(std::string(first)).simplified();
    // The page number belongs to the page, not to the report.
    const qsizetype page = title.lastIndexOf(" Page ");
    // Only a " Page " after the first character cuts, and the last one is taken: "Survey  Page 1"
    // simplifies to "Survey Page 1" and becomes "Survey".
    if (page > 0) title.truncate(page);
    return title.isEmpty() ? QString("Tandrel Report") : title;
}

QPageSize LocalePaperSize(const QLocale& locale) {
    const QLocale::Territory where = locale.territory();
    // Letter for the US measurement system and the listed territories, A4 everywhere else.
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem ||
                        where == QLocale::Canada || where == QLocale::Mexico ||
                        where == QLocale::Philippines || where == QLocale::Chile ||
                        where == QLocale::Colombia || where == QLocale::Venezuela;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

QPageSize ReportPaperSize(const QLocale& locale, bool usFeet) {
    // A C locale, or one with no territory, tells nothing about paper, so the usFeet flag decides:
    // Letter when set, A4 otherwise.
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory)
        return QPageSize(usFeet ? QPageSize::Letter : QPageSize::A4);
    return LocalePaperSize(locale);
}

ReportWindow::ReportWindow(Session& session, Prompts& prompts, PrintTarget& printer,
                           ChooseFile chooseSaveFile, ChooseFile choosePdf, QWidget* parent)
    : QDialog(parent),
      session_(session),
      prompts_(prompts),
      printer_(printer),
      chooseSaveFile_(std::move(chooseSaveFile)),
      choosePdf_(std::move(choosePdf)) {
    setObjectName("frmTDLOutput");
    setWindowTitle(kTitle);
    // A window of its own (its own taskbar entry), never kept above another window: a dialog
    // type would be.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    // The main window stays usable while the report is read.
    setWindowModality(Qt::NonModal);
    setSizeGripEnabled(true);

    text_ = new ReportView(this);
    text_->setObjectName("txtReport");
    QFont font("Courier New");
    font.setPointSizeF(8.4);
    font.setStyleHint(QFont::TypeWriter);
    text_->setFont(font);
    // Wide enough for a report line (80 columns) and its scroll bar.
    text_->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QString(82, 'M')) + 24);

    findBar_ = new QWidget(this);
    findBar_->setObjectName("findBar");
    find_ = new QLineEdit(findBar_);
    find_->setObjectName("txtFind");
    auto* findLabel = new QLabel("&Find:", findBar_);
    findLabel->setBuddy(find_);
    auto* findNext = new QPushButton("Find &Next", findBar_);
    findNext->setObjectName("btnFindNext");
    findNext->setAutoDefault(false);
    auto* findPrevious = new QPushButton("Find P&revious", findBar_);
    findPrevious->setObjectName("btnFindPrevious");
    findPrevious->setAutoDefault(false);
    findNote_ = new QLabel(findBar_);
    findNote_->setObjectName("lblFindNote");
    auto* findRow = new QHBoxLayout(findBar_);
    findRow->setContentsMargins(0, 0, 0, 0);
    findRow->addWidget(findLabel);
    findRow->addWidget(find_, 1);
    findRow->addWidget(findNext);
    findRow->addWidget(findPrevious);
    findRow->addWidget(findNote_);
    findBar_->hide();
    // Escape in the find box closes the find bar, not the report.
    find_->installEventFilter(this);

    staleBar_ = new QWidget(this);
    staleBar_->setObjectName("staleBar");
    staleBar_->setAutoFillBackground(true);
    QPalette warm = staleBar_->palette();
    warm.setColor(QPalette::Window, QColor(255, 243, 205));
    warm.setColor(QPalette::WindowText, Qt::black);
    staleBar_->setPalette(warm);
    auto* staleText = staleText_ = new QLabel(staleBar_);
    staleText->setObjectName("lblStale");
    staleText->setWordWrap(true);
    auto* again = again_ = new QPushButton("Compute &Again", staleBar_);
    again->setObjectName("btnComputeAgain");
    again->setToolTip("Compute the report again from the loaded files (Ctrl+R).");
    again->setAutoDefault(false);
    auto* staleRow = new QHBoxLayout(staleBar_);
    staleRow->addWidget(staleText, 1);
    staleRow->addWidget(again);
    staleBar_->hide();
    // Does nothing while compute_ is empty; the Ctrl+R shortcut below works the same way.
    connect(again, &QPushButton::clicked, this, [this] {
        if (compute_) compute_();
    });

    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        // No button is auto-default, so Return in the find box only runs the find and never
        // presses a button.
        b->setAutoDefault(false);
        return b;
    };
    auto* overLimit = button("btnNextOver", "Next &Over Limit",
                             "Go to the next point with a value over the limits.");
    auto* print = button("btnPrint", "Send to &Printer", "Open the print dialog.");
    auto* preview = button("btnPreview", "Print Pre&view", "See the pages as they will print.");
    auto* pdf = button("btnPdf", "Save as P&DF", "Save the printed pages as a PDF file.");
    auto* save = button("btnSave", "&Save to File", "Save this report to a text file.");
    auto* close =
        button("btnClose", "&Close Report", "Close the report dialog.  It can be reopened.");

    note_ = new QLabel(this);
    note_->setObjectName("lblReportNote");
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(overLimit);
    // The note sits after the first button; OfferPoints inserts its button at index 1, between the
    // two.
    buttons_->addWidget(note_);
    buttons_->addStretch();
    for (QPushButton* b : {print, preview, pdf, save, close}) buttons_->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addWidget(staleBar_);
    column->addWidget(text_, 1);
    column->addWidget(findBar_);
    column->addLayout(buttons_);

    connect(print, &QPushButton::clicked, this, &ReportWindow::Print);
    connect(preview, &QPushButton::clicked, this, &ReportWindow::PrintPreview);
    connect(pdf, &QPushButton::clicked, this, &ReportWindow::SaveAsPdf);
    connect(save, &QPushButton::clicked, this, &ReportWindow::SaveToFile);
    connect(overLimit, &QPushButton::clicked, this, &ReportWindow::NextOverLimit);
    // Escape closes through reject(), which only hides the dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(findNext, &QPushButton::clicked, this, &ReportWindow::FindNext);
    connect(findPrevious, &QPushButton::clicked, this, &ReportWindow::FindPrevious);
    connect(find_, &QLineEdit::returnPressed, this, &ReportWindow::FindNext);
    // Editing the wanted text clears an earlier "Not found".
    connect(find_, &QLineEdit::textChanged, findNote_, &QLabel::clear);

    auto shortcut = [this](QKeySequence keys, auto slot) {
        // The shortcuts belong to this window, so they act only while it is active.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Print, [this] { Print(); });
    shortcut(QKeySequence::Save, [this] { SaveToFile(); });
    shortcut(QKeySequence::Find, [this] { ShowFindBar(); });
    shortcut(QKeySequence::FindNext, [this] { FindNext(); });
    shortcut(QKeySequence::FindPrevious, [this] { FindPrevious(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), [this] {
        if (compute_) compute_();
    });

    // About a hundred columns by forty lines, as much of it as the screen holds.
    const QFontMetrics metrics(font);
    resize(FittingSize(*this, QSize(metrics.horizontalAdvance(QString(100, 'M')) + 48,
                                    metrics.lineSpacing() * 40 + 120)));
}

void ReportWindow::SetPreferences(QSettings* prefs) {
    prefs_ = prefs;
    // Restores the place that hideEvent saves under the same key.
    RestorePlace(*this, prefs_, kGeometryKey);
}

void ReportWindow::hideEvent(QHideEvent* event) {
    // Saved on every hide, whether by Close, Escape or the window's own close button.
    KeepPlace(*this, prefs_, kGeometryKey);
    QDialog::hideEvent(event);
}

void ReportWindow::SetOutOfDate(bool outOfDate, const QString& why) {
    outOfDate_ = outOfDate;
    // The reason given, or a default one, is shown with ": it is out of date." added after it.
    staleText_->setText(
        (why.isEmpty() ? QString("The options have changed since this report was computed") : why) +
        ": it is out of date.");
    // With nothing loaded there is nothing to compute.
    again_->setEnabled(session_.Files.FileCount > 0);
    // While out of date the title gains a mark; the trailing space in kTitle separates the two.
    setWindowTitle(outOfDate ? QString(kTitle) + "(out of date) " : QString(kTitle));
    staleBar_->setVisible(outOfDate);
}

void ReportWindow::ShowFindBar() {
    findBar_->show();
    find_->setFocus();
    // Selecting the old text lets a new search be typed straight over it.
    find_->selectAll();
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == find_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        findBar_->hide();
        findNote_->clear();
        text_->setFocus();
        // Returning true keeps Escape from reaching the dialog, where it would hide the report.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ReportWindow::UpdateReport() {
    // The view holds only a pointer into session_.ReportText and offsets into it, so it is indexed
    // again when the report has a new serial or a different size. While the shown serial is 0,
    // every call indexes.
    if (shownSerial_ != session_.ReportSerial || shownSize_ != session_.ReportText.size() ||
        shownSerial_ == 0) {
        shownSerial_ = session_.ReportSerial;
        shownSize_ = session_.ReportText.size();
        text_->SetText(session_.ReportText);
    }
}

void ReportWindow::OfferUndo(QUndoStack* undo) {
    // The actions come from the given stack, so their text and enabled state follow it. Added to
    // this window, their shortcuts work while the report is active.
    QAction* undoAction = undo->createUndoAction(this, "&Undo");
    undoAction->setObjectName("actReportUndo");
    undoAction->setShortcuts(QKeySequence::Undo);
    QAction* redoAction = undo->createRedoAction(this, "&Redo");
    redoAction->setObjectName("actReportRedo");
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addActions({undoAction, redoAction});
}

void ReportWindow::ShowReport() {
    UpdateReport();
    show();
    // raise and activateWindow bring a report that is already open to the front.
    raise();
    activateWindow();
}

std::vector<int> ReportWindow::PageStartLines() const {
    return text_->pageStartLines();
}

void ReportWindow::FindNext() {
    const QString wanted = find_->text();
    if (wanted.isEmpty()) return ShowFindBar();
    // From the top again when nothing follows.
    Found(text_->find(wanted) || text_->find(wanted, true));
}

void ReportWindow::FindPrevious() {
    const QString wanted = find_->text();
    if (wanted.isEmpty()) return ShowFindBar();
    // Searches before the selection first and then again from the bottom, wrapping the other way.
    Found(text_->findBackward(wanted) || text_->findBackward(wanted, true));
}

void ReportWindow::Found(bool found) {
    // The bar is shown even when the search came from a shortcut while it was hidden, so the note
    // can be seen.
    findBar_->show();
    findNote_->setText(found ? QString() : QString("Not found"));
}

void ReportWindow::NextOverLimit() {
    const int lines = text_->lineCount();
    const int current = text_->cursorPosition().line;
    note_->clear();
    for (int seen = 1; seen <= lines; ++seen) {
        const int line = (current + seen) % lines;
        if (MarksOverLimit(text_->lineText(line))) {
            // Two moves select the whole line: the first puts the anchor at its start, the second
            // extends the selection to its end.
            text_->moveCursorTo({line, 0});
            text_->moveCursorTo({line, INT_MAX}, true);
            text_->centerOnLine(line);
            return;
        }
    }
    // With no match, the note tells whether limits were checked at all.
    note_->setText(session_.Options.IncLimit ? "No point is over the limits."
                                             : "No limits are checked in this report.");
}

void ReportWindow::ShowReportAt(int line) {
    ShowReport();
    // A line out of range just shows the report, with the cursor left where it was.
    if (line < 0 || line >= text_->lineCount()) return;
    text_->moveCursorTo({line, 0});
    text_->scrollToLine(line);
}

void ReportWindow::ShowNote(const QString& text) {
    note_->setText(text);
}

void ReportWindow::OfferPoints(std::function<void()> showPoints) {
    // Only the first call adds the button; later calls keep the first callback.
    if (points_) return;
    points_ = new QPushButton("Po&ints", this);
    points_->setObjectName("btnPoints");
    points_->setToolTip("Inspect the shots of every point.");
    points_->setAutoDefault(false);
    buttons_->insertWidget(1, points_);
    connect(points_, &QPushButton::clicked, this, std::move(showPoints));
}

void ReportWindow::SaveToFile() {
    // Proposes the name last saved to, or else the automatic report name.
    const std::string proposed =
        session_.ReportFileName.empty() ? session_.AutoReportFileName : session_.ReportFileName;
    const auto chosen = chooseSaveFile_(FromPath(proposed));
    if (!chosen) return;
    // The chosen name is turned into the system's path bytes and trimmed; a blank name saves
    // nothing.
    const std::string name = Trim(ToPath(*chosen));
    if (name.empty()) return;
    if (WriteReportTextOrTell(session_, name, prompts_))
        note_->setText("Saved to " + FromPath(name));
}

void ReportWindow::SaveAsPdf() {
    std::filesystem::path proposed = session_.AutoReportFileName;
    // The proposed PDF name is the automatic report name with its extension replaced by .pdf.
    proposed.replace_extension(".pdf");
    const auto chosen = choosePdf_(FromPath(proposed.string()));
    if (!chosen) return;
    QString name = *chosen;
    // A name typed without an extension gets .pdf; a name with any other extension keeps it.
    if (QFileInfo(name).suffix().isEmpty()) name += ".pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(name);
    printer.setDocName(ReportTitle(session_.ReportText));
    // The paper follows the locale, or the report's units when the locale gives no answer.
    printer.setPageSize(ReportPaperSize(QLocale(), session_.Options.EnglishUnits));
    printer.setPageOrientation(QPageLayout::Portrait);
    QString error;
    if (!PrintPagesTo(printer, PrintedPages(session_.ReportText), error)) {
        prompts_.ShowMessage(
            kErrorTitle,
            "The report could not be saved as PDF:\r\n" + ToPath(name) + "\r\n" + ToText(error),
            MessageIcon::Critical);
        return;
    }
    note_->setText("Saved as PDF: " + name);
}

void ReportWindow::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(ReportPaperSize(QLocale(), session_.Options.EnglishUnits));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(ReportTitle(session_.ReportText));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(" Tandrel Report Preview");
    const std::vector<QStringList> pages = PrintedPages(session_.ReportText);
    // The preview asks for the pages each time it repaints, and each time the pages worked out
    // once above are drawn. pages outlives the dialog because exec() blocks until it closes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&pages](QPrinter* target) {
        QString error;
        PrintPagesTo(*target, pages, error);
    });
    preview.exec();
}

void ReportWindow::Print() {
    const std::vector<QStringList> all = PrintedPages(session_.ReportText);
    // The dialog's page range is bounded by the page count of the whole report.
    const std::optional<PrintChoice> choice =
        printer_.ChoosePrint(this, static_cast<int>(all.size()));
    if (!choice) return;
    const std::vector<QStringList> pages = ChosenPages(all, *choice);
    // Each copy is a job of its own, since ChoosePrint left the printer at one copy. The first
    // failure stops the remaining copies and is reported.
    for (int copy = 0; copy < choice->copies; ++copy) {
        QString error;
        if (!printer_.PrintJob(pages, ReportTitle(session_.ReportText), error)) {
            prompts_.ShowMessage(kErrorTitle,
                                 "The report could not be printed:\r\n" + ToText(error),
                                 MessageIcon::Critical);
            return;
        }
    }
}

}  // namespace tandrel::ui
