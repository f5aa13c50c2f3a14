/*
 * Turns the report's text into pages of Latin-1 lines and paints them in a fixed-pitch font,
 * either on a QPrinter the caller owns (PrintPagesTo) or on the one QtPrintTarget keeps between
 * ChoosePrint and PrintJob. ChoosePrint reads the copies and the page range out of the dialog,
 * then resets the printer to one copy of all pages. The caller picks the pages with ChosenPages
 * and repeats the job once per copy.
 */
#include "ui/report_printing.h"

#include <QAbstractPrintDialog>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "ui/qt_text.h"

namespace tandrel::ui {

std::vector<QStringList> PrintedPages(const std::string& reportText) {
    std::vector<QStringList> pages;
    std::string_view rest = reportText;
    while (!rest.empty()) {
        const size_t feed = rest.find('\f');
        std::string_view page = rest.substr(0, feed);
        // The feed and the two bytes after it (the CR LF that follows it) are skipped, and min
        // stops a feed near the end from running past it. For "A\r\n\f\r\nB" the feed is at 3, the
        // first page is "A\r\n" and the next page starts at 6 with "B".
        rest = feed == std::string_view::npos ? std::string_view{}
                                              : rest.substr(std::min(rest.size(), feed + 3));
        // These four empty lines are drawn as blank rows at the top of every page.
        QStringList lines = {"", "", "", ""};
        // A trailing line end ends the last line; it does not open another one.
        if (page.size() >= 2 && page.substr(page.size() - 2) == "\r\n") page.remove_suffix(2);
        size_t start = 0;
        while (true) {
            const size_t end = page.find("\r\n", start);
            // With no CR LF left, end is npos, so the substr count is huge and substr takes the
            // rest of the page.
            lines << FromText(std::string(page.substr(start, end - start)));
            if (end == std::string_view::npos) break;
            start = end + 2;
        }
        pages.push_back(lines);
    }
    return pages;
}

struct QtPrintTarget::Printer {
    QPrinter printer{QPrinter::HighResolution};
};

QtPrintTarget::QtPrintTarget() : printer_(new Printer) {}
QtPrintTarget::~QtPrintTarget() {
    delete printer_;
}

std::vector<QStringList> ChosenPages(const std::vector<QStringList>& pages,
                                     const PrintChoice& choice) {
    // Turns the 1-based range into a half-open index range clamped to the page count; a lastPage
    // below firstPage is raised to it. With firstPage 2 and lastPage 5 on 3 pages, first is 1 and
    // last is 3, giving pages 2 and 3.
    if (choice.firstPage <= 0) return pages;
    const auto first = std::min(pages.size(), static_cast<size_t>(choice.firstPage - 1));
    const auto last =
        std::min(pages.size(), static_cast<size_t>(std::max(choice.firstPage, choice.lastPage)));
    return {pages.begin() + static_cast<std::ptrdiff_t>(first),
            pages.begin() + static_cast<std::ptrdiff_t>(last)};
}

std::optional<PrintChoice> QtPrintTarget::ChoosePrint(QWidget* parent, int pageCount) {
    QPrinter& printer = printer_->printer;
    // Reset before each dialog, because the dialog opens with the printer's current settings and
    // would otherwise offer the last choice again.
    printer.setCopyCount(1);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    // The page range may run from 1 to the page count; an empty report still gets 1, so the range
    // stays valid.
    dialog.setMinMax(1, std::max(1, pageCount));
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintPageRange;
    // Without a print system the only printer is Qt's PDF output: keep it so that a report can
    // always be printed to a file.
    if (QPrinterInfo::availablePrinters().isEmpty()) options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    PrintChoice choice;
    choice.copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);  // every copy is a job of its own
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        choice.firstPage = printer.fromPage();
        choice.lastPage = printer.toPage();
    }
    // The pages are chosen here; the printer then takes every page it is given.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    return choice;
}

bool QtPrintTarget::PrintJob(const std::vector<QStringList>& pages, const QString& documentName,
                             QString& error) {
    printer_->printer.setDocName(documentName);
    return PrintPagesTo(printer_->printer, pages, error);
}

bool PrintPagesTo(QPrinter& printer, const std::vector<QStringList>& pages, QString& error) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "The printer could not be started.";
        return false;
    }
    QFont font("Courier New", 11);
    font.setStyleHint(QFont::TypeWriter);
    painter.setFont(font);
    const QFontMetrics metrics(painter.font(), &printer);
    const int lineHeight = metrics.lineSpacing();
    // The paintable height in device pixels. A baseline below it moves on to a new sheet.
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    bool first = true;
    for (const QStringList& page : pages) {
        if (!first && !printer.newPage()) {
            error = "The printer refused a new page.";
            painter.end();
            return false;
        }
        first = false;
        int y = metrics.ascent();
        for (const QString& line : page) {
            // A page longer than the paper continues on the next sheet rather than being cut.
            if (y > pageHeight) {
                printer.newPage();
                y = metrics.ascent();
            }
            painter.drawText(0, y, line);
            y += lineHeight;
        }
    }
    if (!painter.end()) {
        error = "The print job could not be completed.";
        return false;
    }
    return true;
}

}  // namespace tandrel::ui
