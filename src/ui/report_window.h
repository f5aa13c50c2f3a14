// frmTDLOutput: shows the computed report, prints it, saves it to the report file.
#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace tandrel {
struct Session;
class Prompts;
}  // namespace tandrel

namespace tandrel::ui {

class PrintTarget;

class ReportWindow : public QDialog {
    Q_OBJECT
  public:
    // `chooseReportFile` runs the main window's report-file chooser and returns false when it was
    // cancelled; the chosen name is then in the main window's box, returned by `reportFileBox`.
    ReportWindow(Session& session, Prompts& prompts, PrintTarget& printer,
                 std::function<bool()> chooseReportFile, std::function<QString()> reportFileBox,
                 QWidget* parent);

    // Shows ReportText, modal over the main window. A long report is put into the view piece by
    // piece, telling Session::Progress, so that the program never looks frozen.
    void ShowReport();

    void Print();
    void SaveToFile();

    // Shows the report with the line numbered `line` (from 0) at the top of the view.
    void ShowReportAt(int line);
    // Adds the "Points" button, which runs `showPoints`.
    void OfferPoints(std::function<void()> showPoints);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    Session& session_;
    Prompts& prompts_;
    PrintTarget& printer_;
    std::function<bool()> chooseReportFile_;
    std::function<QString()> reportFileBox_;
    QPlainTextEdit* text_;
    QPushButton* print_;
    QPushButton* save_;
    QPushButton* close_;
    QPushButton* points_ = nullptr;
    uint64_t shownSerial_ = 0;
    size_t shownSize_ = 0;
};

}  // namespace tandrel::ui
