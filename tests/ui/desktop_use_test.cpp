// The window as a person uses it: keyboard, small screens, questions during long loads, printing.
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <set>

#include "ui/header_dialog.h"
#include "ui/startup.h"
#include "window_fixture.h"

using tandrel::test::BasicWindowFixture;
using tandrel::test::kTwoShots;
using tandrel::test::WindowFixture;

namespace {

// Answers like ScriptedPrompts, and notes what the screen held while each question was open. It
// waits long enough for a progress dialog's own timer to show it.
struct WatchingPrompts : tandrel::test::ScriptedPrompts {
    const QWidget* window = nullptr;
    int progressDialogsDuringQuestions = 0;
    int questionsWhileWindowHidden = 0;

    void Look() {
        QTest::qWait(700);
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<QProgressDialog*>(w)) ++progressDialogsDuringQuestions;
        if (window && !window->isVisible()) ++questionsWhileWindowHidden;
    }
    tandrel::Answer Ask(const std::string& title, const std::string& text,
                        tandrel::Buttons buttons) override {
        Look();
        return ScriptedPrompts::Ask(title, text, buttons);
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
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += std::to_string(i) + ",5000." + std::to_string(i % 97) + ",6000,100\r\n";
    return text;
}

void ShowActive(QWidget& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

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
};

void DesktopUseTest::questionsAreNeverUnderAProgressDialog() {
    WatchedFixture f;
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
    f.prompts.window = f.window.get();
    // The second file's low elevations ask about units (the first one sets them silently).
    tandrel::ui::StartUp(*f.window, {f.dir.Write("a.csv", "1,5000,6000,900\r\n"),
                                     f.dir.Write("b.csv", "2,50,60,90\r\n")});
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
            QVERIFY2(letters.insert(text.at(amp + 1).toLower()).second, qPrintable(text));
            if (a->menu()) menus.push_back(a->menu()->actions());
        }
    }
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
    ShowActive(w);
    w.rFileName->setFocus();
    QTest::keyClick(w.rFileName, Qt::Key_Q, Qt::AltModifier);  // no command has Alt+Q
    QCOMPARE(w.rFileName->text(), QString());
    QTest::keyClick(w.rFileName, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(w.fileMenu->isVisible());
    w.fileMenu->hide();
    QCOMPARE(w.rFileName->text(), QString());
    QTest::keyClicks(w.rFileName, "job.txt");
    QCOMPARE(w.rFileName->text(), QString("job.txt"));
}

void DesktopUseTest::f10AndShortcutsReachTheCommands() {
    WindowFixture f;
    auto& w = *f.window;
    ShowActive(w);
    QTest::keyClick(&w, Qt::Key_F10);
    QTRY_VERIFY(w.fileMenu->isVisible());
    w.fileMenu->hide();
    QCOMPARE(w.mnuFileAdd->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(w.mnuSaveAll->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(w.mnuFilExit->shortcut(), QKeySequence(QKeySequence::Quit));
    // Ctrl+O opens the open dialog; Ctrl+R computes.
    f.choosers.answers.push_back(QString::fromStdString(f.dir.Write("a.csv", kTwoShots)));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.session.Files.FileCount, 1);
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(f.session.ReportComputed);
    f.window->reportWindow()->hide();
}

void DesktopUseTest::tabLeavesTheDescriptionBox() {
    WindowFixture f;
    tandrel::ui::HeaderDialog* dialog = f.window->headerDialog();
    ShowActive(*dialog);
    auto* description = dialog->findChild<QPlainTextEdit*>("txtCM");
    description->setFocus();
    QTest::keyClicks(description, "North ridge");
    QTest::keyClick(description, Qt::Key_Tab);
    QCOMPARE(description->toPlainText(), QString("North ridge"));
    QVERIFY(!description->hasFocus());
}

void DesktopUseTest::windowFitsASmallScreen() {
    WindowFixture f;
    auto& w = *f.window;
    ShowActive(w);
    const QRect screen = w.screen()->availableGeometry();
    QVERIFY2(screen.contains(w.geometry()), qPrintable(QString("%1x%2 on %3x%4")
                                                           .arg(w.width())
                                                           .arg(w.height())
                                                           .arg(screen.width())
                                                           .arg(screen.height())));
    // Much smaller still, the commands stay reachable by scrolling.
    QVERIFY(w.minimumSizeHint().height() <= 300);
    w.resize(w.width(), 300);
    QTRY_COMPARE(w.height(), 300);
    auto* scroll = w.findChild<QScrollArea*>("controlsScroll");
    QVERIFY(scroll);
    scroll->ensureWidgetVisible(w.btnExit);
    QVERIFY(w.btnExit->visibleRegion().boundingRect().height() == w.btnExit->height());
}

void DesktopUseTest::clearAllAndModeSwitchKeepTheLayoutStill() {
    WindowFixture f;
    auto& w = *f.window;
    ShowActive(w);
    const QSize size = w.size();
    for (int round = 0; round < 3; ++round) {
        f.Load("a" + std::to_string(round) + ".csv", kTwoShots);
        w.btnCompute->click();
        w.reportWindow()->hide();
        w.btnClr->click();
        QApplication::processEvents();
        QCOMPARE(w.size(), size);
    }
    const int addY = w.btnAdd->mapTo(&w, QPoint()).y();
    w.btnIncCtl->click();
    QApplication::processEvents();
    QVERIFY(!w.chkCtlFile->isHidden());
    QCOMPARE(w.btnAdd->mapTo(&w, QPoint()).y(), addY);
    w.btnDblStb->click();
    QApplication::processEvents();
    QCOMPARE(w.btnAdd->mapTo(&w, QPoint()).y(), addY);
}

void DesktopUseTest::exportMenuOpensUnderItsButton() {
    WindowFixture f;
    auto& w = *f.window;
    ShowActive(w);
    f.Load("a.csv", kTwoShots);
    w.btnCompute->click();
    w.reportWindow()->hide();
    w.activateWindow();
    QCursor::setPos(w.mapToGlobal(QPoint(w.width() - 5, 5)));
    w.btnExport->setFocus();
    QTest::keyClick(w.btnExport, Qt::Key_Space);
    QTRY_VERIFY(w.mnuFilSav->isVisible());
    QCOMPARE(w.mnuFilSav->pos().x(), w.btnExport->mapToGlobal(QPoint()).x());
    w.mnuFilSav->hide();
}

void DesktopUseTest::printingHonoursThePageRange() {
    WindowFixture f;
    f.session.ReportText = "one\r\n\f\r\ntwo\r\n\f\r\nthree\r\n\f\r\nfour\r\n";
    f.printer.copies = 1;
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
        QCOMPARE(f.printer.pagesOffered, 4);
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
    QCOMPARE(counts->text(), QString("1 file, 2 points, 3 shots"));
    w.btnClr->click();
    QCOMPARE(counts->text(), QString("0 files, 0 points, 0 shots"));
}

QTEST_MAIN(DesktopUseTest)
#include "desktop_use_test.moc"
