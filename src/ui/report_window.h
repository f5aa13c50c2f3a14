// frmTDLOutput: shows the computed report, prints it, saves it to the report file or as PDF.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tandrel {
struct Session;
class Prompts;
}  // namespace tandrel

namespace tandrel::ui {

class PrintTarget;
class ReportView;

class ReportWindow : public QDialog {
    Q_OBJECT
  public:
    // `chooseReportFile` runs the main window's report-file chooser and returns false when it was
    // cancelled; the chosen name is then in the main window's box, returned by `reportFileBox`.
    // `choosePdf` asks where to save the PDF (nothing when cancelled), starting from a proposed
    // name.
    ReportWindow(Session& session, Prompts& prompts, PrintTarget& printer,
                 std::function<bool()> chooseReportFile, std::function<QString()> reportFileBox,
                 std::function<std::optional<QString>(const QString&)> choosePdf, QWidget* parent);

    // Shows ReportText beside the main window, which stays usable. The view reads the report where
    // it is, so a long report opens at once.
    void ShowReport();

    void Print();
    void PrintPreview();
    void SaveAsPdf();
    void SaveToFile();
    // Moves to the next line, after the cursor, that marks a value over the limits (wrapping).
    void NextOverLimit();
    // The view's lines (from 0) that begin a new page; drawn as a line, not held in the text.
    std::vector<int> PageStartLines() const;

    // Shows the report with the line numbered `line` (from 0) at the top of the view.
    void ShowReportAt(int line);
    // Adds the "Points" button, which runs `showPoints`.
    void OfferPoints(std::function<void()> showPoints);

  private:
    void FindNext();

    Session& session_;
    Prompts& prompts_;
    PrintTarget& printer_;
    std::function<bool()> chooseReportFile_;
    std::function<QString()> reportFileBox_;
    std::function<std::optional<QString>(const QString&)> choosePdf_;
    ReportView* text_;
    QWidget* findBar_;
    QLineEdit* find_;
    QHBoxLayout* buttons_;
    QPushButton* points_ = nullptr;
    uint64_t shownSerial_ = 0;
    size_t shownSize_ = 0;
};

}  // namespace tandrel::ui
