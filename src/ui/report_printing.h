// Printing the report: the pages as the printer gets them, and the printer behind a seam.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace tandrel::ui {

// The report split at its form feeds (each followed by CR LF), every page opened by four empty
// lines (the top margin), line ends starting new lines.
std::vector<QStringList> PrintedPages(const std::string& reportText);

// One print job of these pages on `printer`, in "Courier New" 11 pt.
bool PrintPagesTo(QPrinter& printer, const std::vector<QStringList>& pages, QString& error);

// What the print dialog was left with. Pages count from 1; a first page of 0 means every page.
struct PrintChoice {
    int copies = 1;
    int firstPage = 0;
    int lastPage = 0;
};

// The pages of `pages` that `choice` asks for.
std::vector<QStringList> ChosenPages(const std::vector<QStringList>& pages,
                                     const PrintChoice& choice);

class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    // The print dialog for a report of `pageCount` pages, or nothing when it was cancelled.
    virtual std::optional<PrintChoice> ChoosePrint(QWidget* parent, int pageCount) = 0;
    // One print job of these pages, named `documentName` in the print queue; false with the
    // reason when the printer failed.
    virtual bool PrintJob(const std::vector<QStringList>& pages, const QString& documentName,
                          QString& error) = 0;
};

// Prints through Qt PrintSupport in "Courier New" 11 pt (Liberation Mono on Linux). Where no print
// system is installed Qt offers only its PDF output, which is kept available.
class QtPrintTarget : public PrintTarget {
  public:
    QtPrintTarget();
    ~QtPrintTarget() override;
    std::optional<PrintChoice> ChoosePrint(QWidget* parent, int pageCount) override;
    bool PrintJob(const std::vector<QStringList>& pages, const QString& documentName,
                  QString& error) override;

  private:
    struct Printer;
    Printer* printer_;
};

}  // namespace tandrel::ui
