// frmTDLOutput: shows the computed report, prints it, saves it to the report file or as PDF.
#pragma once

#include <QDialog>
#include <QLocale>
#include <QPageSize>
#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QUndoStack;
class QWidget;

namespace tandrel {
struct Session;
class Prompts;
}  // namespace tandrel

namespace tandrel::ui {

class PrintTarget;
class ReportView;

// The report's title, from its first line: what a PDF of it is called and a print job is named.
QString ReportTitle(const std::string& reportText);
// The paper of the user's locale: Letter where it is the custom, A4 elsewhere.
QPageSize LocalePaperSize(const QLocale& locale);
// The paper a report is printed on: the locale's, or, where the locale names no country (the C
// locale of a bare system), Letter for a report in US survey feet and A4 for one in metres.
QPageSize ReportPaperSize(const QLocale& locale, bool usFeet);

class ReportWindow : public QDialog {
    Q_OBJECT
  public:
    // `chooseSaveFile` asks where Save to File writes the report (nothing when cancelled);
    // `choosePdf` asks where to save the PDF, starting from a proposed name.
    using ChooseFile = std::function<std::optional<QString>(const QString& proposed)>;
    ReportWindow(Session& session, Prompts& prompts, PrintTarget& printer,
                 ChooseFile chooseSaveFile, ChooseFile choosePdf, QWidget* parent);

    // Shows ReportText beside the main window, which stays usable, and raises the window. The
    // view reads the report where it is, so a long report opens at once.
    void ShowReport();
    // Shows ReportText in the view without showing or raising the window: a report computed again
    // while the user works in another window leaves the focus there.
    void UpdateReport();
    // Undo and redo of the session's steps (shots left out), from this window too.
    void OfferUndo(QUndoStack* undo);

    void Print();
    void PrintPreview();
    void SaveAsPdf();
    // Adds this report once to a file the user chooses; the report file of later computations
    // stays as it was.
    void SaveToFile();
    // Moves to the next line, after the cursor, that marks a value over the limits (wrapping).
    void NextOverLimit();
    // The view's lines (from 0) that begin a new page; drawn as a line, not held in the text.
    std::vector<int> PageStartLines() const;

    // Shows the report with the line numbered `line` (from 0) at the top of the view.
    void ShowReportAt(int line);
    // A line beside the buttons, until the next command that says something there.
    void ShowNote(const QString& text);
    // Adds the "Points" button, which runs `showPoints`.
    void OfferPoints(std::function<void()> showPoints);
    // What computes the report again (the out-of-date bar's button and Ctrl+R).
    void OfferCompute(std::function<void()> compute) { compute_ = std::move(compute); }
    // The report shown no longer answers to the options or to what is loaded: said in the title
    // and a bar, whose text says why.
    void SetOutOfDate(bool outOfDate, const QString& why = {});
    bool outOfDate() const { return outOfDate_; }
    // Where the window's place is kept (none: nowhere); restores it.
    void SetPreferences(QSettings* prefs);

    void FindNext();
    void FindPrevious();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void ShowFindBar();
    void Found(bool found);

    Session& session_;
    Prompts& prompts_;
    PrintTarget& printer_;
    ChooseFile chooseSaveFile_;
    ChooseFile choosePdf_;
    ReportView* text_;
    QWidget* findBar_;
    QLineEdit* find_;
    QLabel* findNote_;
    QLabel* note_;
    QWidget* staleBar_;
    QLabel* staleText_;
    QPushButton* again_;
    std::function<void()> compute_;
    QSettings* prefs_ = nullptr;
    bool outOfDate_ = false;
    QHBoxLayout* buttons_;
    QPushButton* points_ = nullptr;
    uint64_t shownSerial_ = 0;
    size_t shownSize_ = 0;
};

}  // namespace tandrel::ui
