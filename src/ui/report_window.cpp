#include "ui/report_window.h"

#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <set>

#include "core/prompts.h"
#include "core/text.h"
#include "model/session.h"
#include "report/report_file.h"
#include "ui/qt_text.h"
#include "ui/report_printing.h"

namespace tandrel::ui {

// The report as text, with a dashed line drawn where a printed page begins.
class ReportView : public QPlainTextEdit {
  public:
    explicit ReportView(QWidget* parent) : QPlainTextEdit(parent) {}
    std::set<int> pageStarts;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPlainTextEdit::paintEvent(event);
        if (pageStarts.empty()) return;
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
        const int bottom = event->rect().bottom();
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const int top =
                static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
            if (top > bottom) break;
            if (pageStarts.count(block.blockNumber()))
                painter.drawLine(0, top, viewport()->width(), top);
        }
    }
};

namespace {

// A line of the point listing that carries an over-limit mark; the summary's own lines begin with
// the mark and are not points.
bool MarksOverLimit(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.contains('*') && !trimmed.startsWith('*');
}

}  // namespace

ReportWindow::ReportWindow(Session& session, Prompts& prompts, PrintTarget& printer,
                           std::function<bool()> chooseReportFile,
                           std::function<QString()> reportFileBox,
                           std::function<std::optional<QString>(const QString&)> choosePdf,
                           QWidget* parent)
    : QDialog(parent),
      session_(session),
      prompts_(prompts),
      printer_(printer),
      chooseReportFile_(std::move(chooseReportFile)),
      reportFileBox_(std::move(reportFileBox)),
      choosePdf_(std::move(choosePdf)) {
    setObjectName("frmTDLOutput");
    setWindowTitle(" Tandrel Report ");
    // The main window stays usable while the report is read.
    setWindowModality(Qt::NonModal);
    setSizeGripEnabled(true);

    text_ = new ReportView(this);
    text_->setObjectName("txtReport");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setReadOnly(true);
    // Keys move through the report (Ctrl+Home, Ctrl+End, Page Down) as in any document.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
    auto* findRow = new QHBoxLayout(findBar_);
    findRow->setContentsMargins(0, 0, 0, 0);
    findRow->addWidget(findLabel);
    findRow->addWidget(find_, 1);
    findRow->addWidget(findNext);
    findBar_->hide();

    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    auto* overLimit = button("btnNextOver", "Next &Over Limit",
                             "Go to the next point with a value over the limits.");
    auto* print = button("btnPrint", "Send to &Printer", "Open the Windows Print Dialog.");
    auto* preview = button("btnPreview", "Print Pre&view", "See the pages as they will print.");
    auto* pdf = button("btnPdf", "Save as P&DF", "Save the printed pages as a PDF file.");
    auto* save = button("btnSave", "&Save to File", "Save this report to a text file.");
    auto* close =
        button("btnClose", "&Close Report", "Close the report dialog.  It can be reopened.");

    buttons_ = new QHBoxLayout;
    buttons_->addWidget(overLimit);
    buttons_->addStretch();
    for (QPushButton* b : {print, preview, pdf, save, close}) buttons_->addWidget(b);
    auto* column = new QVBoxLayout(this);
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
    connect(find_, &QLineEdit::returnPressed, this, &ReportWindow::FindNext);

    auto shortcut = [this](QKeySequence keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Print, [this] { Print(); });
    shortcut(QKeySequence::Save, [this] { SaveToFile(); });
    shortcut(QKeySequence::Find, [this] {
        findBar_->show();
        find_->setFocus();
        find_->selectAll();
    });
    shortcut(QKeySequence::FindNext, [this] { FindNext(); });

    resize(text_->minimumWidth() + 24, 424);
}

void ReportWindow::ShowReport() {
    if (shownSerial_ != session_.ReportSerial || shownSize_ != session_.ReportText.size() ||
        shownSerial_ == 0) {
        shownSerial_ = session_.ReportSerial;
        shownSize_ = session_.ReportText.size();
        // A form feed ends a page; the view draws the break and keeps the feed out of its text.
        QString text = FromText(session_.ReportText).replace("\r\n", "\n");
        text_->pageStarts.clear();
        int line = 0;
        for (const QChar c : text) {
            if (c == '\n') ++line;
            if (c == '\f') text_->pageStarts.insert(line + 1);
        }
        text.remove('\f');
        text_->clear();
        constexpr qsizetype kPiece = 1 << 20;
        qsizetype from = 0;
        while (from < text.size()) {
            qsizetype end = text.indexOf('\n', std::min(from + kPiece, text.size() - 1));
            if (end < 0) end = text.size();
            // Each piece ends a paragraph of its own: its last line end is the one appended.
            text_->appendPlainText(text.mid(from, end - from));
            from = end + 1;
            if (session_.Progress) session_.Progress(static_cast<double>(from) / text.size());
        }
        if (text.endsWith('\n')) text_->appendPlainText(QString());
        text_->moveCursor(QTextCursor::Start);
    }
    show();
    raise();
    activateWindow();
}

std::vector<int> ReportWindow::PageStartLines() const {
    return {text_->pageStarts.begin(), text_->pageStarts.end()};
}

void ReportWindow::FindNext() {
    const QString wanted = find_->text();
    if (wanted.isEmpty()) return;
    if (!text_->find(wanted)) {
        // From the top again.
        const QTextCursor kept = text_->textCursor();
        text_->moveCursor(QTextCursor::Start);
        if (!text_->find(wanted)) text_->setTextCursor(kept);
    }
}

void ReportWindow::NextOverLimit() {
    const QTextBlock current = text_->textCursor().block();
    QTextBlock block = current.next();
    for (int seen = 0; seen < text_->blockCount(); ++seen) {
        if (!block.isValid()) block = text_->document()->firstBlock();
        if (MarksOverLimit(block.text())) {
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            text_->setTextCursor(cursor);
            text_->centerCursor();
            return;
        }
        block = block.next();
    }
}

void ReportWindow::ShowReportAt(int line) {
    ShowReport();
    const QTextBlock block = text_->document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    // From the end back to the line, so that the line comes to rest at the top.
    text_->moveCursor(QTextCursor::End);
    text_->setTextCursor(QTextCursor(block));
    text_->ensureCursorVisible();
}

void ReportWindow::OfferPoints(std::function<void()> showPoints) {
    if (points_) return;
    points_ = new QPushButton("Po&ints", this);
    points_->setObjectName("btnPoints");
    points_->setToolTip("Inspect the shots of every point.");
    points_->setAutoDefault(false);
    buttons_->insertWidget(1, points_);
    connect(points_, &QPushButton::clicked, this, std::move(showPoints));
}

void ReportWindow::SaveToFile() {
    if (!chooseReportFile_()) return;
    const std::string name = Trim(ToPath(reportFileBox_()));
    if (name.empty()) return;
    session_.ReportFileName = name;
    WriteReportFileOrTell(session_, prompts_);
}

void ReportWindow::SaveAsPdf() {
    std::filesystem::path proposed = session_.AutoReportFileName;
    proposed.replace_extension(".pdf");
    const auto chosen = choosePdf_(FromPath(proposed.string()));
    if (!chosen) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*chosen);
    printer.setPageOrientation(QPageLayout::Portrait);
    QString error;
    if (!PrintPagesTo(printer, PrintedPages(session_.ReportText), error))
        prompts_.ShowMessage(
            kErrorTitle,
            "The report could not be saved as PDF:\r\n" + ToPath(*chosen) + "\r\n" + ToText(error),
            MessageIcon::Critical);
}

void ReportWindow::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(" Tandrel Report Preview");
    const std::vector<QStringList> pages = PrintedPages(session_.ReportText);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&pages](QPrinter* target) {
        QString error;
        PrintPagesTo(*target, pages, error);
    });
    preview.exec();
}

void ReportWindow::Print() {
    const std::vector<QStringList> all = PrintedPages(session_.ReportText);
    const std::optional<PrintChoice> choice =
        printer_.ChoosePrint(this, static_cast<int>(all.size()));
    if (!choice) return;
    const std::vector<QStringList> pages = ChosenPages(all, *choice);
    for (int copy = 0; copy < choice->copies; ++copy) {
        QString error;
        if (!printer_.PrintJob(pages, error)) {
            prompts_.ShowMessage(kErrorTitle,
                                 "The report could not be printed:\r\n" + ToText(error),
                                 MessageIcon::Critical);
            return;
        }
    }
}

}  // namespace tandrel::ui
