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

class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    // The print dialog: the number of copies chosen, or nothing when it was cancelled.
    virtual std::optional<int> ChooseCopies(QWidget* parent) = 0;
    // One print job of these pages; false with the reason when the printer failed.
    virtual bool PrintJob(const std::vector<QStringList>& pages, QString& error) = 0;
};

// Prints through Qt PrintSupport in "Courier New" 11 pt (Liberation Mono on Linux). Where no print
// system is installed Qt offers only its PDF output, which is kept available.
class QtPrintTarget : public PrintTarget {
  public:
    QtPrintTarget();
    ~QtPrintTarget() override;
    std::optional<int> ChooseCopies(QWidget* parent) override;
    bool PrintJob(const std::vector<QStringList>& pages, QString& error) override;

  private:
    struct Printer;
    Printer* printer_;
};

}  // namespace tandrel::ui
