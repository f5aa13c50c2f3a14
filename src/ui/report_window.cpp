#include "ui/report_window.h"

#include <QEvent>
#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "core/prompts.h"
#include "core/text.h"
#include "model/session.h"
#include "report/report_file.h"
#include "ui/qt_text.h"
#include "ui/report_printing.h"

namespace tandrel::ui {

namespace {

// The layout is given in twips; at 96 pixels an inch a pixel is 15 twips.
constexpr int Px(int twips) {
    return twips / 15;
}

}  // namespace

ReportWindow::ReportWindow(Session& session, Prompts& prompts, PrintTarget& printer,
                           std::function<bool()> chooseReportFile,
                           std::function<QString()> reportFileBox, QWidget* parent)
    : QDialog(parent),
      session_(session),
      prompts_(prompts),
      printer_(printer),
      chooseReportFile_(std::move(chooseReportFile)),
      reportFileBox_(std::move(reportFileBox)) {
    setObjectName("frmTDLOutput");
    setWindowTitle(" Tandrel Report ");
    setWindowModality(Qt::ApplicationModal);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("txtReport");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setReadOnly(true);
    QFont font("Courier New");
    font.setPointSizeF(8.4);
    font.setStyleHint(QFont::TypeWriter);
    text_->setFont(font);
    text_->setGeometry(0, 0, Px(8772), Px(5400));

    auto button = [this](const char* name, const char* caption, const char* tip, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        // The buttons keep their places; a caption wider than the button widens it.
        b->setGeometry(Px(left), Px(5500), std::max(Px(1215), b->sizeHint().width()), Px(375));
        return b;
    };
    print_ = button("btnPrint", "Send to Printer", "Open the Windows Print Dialog.", 1860);
    save_ = button("btnSave", "Save to File", "Save this report to a text file.", 3780);
    close_ =
        button("btnClose", "Close Report", "Close the report dialog.  It can be reopened.", 5700);

    connect(print_, &QPushButton::clicked, this, &ReportWindow::Print);
    connect(save_, &QPushButton::clicked, this, &ReportWindow::SaveToFile);
    // Escape closes through reject(), which only hides the dialog.
    connect(close_, &QPushButton::clicked, this, &QDialog::hide);
    resize(Px(8865), Px(6360));
}

void ReportWindow::ShowReport() {
    if (shownSerial_ != session_.ReportSerial || shownSize_ != session_.ReportText.size() ||
        shownSerial_ == 0) {
        shownSerial_ = session_.ReportSerial;
        shownSize_ = session_.ReportText.size();
        // The view shows page breaks as plain line ends; printing and saving use ReportText.
        const QString text =
            FromText(session_.ReportText).replace("\f\r\n", "\n").replace("\r\n", "\n");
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

void ReportWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) resize(Px(8865), Px(6360));
    QDialog::changeEvent(event);
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
    const int height = event->size().height();
    if (height > Px(960)) text_->resize(text_->width(), height - Px(960));
    if (height > Px(1355))
        for (QPushButton* b : {print_, save_, close_}) b->move(b->x(), height - Px(860));
    // Only the height can change.
    if (event->size().width() != Px(8900)) resize(Px(8900), height);
    QDialog::resizeEvent(event);
}

void ReportWindow::SaveToFile() {
    if (!chooseReportFile_()) return;
    const std::string name = Trim(ToPath(reportFileBox_()));
    if (name.empty()) return;
    session_.ReportFileName = name;
    WriteReportFileOrTell(session_, prompts_);
}

void ReportWindow::Print() {
    const std::optional<int> copies = printer_.ChooseCopies(this);
    if (!copies) return;
    const std::vector<QStringList> pages = PrintedPages(session_.ReportText);
    for (int copy = 0; copy < *copies; ++copy) {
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
