// The window as a person uses it: keyboard, small screens, questions during long loads, printing.
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTest>
#include <set>

#include "formats/format_table.h"
#include "shown_report.h"
#include "ui/file_filters.h"
#include "ui/header_dialog.h"
#include "ui/layout_dialog.h"
#include "ui/points_window.h"
#include "ui/report_window.h"
#include "ui/startup.h"
#include "window_fixture.h"

using tandrel::test::BasicWindowFixture;
using tandrel::test::Find;
using tandrel::test::kTwoShots;
using tandrel::test::WindowFixture;
using tandrel::ui::ReportView;

namespace {

// Answers like ScriptedPrompts, and notes what the screen held while each question was open. It
// waits long enough for a progress dialog's own timer to show it.
struct WatchingPrompts : tandrel::test::ScriptedPrompts {
    // Set by a test to the main window so that each question checks whether it is showing; left
    // null, the check is skipped.
    const QWidget* window = nullptr;
    int progressDialogsDuringQuestions = 0;
    int questionsWhileWindowHidden = 0;

    void Look() {
        // Waits 700 ms so that a delayed progress dialog would have appeared. It then counts every
        // QProgressDialog that exists at that moment, whether shown or not.
        QTest::qWait(700);
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<QProgressDialog*>(w)) ++progressDialogsDuringQuestions;
        if (window && !window->isVisible()) ++questionsWhileWindowHidden;
    }
    // Looks before answering, so the counts describe the screen while the question is open.
    tandrel::Answer Ask(tandrel::Question question, const std::string& text) override {
        Look();
        return ScriptedPrompts::Ask(question, text);
    }
    std::optional<std::string> ChoosePrefixes(const std::string& path,
                                              const std::vector<std::string>& found) override {
        Look();
        return ScriptedPrompts::ChoosePrefixes(path, found);
    }
};

using WatchedFixture = BasicWindowFixture<WatchingPrompts>;

// A metric-looking file long enough for the load to report progress before its units question.
std::string LowElevations(int lines) {
    // Each line has a number, an easting near 5000 varied by i % 97, a northing of 6000 and an
    // elevation of 100. For example, i = 98 gives "98,5000.1,6000,100".
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += std::to_string(i) + ",5000." + std::to_string(i % 97) + ",6000,100\r\n";
    return text;
}

void ShowActive(QWidget& w) {
    // Key clicks reach the widget only once it is the active window, so this waits for that.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

// Each slot builds its own fixture. Cases that send keys make the window active first.
class DesktopUseTest : public QObject {
    Q_OBJECT
  private slots:
    void questionsAreNeverUnderAProgressDialog();
    void commandLineFilesAskOverTheShownWindow();
    void everyMenuAndButtonHasAnAccessLetter();
    void altLetterNeverTypesIntoABox();
    void f10AndShortcutsReachTheCommands();
    void tabLeavesTheDescriptionBox();
    void windowFitsASmallScreen();
    void clearAllAndModeSwitchKeepTheLayoutStill();
    void exportMenuOpensUnderItsButton();
    void printingHonoursThePageRange();
    void statusBarCountsFilesPointsShots();
    void reportViewDrawsPageBreaksAndMovesByKey();
    void reportFindAndNextOverLimit();
    void reportSavesAsPdfWithoutAPrintDialog();
    void reportLeavesTheMainWindowUsable();
    void severalFilesRecentFilesAndTheLastFolder();
    void filesDroppedOnTheWindowLoad();
    void reportFindBarSaysWhatItDidNotFind();
    void reportWindowSizeAndPlaceKept();
    void pdfAndPrintJobCarryTheReportsName();
    void keyboardMenusAndDropsAsADesktopHasThem();
    void dialogsOfferEachFormatAndDoneIsSaid();
};

void DesktopUseTest::questionsAreNeverUnderAProgressDialog() {
    WatchedFixture f;
    // The Confirm policy makes the low elevations raise a units question, answered No here; the
    // load still files every one of the 40000 points.
    f.session.Options.ConversionPolicy = tandrel::ConversionPolicy::Confirm;
    f.prompts.answers.push_back(tandrel::Answer::No);
    f.Load("metric.csv", LowElevations(40000));
    QCOMPARE(f.prompts.questions.size(), size_t(1));
    QCOMPARE(f.prompts.questions[0].title, std::string("Possible Units Problem"));
    QCOMPARE(f.prompts.progressDialogsDuringQuestions, 0);
    QCOMPARE(f.session.Store.PointCount(), 40000);
}

void DesktopUseTest::commandLineFilesAskOverTheShownWindow() {
    WatchedFixture f;
    // With the window set, each question checks that the window is already visible when it is
    // asked.
    f.prompts.window = f.window.get();
    // The second file's low elevations ask about units (the first one sets them silently).
    tandrel::ui::StartUp(*f.window, {f.dir.Write("a.csv", "1,5000,6000,900\r\n"),
                                     f.dir.Write("b.csv", "2,500,600,90\r\n")});
    QCOMPARE(f.prompts.questions.size(), size_t(1));
    QCOMPARE(f.prompts.questionsWhileWindowHidden, 0);
}

void DesktopUseTest::everyMenuAndButtonHasAnAccessLetter() {
    WindowFixture f;
    auto& w = *f.window;
    // Letters are unique among the menu bar's entries and within each menu.
    std::vector<QList<QAction*>> menus = {w.menuBar()->actions()};
    for (size_t i = 0; i < menus.size(); ++i) {
        std::set<QChar> letters;
        for (QAction* a : menus[i]) {
            if (a->isSeparator()) continue;
            const QString text = a->text();
            const auto amp = text.indexOf('&');
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            // insert's `second` is false for a repeated letter, and letters are compared in lower
            // case.
            QVERIFY2(letters.insert(text.at(amp + 1).toLower()).second, qPrintable(text));
            if (a->menu()) menus.push_back(a->menu()->actions());
        }
    }
    // At least the menu bar's list plus five submenus.
    QVERIFY(menus.size() >= 6);
    std::set<QChar> barLetters;
    for (QAction* a : w.menuBar()->actions())
        barLetters.insert(a->text().at(a->text().indexOf('&') + 1).toLower());
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        const QString text = b->text();
        const auto amp = text.indexOf('&');
        QVERIFY2(amp >= 0, qPrintable(text));
        QVERIFY2(!barLetters.count(text.at(amp + 1).toLower()), qPrintable(text));
    }
}

void DesktopUseTest::altLetterNeverTypesIntoABox() {
    WindowFixture f;
    auto& w = *f.window;
    auto* rFileName = Find<QLineEdit>(w, "rFileName");
    ShowActive(w);
    rFileName->setFocus();
    // Alt+Q matches no command, and the box must still be empty afterwards.
    QTest::keyClick(rFileName, Qt::Key_Q,
                    Qt::AltModifier);  // no command has Alt+Q
    QCOMPARE(rFileName->text(), QString());
    // Alt+F opens the File menu without typing into the box.
    QTest::keyClick(rFileName, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(Find<QMenu>(w, "file")->isVisible());
    Find<QMenu>(w, "file")->hide();
    QCOMPARE(rFileName->text(), QString());
    QTest::keyClicks(rFileName, "job.txt");
    QCOMPARE(rFileName->text(), QString("job.txt"));
}

void DesktopUseTest::f10AndShortcutsReachTheCommands() {
    WindowFixture f;
    auto& w = *f.window;
    ShowActive(w);
    QTest::keyClick(&w, Qt::Key_F10);
    QTRY_VERIFY(Find<QMenu>(w, "file")->isVisible());
    Find<QMenu>(w, "file")->hide();
    // Open and Quit use the platform's standard key sequences.
    QCOMPARE(Find<QAction>(w, "mnuFileAdd")->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(Find<QAction>(w, "mnuFilExit")->shortcut(), QKeySequence(QKeySequence::Quit));
    // Ctrl+S is the job's, as a document's in any program; the settings are saved from the menu.
    QCOMPARE(Find<QAction>(w, "mnuSaveJob")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(Find<QAction>(w, "mnuSaveJobAs")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QVERIFY(Find<QAction>(w, "mnuSaveAll")->shortcut().isEmpty());
    // Ctrl+O opens the open dialog; Ctrl+R computes.
    f.choosers.answers.push_back(QString::fromStdString(f.dir.Write("a.csv", kTwoShots)));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.session.Files.FileCount, 1);
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    // Ctrl+R computes a report; its window is then hidden and the main window made active again,
    // so the next keys reach the main window.
    QVERIFY(ReportStands(f.session));
    f.window->reportWindow()->hide();
    ShowActive(w);
    // Ctrl+S with no job yet asks where, as Save Job As; the settings file is not written.
    const std::string job = (f.dir.path() / "check.tandrel-job").string();
    f.choosers.answers.push_back(QString::fromStdString(job));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.window->jobPath(), job);
    // The job is written, but the settings file is not.
    QVERIFY(!std::filesystem::exists(f.session.SettingsFilePath));
    QCOMPARE(f.choosers.calls.back().title, QString("Save The Tandrel Job As"));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.choosers.calls.back().title, QString("Save The Tandrel Job As"));
    // Three dialogs in all: the open, then one for Ctrl+S and one for Ctrl+Shift+S, which still
    // asks where even though a job path is now set.
    QCOMPARE(f.choosers.calls.size(), size_t(3));
}

void DesktopUseTest::tabLeavesTheDescriptionBox() {
    WindowFixture f;
    tandrel::ui::HeaderDialog* dialog = f.window->headerDialog();
    ShowActive(*dialog);
    auto* description = dialog->findChild<QPlainTextEdit*>("txtCM");
    description->setFocus();
    QTest::keyClicks(description, "North ridge");
    // Tab moves the focus on instead of putting a tab character into the description.
    QTest::keyClick(description, Qt::Key_Tab);
    QCOMPARE(description->toPlainText(), QString("North ridge"));
    QVERIFY(!description->hasFocus());
}

void DesktopUseTest::windowFitsASmallScreen() {
    WindowFixture f;
    auto& w = *f.window;
    auto* btnExit = Find<QPushButton>(w, "btnExit");
    ShowActive(w);
    const QRect screen = w.screen()->availableGeometry();
    // On failure, the message gives the window's size against the screen's available size.
    QVERIFY2(screen.contains(w.geometry()), qPrintable(QString("%1x%2 on %3x%4")
                                                           .arg(w.width())
                                                           .arg(w.height())
                                                           .arg(screen.width())
                                                           .arg(screen.height())));
    // The list of loaded files opening below a window low on the screen leaves the whole window,
    // its status bar too, on the screen.
    w.move(screen.left(), screen.bottom() - w.frameGeometry().height() / 2);
    f.Load("a.csv", kTwoShots);
    // The window grew with the dock, above its minimum height.
    QVERIFY(w.height() > w.minimumSizeHint().height());
    QVERIFY2(
        screen.contains(w.frameGeometry()),
        qPrintable(QString("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
    // Much smaller still, the options scroll and the commands stay in sight below them, with the
    // list of loaded files open too (a laptop's screen, or a large scale).
    QVERIFY(Find<QDockWidget>(w, "dockLoadedFiles")->isVisible());
    QVERIFY(w.minimumSizeHint().height() <= 300);
    // Tried at the window's own height, then at 420 and 300 pixels. At each height the four
    // command buttons must be wholly visible, and Exit's bottom must be no lower than the status
    // bar's top.
    for (const int height : {w.height(), 420, 300}) {
        w.resize(w.width(), height);
        QTRY_COMPARE(w.height(), height);
        QVERIFY(w.findChild<QScrollArea*>("controlsScroll"));
        for (const char* name : {"btnClr", "btnExport", "btnCompute", "btnExit"}) {
            const auto* button = Find<QPushButton>(w, name);
            // A clipped button has a visible region smaller than its size.
            QVERIFY2(button->visibleRegion().boundingRect().size() == button->size(), name);
        }
        QVERIFY(btnExit->mapTo(&w, QPoint(0, btnExit->height())).y() <= w.statusBar()->y());
    }
}

void DesktopUseTest::clearAllAndModeSwitchKeepTheLayoutStill() {
    WindowFixture f;
    auto& w = *f.window;
    auto* btnAdd = Find<QPushButton>(w, "btnAdd");
    ShowActive(w);
    const QSize size = w.size();
    // Three rounds of load, compute and clear; the window's size must be unchanged after each one.
    for (int round = 0; round < 3; ++round) {
        f.Load("a" + std::to_string(round) + ".csv", kTwoShots);
        Find<QPushButton>(w, "btnCompute")->click();
        w.reportWindow()->hide();
        Find<QPushButton>(w, "btnClr")->click();
        QApplication::processEvents();
        QCOMPARE(w.size(), size);
    }
    // btnAdd's place is taken after the rounds. It must not move when the control file check box
    // appears, nor when the mode goes back.
    const int addY = btnAdd->mapTo(&w, QPoint()).y();
    Find<QRadioButton>(w, "btnIncCtl")->click();
    QApplication::processEvents();
    QVERIFY(!Find<QCheckBox>(w, "chkCtlFile")->isHidden());
    QCOMPARE(btnAdd->mapTo(&w, QPoint()).y(), addY);
    Find<QRadioButton>(w, "btnDblStb")->click();
    QApplication::processEvents();
    QCOMPARE(btnAdd->mapTo(&w, QPoint()).y(), addY);
}

void DesktopUseTest::exportMenuOpensUnderItsButton() {
    WindowFixture f;
    auto& w = *f.window;
    auto* btnExport = Find<QPushButton>(w, "btnExport");
    auto* mnuFilSav = Find<QMenu>(w, "mnuFilSav");
    ShowActive(w);
    f.Load("a.csv", kTwoShots);
    Find<QPushButton>(w, "btnCompute")->click();
    w.reportWindow()->hide();
    w.activateWindow();
    // The cursor is put far from the button so that the menu's place cannot come from the mouse,
    // and Space then opens the menu from the keyboard.
    QCursor::setPos(w.mapToGlobal(QPoint(w.width() - 5, 5)));
    btnExport->setFocus();
    QTest::keyClick(btnExport, Qt::Key_Space);
    QTRY_VERIFY(mnuFilSav->isVisible());
    // The menu's left edge lines up with the button's left edge, both in screen coordinates.
    QCOMPARE(mnuFilSav->pos().x(), btnExport->mapToGlobal(QPoint()).x());
    mnuFilSav->hide();
}

void DesktopUseTest::printingHonoursThePageRange() {
    WindowFixture f;
    // Four pages, separated by form feeds.
    f.session.ReportText = "one\r\n\f\r\ntwo\r\n\f\r\nthree\r\n\f\r\nfour\r\n";
    f.printer.copies = 1;
    // Page ranges as a print dialog returns them. 0 to 0 means every page, and a last page past
    // the end prints to the end; for example, 3 to 9 prints three and four.
    const struct {
        int first, last;
        std::vector<const char*> printed;
    } cases[] = {
        {0, 0, {"one", "two", "three", "four"}},
        {2, 3, {"two", "three"}},
        {4, 4, {"four"}},
        {3, 9, {"three", "four"}},
    };
    for (const auto& c : cases) {
        f.printer.jobs.clear();
        f.printer.firstPage = c.first;
        f.printer.lastPage = c.last;
        f.window->reportWindow()->Print();
        // The dialog is offered all four pages whatever range it returns.
        QCOMPARE(f.printer.pagesOffered, 4);
        // Each range is printed as one job.
        QCOMPARE(f.printer.jobs.size(), size_t(1));
        const auto& pages = f.printer.jobs[0];
        QCOMPARE(pages.size(), c.printed.size());
        for (size_t i = 0; i < pages.size(); ++i)
            QCOMPARE(pages[i].at(4), QString(c.printed[i]));  // after the top margin
    }
}

void DesktopUseTest::statusBarCountsFilesPointsShots() {
    WindowFixture f;
    auto& w = *f.window;
    auto* counts = w.statusBar()->findChild<QLabel*>("lblStatusCounts");
    QVERIFY(counts);
    QCOMPARE(counts->text(), QString("0 files, 0 points, 0 shots"));
    f.Load("a.csv", kTwoShots);
    // The two-shot sample gives one file, two points and three shots, and "file" is singular for a
    // count of one.
    QCOMPARE(counts->text(), QString("1 file, 2 points, 3 shots"));
    Find<QPushButton>(w, "btnClr")->click();
    QCOMPARE(counts->text(), QString("0 files, 0 points, 0 shots"));
}

void DesktopUseTest::reportViewDrawsPageBreaksAndMovesByKey() {
    WindowFixture f;
    f.session.ReportText = "A\r\nB\f\r\nC\r\nD\f\r\nE\r\n";
    f.session.ReportSerial = 7;
    auto* report = f.window->reportWindow();
    report->ShowReport();
    auto* text = report->findChild<ReportView*>("txtReport");
    QCOMPARE(tandrel::test::ShownReport(*text), QString("A\nB\nC\nD\nE\n"));
    QCOMPARE(report->PageStartLines(), std::vector<int>({2, 4}));
    QVERIFY(QTest::qWaitForWindowActive(report));
    text->setFocus();
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), ReportView::Position({5, 0}));
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), ReportView::Position({0, 0}));
}

void DesktopUseTest::reportFindAndNextOverLimit() {
    WindowFixture f;
    f.session.ReportText =
        "  1   0.010   0.020\r\n  2   0.300*  0.020\r\n  3   0.010   0.020\r\n"
        "  4   0.010   0.500*\r\n       * Maximum Splits Over User Limits: 2\r\n";
    f.session.ReportSerial = 8;
    auto* report = f.window->reportWindow();
    report->ShowReport();
    QVERIFY(QTest::qWaitForWindowActive(report));
    auto* text = report->findChild<ReportView*>("txtReport");
    auto* over = report->findChild<QPushButton*>("btnNextOver");
    for (int expected : {1, 3, 1}) {  // the summary line is not a point; the search wraps
        over->click();
        QCOMPARE(text->cursorPosition().line, expected);
    }
    auto* find = report->findChild<QLineEdit*>("txtFind");
    // The find bar stays hidden until Ctrl+F opens it, and opening it puts the keyboard in the
    // find box.
    QVERIFY(!find->isVisible());
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(find->isVisible() && find->hasFocus());
    QTest::keyClicks(find, "  3 ");
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(text->cursorPosition().line, 2);
    QCOMPARE(text->selectedText(), QString("  3 "));
}

void DesktopUseTest::reportSavesAsPdfWithoutAPrintDialog() {
    WindowFixture f;
    f.session.ReportText = "ONE\r\n\f\r\nTWO\r\n";
    // The PDF dialog proposes the automatic report name with .txt changed to .pdf.
    f.session.AutoReportFileName = (f.dir.path() / "Tandrel121626.txt").string();
    const std::string pdf = (f.dir.path() / "out.pdf").string();
    f.choosers.answers.push_back(QString::fromStdString(pdf));
    f.window->reportWindow()->findChild<QPushButton*>("btnPdf")->click();
    QCOMPARE(f.choosers.calls.back().initialName,
             QString::fromStdString((f.dir.path() / "Tandrel121626.pdf").string()));
    // The PDF is written directly, without going through the printer.
    QVERIFY(f.printer.jobs.empty() && f.printer.pagesOffered == 0);  // no print dialog
    const std::string bytes = tandrel::test::ReadBytes(pdf);
    QVERIFY(bytes.rfind("%PDF", 0) == 0);
    size_t pages = 0;
    // Counts "/Type /Page" followed by a newline, which keeps "/Type /Pages" out of the count; the
    // one form feed gives two pages.
    for (size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
         at = bytes.find("/Type /Page\n", at + 1))
        ++pages;
    QCOMPARE(pages, size_t(2));
}

void DesktopUseTest::reportLeavesTheMainWindowUsable() {
    WindowFixture f;
    ShowActive(*f.window);
    f.Load("a.csv", kTwoShots);
    Find<QPushButton>(*f.window, "btnCompute")->click();
    auto* report = f.window->reportWindow();
    QVERIFY(report->isVisible());
    // The report is not modal and no modal widget is active, so the main window still takes input.
    QVERIFY(!report->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const int width = report->width();
    // The report window can be resized; QTRY waits until the new width has been applied.
    report->resize(width + 150, report->height());
    QTRY_COMPARE(report->width(), width + 150);
}

void DesktopUseTest::severalFilesRecentFilesAndTheLastFolder() {
    // The preferences live in an INI file in a folder that outlives both fixtures, so the second
    // window reads what the first one saved.
    tandrel::test::TempDir prefsDir;
    QSettings prefs(QString::fromStdString((prefsDir.path() / "prefs.ini").string()),
                    QSettings::IniFormat);
    const QRect place(40, 50, 600, 500);
    {
        WindowFixture f;
        f.window->SetPreferences(&prefs);
        // In a folder that outlives this window's own.
        const QString a = QString::fromStdString(prefsDir.Write("a.csv", kTwoShots));
        const QString b = QString::fromStdString(prefsDir.Write("b.csv", "7,100,200,300\r\n"));
        // Two paths joined by a newline are how the scripted chooser returns a multiple selection.
        // The recent list then puts the last file loaded first.
        f.choosers.answers.push_back(a + "\n" + b);  // two files from one dialog
        Find<QPushButton>(*f.window, "btnAdd")->click();
        QCOMPARE(f.session.Files.FileCount, 2);
        QCOMPARE(prefs.value("files/recent").toStringList(), QStringList({b, a}));
        auto* recent = f.window->findChild<QMenu*>("mnuRecent");
        QVERIFY(recent->isEnabled());
        QCOMPARE(recent->actions().size(), 2);
        f.window->setGeometry(place);
        // The window's place goes into the preferences, which the next window reads when they are
        // set.
        f.window->SaveWindowPlace();
        // The program's settings file is not where any of this goes.
        QVERIFY(!std::filesystem::exists(f.session.SettingsFilePath));
    }
    WindowFixture f;
    f.window->SetPreferences(&prefs);
    // Setting the preferences restores the saved geometry straight away.
    QCOMPARE(f.window->geometry(), place);
    // The chooser has no answer left, so the dialog counts as cancelled. The folder it proposed is
    // compared with the folder of the most recent file.
    Find<QPushButton>(*f.window, "btnAdd")
        ->click();  // cancelled; nothing is shown, so the last folder is proposed
    QCOMPARE(QDir(f.choosers.calls.back().initialName),
             QDir(QFileInfo(prefs.value("files/recent").toStringList()[0]).absolutePath()));
    // The second recent entry, a.csv, loads into the fresh session: one file, two points.
    f.window->findChild<QMenu*>("mnuRecent")->actions().at(1)->trigger();
    QCOMPARE(f.session.Files.FileCount, 1);
    QCOMPARE(f.session.Store.PointCount(), 2);
}

void DesktopUseTest::filesDroppedOnTheWindowLoad() {
    WindowFixture f;
    // The events do not take ownership of the mime data, so it is deleted once both events have
    // been sent.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(f.dir.Write("a.csv", kTwoShots)))});
    // Over a label, which takes no drops itself: the window does.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Find<QLabel>(*f.window, "lblCount"), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Find<QLabel>(*f.window, "lblCount"), &drop);
    // The drop reached the window through the label and loaded the file.
    QCOMPARE(f.session.Files.FileCount, 1);
    delete data;
}

void DesktopUseTest::reportFindBarSaysWhatItDidNotFind() {
    WindowFixture f;
    f.session.ReportText =
        "  1   0.010   0.020\r\n  2   0.030   0.020\r\n  3   0.010   0.020\r\n  4   0.010\r\n";
    f.session.ReportSerial = 3;
    auto* report = f.window->reportWindow();
    report->ShowReport();
    QVERIFY(QTest::qWaitForWindowActive(report));
    auto* text = report->findChild<ReportView*>("txtReport");
    auto* find = report->findChild<QLineEdit*>("txtFind");
    auto* note = report->findChild<QLabel*>("lblFindNote");
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(find, "0.020");
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(text->cursorPosition().line, 0);
    QTest::keyClick(find, Qt::Key_F3);
    QCOMPARE(text->cursorPosition().line, 1);
    QTest::keyClick(find, Qt::Key_F3);
    QCOMPARE(text->cursorPosition().line, 2);
    // Backwards with Shift+F3, wrapping from the top to the bottom.
    QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(text->cursorPosition().line, 1);
    QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(text->cursorPosition().line, 2);
    QCOMPARE(note->text(), QString());
    // A miss puts "Not found" in the note and shows it; the earlier hits left the note empty.
    find->setText("0.999");
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(note->text(), QString("Not found"));
    QVERIFY(note->isVisible());
    // Escape in the find box closes the find bar and leaves the report open.
    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    QVERIFY(report->isVisible());
    // Escape in the report itself closes the report window.
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!report->isVisible());

    // No point over the limits: the button says so instead of doing nothing.
    report->ShowReport();
    // With IncLimit off, the button says that no limits are checked. Once it is on, the report has
    // no '*', so the button says that no point is over.
    report->findChild<QPushButton*>("btnNextOver")->click();
    QCOMPARE(report->findChild<QLabel*>("lblReportNote")->text(),
             QString("No limits are checked in this report."));
    f.session.Options.IncLimit = true;
    report->findChild<QPushButton*>("btnNextOver")->click();
    QCOMPARE(report->findChild<QLabel*>("lblReportNote")->text(),
             QString("No point is over the limits."));
}

void DesktopUseTest::reportWindowSizeAndPlaceKept() {
    tandrel::test::TempDir prefsDir;
    QSettings prefs(QString::fromStdString((prefsDir.path() / "prefs.ini").string()),
                    QSettings::IniFormat);
    QRect kept;
    {
        WindowFixture f;
        f.window->SetPreferences(&prefs);
        auto* report = f.window->reportWindow();
        const QRect room = report->screen()->availableGeometry();
        auto* text = report->findChild<ReportView*>("txtReport");
        // The font's metrics give the expected size: 100 widths of 'M' by 40 line spacings, each
        // capped by the screen's room less 16 and 48 pixels.
        const QFontMetrics metrics(text->font());
        // About a hundred columns by forty lines, where the screen has room for them.
        QVERIFY(report->width() >=
                std::min(metrics.horizontalAdvance(QString(100, 'M')), room.width() - 16));
        QVERIFY(report->height() >= std::min(metrics.lineSpacing() * 40, room.height() - 48));
        QVERIFY(report->width() <= room.width() && report->height() <= room.height());
        report->show();
        report->setGeometry(30, 40, 500, 300);
        // The geometry is read back after setGeometry, so the later comparison uses what the
        // window actually took.
        kept = report->geometry();
        report->hide();
    }
    WindowFixture f;
    f.window->SetPreferences(&prefs);
    // The second fixture's report window takes the kept geometry as soon as the preferences are
    // set.
    QCOMPARE(f.window->reportWindow()->geometry(), kept);

    // A window against the screen's lower right corner stays there, start after start.
    const QRect room = f.window->screen()->availableGeometry();
    f.window->show();
    f.window->resize(600, 400);
    // right() + 1 and bottom() + 1 are the first pixels past the edges, so the frame ends exactly
    // at the corner.
    f.window->move(room.right() + 1 - f.window->frameGeometry().width(),
                   room.bottom() + 1 - f.window->frameGeometry().height());
    const QRect corner = f.window->frameGeometry();
    QVERIFY(room.contains(corner));
    // Saving and reapplying three times must leave the frame in exactly the same place each time.
    for (int start = 0; start < 3; ++start) {
        f.window->SaveWindowPlace();
        f.window->SetPreferences(&prefs);
        QCOMPARE(f.window->frameGeometry(), corner);
    }
}

void DesktopUseTest::pdfAndPrintJobCarryTheReportsName() {
    // Paper by locale: the US and Canadian French locales get Letter, and Germany gets A4.
    QCOMPARE(tandrel::ui::LocalePaperSize(QLocale(QLocale::English, QLocale::UnitedStates)).id(),
             QPageSize::Letter);
    QCOMPARE(tandrel::ui::LocalePaperSize(QLocale(QLocale::German, QLocale::Germany)).id(),
             QPageSize::A4);
    QCOMPARE(tandrel::ui::LocalePaperSize(QLocale(QLocale::French, QLocale::Canada)).id(),
             QPageSize::Letter);

    WindowFixture f;
    f.session.ReportText =
        "       Tandrel (2.4.2)  Standard Mode English Report  12/16/2026         Page 1 \r\n"
        "ONE\r\n\f\r\nTWO\r\n";
    // The title is the first line's text with runs of spaces collapsed and the page number at the
    // end dropped.
    const QString title = "Tandrel (2.4.2) Standard Mode English Report 12/16/2026";
    QCOMPARE(tandrel::ui::ReportTitle(f.session.ReportText), title);
    f.session.AutoReportFileName = (f.dir.path() / "Tandrel121626.txt").string();
    const QLocale before;
    // The default locale is US English for this save only and is restored right after the click.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A name without a suffix gets ".pdf".
    f.choosers.answers.push_back(QString::fromStdString((f.dir.path() / "north ridge").string()));
    f.window->reportWindow()->findChild<QPushButton*>("btnPdf")->click();
    QLocale::setDefault(before);
    const std::string bytes = tandrel::test::ReadBytes((f.dir.path() / "north ridge.pdf").string());
    QVERIFY(bytes.rfind("%PDF", 0) == 0);
    // 612 by 792 points is the Letter size.
    QVERIFY(bytes.find("/MediaBox [0 0 612.000000 792.000000]") != std::string::npos);  // Letter
    // The document's title, as the PDF keeps it (UTF-16).
    QStringEncoder utf16(QStringEncoder::Utf16BE);
    // Encoded big-endian, to match how the title's bytes appear in the PDF.
    const QByteArray wanted = utf16.encode(QString("Standard Mode English Report"));
    QVERIFY(bytes.find(wanted.toStdString()) != std::string::npos);

    f.printer.copies = 1;
    f.window->reportWindow()->findChild<QPushButton*>("btnPrint")->click();
    // The print job carries the same title as its document name.
    QCOMPARE(f.printer.documentNames, std::vector<QString>({title}));
}

void DesktopUseTest::dialogsOfferEachFormatAndDoneIsSaid() {
    WindowFixture f;
    auto& w = *f.window;
    // Tooltips speak of no one platform's dialogs.
    f.Load("north ridge.csv", kTwoShots);
    Find<QPushButton>(w, "btnCompute")->click();
    // Neither the main window nor the report window has a tooltip that mentions the platform by
    // name.
    for (const QWidget* window :
         {static_cast<const QWidget*>(&w), static_cast<const QWidget*>(w.reportWindow())})
        for (const QWidget* child : window->findChildren<QWidget*>())
            QVERIFY2(!child->toolTip().contains("Windows"), qPrintable(child->toolTip()));
    QCOMPARE(Find<QPushButton>(w, "btnAdd")->toolTip(),
             QString("Load or Add files to the session via the file dialog."));

    // The open dialog: every point file, each readable format by name, jobs, all files.
    const QStringList load = f.choosers.calls.at(0).filters.split(";;");
    // The first filter gathers every point file pattern, and the last one accepts any file.
    QVERIFY(load.first().startsWith("Point files (") && load.first().contains("*.gsi"));
    QCOMPARE(load.last(), QString("All files (*)"));
    QVERIFY(load.contains("Tandrel jobs (*.tandrel-job)"));
    for (const tandrel::FormatDescription& row : tandrel::Formats()) {
        if (!row.read) continue;
        // Each readable format in the table has its own patterns, never the catch-all, and its own
        // entry written as its name followed by those patterns in parentheses.
        QVERIFY2(tandrel::ui::ReadPatterns(row.key) != "*", row.name);
        QVERIFY(load.contains(QString(row.name) + " (" + tandrel::ui::ReadPatterns(row.key) + ")"));
    }

    // A job is named after the first file, and a name typed without a suffix gets the job's.
    f.choosers.answers.push_back(QString::fromStdString((f.dir.path() / "mine").string()));
    QVERIFY(w.SaveJobAs());
    QCOMPARE(f.choosers.calls.back().initialName,
             QString::fromStdString((f.dir.path() / "north ridge.tandrel-job").string()));
    QVERIFY(f.choosers.calls.back().filters.startsWith("Tandrel jobs (*.tandrel-job)"));
    QCOMPARE(w.jobPath(), (f.dir.path() / "mine.tandrel-job").string());

    // An export offers its format and says where it went.
    const std::string exported = (f.dir.path() / "means.csv").string();
    f.choosers.answers.push_back(QString::fromStdString(exported));
    w.Export("comma");
    // The export dialog's filters start with the comma format's own entry, and the status bar then
    // names the file written.
    QVERIFY(f.choosers.calls.back().filters.startsWith("plain comma-delimited (*.csv);;"));
    QCOMPARE(w.statusBar()->currentMessage(), "Exported to " + QString::fromStdString(exported));

    // A PDF is said saved; a report in US feet goes on Letter where the locale names no country.
    const std::string pdf = (f.dir.path() / "report.pdf").string();
    f.choosers.answers.push_back(QString::fromStdString(pdf));
    w.reportWindow()->SaveAsPdf();
    // The report note names the PDF that was saved.
    QCOMPARE(w.reportWindow()->findChild<QLabel*>("lblReportNote")->text(),
             "Saved as PDF: " + QString::fromStdString(pdf));
    using tandrel::ui::ReportPaperSize;
    // The C locale names no country, so the units decide: US feet (true) gives Letter and false
    // gives A4. A locale that names a country wins over the units.
    QCOMPARE(ReportPaperSize(QLocale::c(), true).id(), QPageSize::Letter);
    QCOMPARE(ReportPaperSize(QLocale::c(), false).id(), QPageSize::A4);
    QCOMPARE(ReportPaperSize(QLocale(QLocale::German, QLocale::Germany), true).id(), QPageSize::A4);
    QCOMPARE(ReportPaperSize(QLocale(QLocale::English, QLocale::UnitedStates), false).id(),
             QPageSize::Letter);
}

namespace {

// Every button and check box of the window, and every label that names a box, has an access
// letter, and no letter is taken twice.
void ExpectAccessLetters(const QWidget& window) {
    // Buttons count only when they have text and are visible in the window, and labels only when
    // they have a buddy. All of them share one set of letters.
    std::set<QChar> letters;
    QStringList texts;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (!b->text().isEmpty() && b->isVisibleTo(&window)) texts << b->text();
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy()) texts << l->text();
    for (const QString& text : texts) {
        const auto amp = text.indexOf('&');
        QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(window.objectName() + ": " + text));
        QVERIFY2(letters.insert(text.at(amp + 1).toLower()).second,
                 qPrintable(window.objectName() + ": " + text));
    }
    // Requires at least four texts, so a window where nothing is found cannot pass with an empty
    // list.
    QVERIFY(texts.size() >= 4);
}

}  // namespace

void DesktopUseTest::keyboardMenusAndDropsAsADesktopHasThem() {
    WindowFixture f;
    auto& w = *f.window;
    ShowActive(w);
    // From Exit, Tab goes straight on to the first option: no stop that shows nothing.
    auto* exit = Find<QPushButton>(w, "btnExit");
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_Tab);
    // Tab from Exit goes straight to the first option, Double Standard.
    QCOMPARE(QApplication::focusWidget(), Find<QRadioButton>(w, "btnDblStb"));
    // The first line of controls sits under the menu bar with no empty strip between: no more
    // than the frame around it.
    auto* first = Find<QLabel>(w, "lblAnalyze");
    // The gap runs from the menu bar's bottom edge to the label's top, in window coordinates, and
    // it must be under one and a half label heights.
    const int gap = first->mapTo(&w, QPoint(0, 0)).y() - w.menuBar()->geometry().bottom();
    QVERIFY2(gap < first->height() * 3 / 2, qPrintable(QString::number(gap)));

    // A menu item that opens a dialog says so; exclusive choices are radio items.
    for (const char* name : {"mnuFileAdd", "mnuCtlFileAdd", "mnuFilLayout", "mnuHeaderInfo",
                             "mnuRptFil", "mnuHlpAbout"})
        QVERIFY2(Find<QAction>(w, name)->text().endsWith(QChar(0x2026)), name);
    for (QAction* item : Find<QMenu>(w, "mnuFilSav")->actions())
        QVERIFY2(item->text().endsWith(QChar(0x2026)), qPrintable(item->text()));
    for (const char* name : {"mnuEngU", "mnuDblStb", "mnuConvert", "mnuRptD", "mnuRptPhoB"}) {
        const QActionGroup* group = Find<QAction>(w, name)->actionGroup();
        // Each named item belongs to an exclusive group of at least two items.
        QVERIFY2(group && group->isExclusive() && group->actions().size() >= 2, name);
    }
    // File > Points waits for a report.
    auto* points = Find<QAction>(w, "mnuFilPts");
    // Loading alone leaves the item disabled; only Compute enables it.
    QVERIFY(!points->isEnabled());
    f.Load("a.csv", kTwoShots);
    QVERIFY(!points->isEnabled());
    Find<QPushButton>(w, "btnCompute")->click();
    QVERIFY(points->isEnabled());

    ExpectAccessLetters(*w.headerDialog());
    tandrel::test::ScriptedChoosers choosers;
    // The layout dialog is built on its own with a scripted chooser, just to check its letters.
    tandrel::ui::LayoutDialog layout(choosers);
    ExpectAccessLetters(layout);
    w.ShowPoints();
    ExpectAccessLetters(*w.pointsWindow());
    // The inspector takes the keyboard when it opens, and Tab leaves a table for the next one.
    QVERIFY(QTest::qWaitForWindowActive(w.pointsWindow()));
    w.pointsWindow()->pointsTable()->setFocus();
    QTest::keyClick(w.pointsWindow()->pointsTable(), Qt::Key_Tab);
    // Tab moves from the points table to the shots table instead of moving between cells.
    QCOMPARE(w.pointsWindow()->focusWidget(), w.pointsWindow()->shotsTable());

    // A file dropped on a text box loads, and the box keeps its own text.
    auto* box = Find<QLineEdit>(w, "rFileName");
    box->setText("report.txt");
    auto* data = new QMimeData;
    const QString path = QString::fromStdString(f.dir.Write("b.csv", "7,5300,6300,930\r\n"));
    data->setUrls({QUrl::fromLocalFile(path)});
    // Both a URL and text are set, so the text box could take the text. The load must win instead,
    // and the box must keep the text it had.
    data->setText(path);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    // Two files: a.csv from the earlier load and the dropped b.csv.
    QCOMPARE(f.session.Files.FileCount, 2);
    QCOMPARE(box->text(), QString("report.txt"));
    delete data;
}

QTEST_MAIN(DesktopUseTest)
#include "desktop_use_test.moc"
