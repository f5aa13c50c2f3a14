/*
 * Exercises tandrel::ui::MainWindow through a WindowFixture, which supplies a session, a temporary
 * folder and scripted file choosers and prompts; queued answers decide what a chooser or question
 * returns, and the recorded calls, questions and messages are read back afterwards. Each test
 * clicks buttons or triggers menu actions, then checks widget visibility, captions and enabled
 * states, session fields and the bytes of files written. Look turns the whole window into a list
 * of lines, so states reached by different routes can be compared directly. Each test builds a
 * fresh fixture, so no state passes between them.
 */
#include <QAbstractButton>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "shown_report.h"
#include "window_fixture.h"

using tandrel::test::Caption;
using tandrel::test::Find;
using tandrel::test::kTwoShots;
using tandrel::test::WindowFixture;

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void emptyState();
    void loadDialogTitlesAndTheShownFile();
    void loadedStateLocksUnitsSortAndMode();
    void computeInFieldModeOffersExport();
    void computeInControlModeKeepsExportOff();
    void reportButtonReshowsWithoutRecomputing();
    void dropOnControlBoxLoadsControlFiles();
    void controlFileThroughTheMenu();
    void clearAllKeepsOptions();
    void reportFileBoxAndChooser();
    void saveAllSettingsAsksAboutExportOptions();
    void saveSettingsFailureIsTold();
    void exportMenuWritesTheChosenFile();
    void fileWithoutUsableShotIsTold();
    void pointFileLayoutInUseAndLoadSummary();
    void statesLookTheSameHoweverReached();
    void outputsOverAnotherFileAreRefused();
};

namespace {

// What the window shows of its own controls and menus: each one shown or not, enabled or not, and
// a button's or menu item's caption and mark.
QStringList Look(tandrel::ui::MainWindow& w) {
    // Builds one line per named widget and per named menu action, holding its name, whether it is
    // shown, whether it is enabled, and for buttons or actions its caption and checked mark.
    QStringList look;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // Unnamed widgets are left out, and so is anything whose top-level window is not w, such
        // as the separate report window's children; isVisibleTo(&w) gives visibility relative to
        // w, so the result does not depend on whether w itself is on screen.
        if (c->objectName().isEmpty() || c->window() != &w) continue;
        const auto* button = qobject_cast<QAbstractButton*>(c);
        look << QString("%1 shown:%2 enabled:%3 %4 %5")
                    .arg(c->objectName())
                    .arg(c->isVisibleTo(&w))
                    .arg(c->isEnabled())
                    .arg(button ? button->text() : QString())
                    .arg(button && button->isChecked());
    }
    // Menus contribute only their enabled state, since a menu's items carry their own visibility
    // and marks in the next loop.
    for (QMenu* m : w.menuBar()->findChildren<QMenu*>())
        look << QString("%1 enabled:%2").arg(m->objectName()).arg(m->isEnabled());
    for (QAction* a : w.menuBar()->findChildren<QAction*>()) {
        if (a->objectName().isEmpty()) continue;
        look << QString("%1 shown:%2 enabled:%3 %4 %5")
                    .arg(a->objectName())
                    .arg(a->isVisible())
                    .arg(a->isEnabled())
                    .arg(a->text())
                    .arg(a->isChecked());
    }
    return look;
}

}  // namespace

void MainWindowTest::emptyState() {
    WindowFixture f;
    auto& w = *f.window;
    // The expected title begins with a space before the program name.
    QCOMPARE(w.windowTitle(), QString(" Tandrel"));
    QVERIFY(!Find<QPushButton>(w, "btnCompute")->isEnabled());
    QVERIFY(!Find<QPushButton>(w, "btnExport")->isEnabled());
    QVERIFY(!Find<QAction>(w, "mnuFilCmp")->isEnabled());
    QVERIFY(!Find<QMenu>(w, "mnuFilSav")->isEnabled());
    QCOMPARE(Caption(Find<QPushButton>(w, "btnAdd")->text()), QString("Load"));
    QCOMPARE(Find<QLabel>(w, "lblCount")->text(), QString("No Files in Memory"));
    QCOMPARE(Find<QPushButton>(w, "btnCompute")->toolTip(),
             QString("Do the multi-shot computation as specified."));
    QVERIFY(!Find<QGroupBox>(w, "frameAnalysis")->isHidden());
    // The field-mode, control-mode and sort labels all stay hidden until a file is loaded;
    // loadedStateLocksUnitsSortAndMode shows lblUseStub and lblSorted once one is.
    QVERIFY(Find<QLabel>(w, "lblUseStub")->isHidden() &&
            Find<QLabel>(w, "lblUseCtrl")->isHidden() && Find<QLabel>(w, "lblSorted")->isHidden());
    QVERIFY(Find<QGroupBox>(w, "FrameExp")->isHidden());
    // The control-file check box and its menu item only appear in field-versus-control mode, as
    // computeInControlModeKeepsExportOff shows after triggering mnuIncCtl.
    QVERIFY(Find<QCheckBox>(w, "chkCtlFile")->isHidden());
    QVERIFY(!Find<QAction>(w, "mnuCtlFileAdd")->isVisible());
}

void MainWindowTest::loadDialogTitlesAndTheShownFile() {
    WindowFixture f;
    auto& w = *f.window;
    auto* btnAdd = Find<QPushButton>(w, "btnAdd");
    // No chooser answer is queued, so the chooser returns nothing and no file is loaded, yet the
    // call and its title are still recorded.
    btnAdd->click();  // cancelled
    QCOMPARE(f.choosers.calls.back().title,
             QString("Load An Input File Into This Tandrel Session"));
    QCOMPARE(f.session.Files.FileCount, 0);

    f.Load("a.csv", kTwoShots);
    // Once a file is loaded, the Load caption and its menu item turn into Add.
    QCOMPARE(Caption(btnAdd->text()), QString("Add"));
    QCOMPARE(Caption(Find<QAction>(w, "mnuFileAdd")->text()), QString("Add A Field File\u2026"));
    QCOMPARE(Find<QLabel>(w, "lblCount")->text(),
             QString("One File in Memory, Containing 2 Unique Valid Points"));

    // Pressing OK on the file shown does not load it again.
    f.choosers.answers.push_back(Find<QComboBox>(w, "loadedFiles")->currentText());
    btnAdd->click();
    QCOMPARE(f.choosers.calls.back().title, QString("Add An Input File Into This Tandrel Session"));
    QCOMPARE(f.choosers.calls.back().initialName, Find<QComboBox>(w, "loadedFiles")->currentText());
    QCOMPARE(f.session.Store[1].ShotCount, 2);
}

void MainWindowTest::loadedStateLocksUnitsSortAndMode() {
    WindowFixture f;
    auto& w = *f.window;
    // Sorting is turned off before the load, so once the check box is hidden the label reads "Will
    // Not Be Sorted".
    Find<QCheckBox>(w, "chkDoSort")->setChecked(false);
    f.Load("a.csv", kTwoShots);
    // After a load the unit radio buttons give way to a label for the units in effect, here
    // English, and the unit, sort and mode menu items are disabled, so options that shape stored
    // points cannot change under them.
    QVERIFY(Find<QRadioButton>(w, "btnEngU")->isHidden() &&
            Find<QRadioButton>(w, "btnMetU")->isHidden());
    QVERIFY(!Find<QLabel>(w, "lblEng")->isHidden() && Find<QLabel>(w, "lblMet")->isHidden());
    QVERIFY(!Find<QAction>(w, "mnuEngU")->isEnabled() && !Find<QAction>(w, "mnuMetU")->isEnabled());
    QVERIFY(Find<QCheckBox>(w, "chkDoSort")->isHidden() &&
            !Find<QAction>(w, "mnuDoSort")->isEnabled());
    QCOMPARE(Find<QLabel>(w, "lblSorted")->text(),
             QString("Reports And Exported Files Will Not Be Sorted By Point Number."));
    QVERIFY(Find<QGroupBox>(w, "frameAnalysis")->isHidden() &&
            !Find<QLabel>(w, "lblUseStub")->isHidden());
    QVERIFY(!Find<QAction>(w, "mnuDblStb")->isEnabled() &&
            !Find<QAction>(w, "mnuIncCtl")->isEnabled());
    QVERIFY(Find<QPushButton>(w, "btnCompute")->isEnabled() &&
            Find<QAction>(w, "mnuFilCmp")->isEnabled());
}

void MainWindowTest::computeInFieldModeOffersExport() {
    WindowFixture f;
    auto& w = *f.window;
    auto* btnCompute = Find<QPushButton>(w, "btnCompute");
    f.Load("a.csv", kTwoShots);
    // In field mode, Compute turns its button into Report, enables the Export button and menu,
    // swaps the conversion frame for the export frame and opens the report window.
    btnCompute->click();
    QCOMPARE(Caption(btnCompute->text()), QString("Report"));
    QCOMPARE(btnCompute->toolTip(), QString("Open the previously-computed report dialog."));
    // Ctrl+R shows the report again; the report's options stay open to change.
    QVERIFY(Find<QAction>(w, "mnuFilCmp")->isEnabled());
    QVERIFY(Find<QPushButton>(w, "btnExport")->isEnabled() &&
            Find<QMenu>(w, "mnuFilSav")->isEnabled());
    QVERIFY(Find<QGroupBox>(w, "FrameConv")->isHidden() &&
            !Find<QGroupBox>(w, "FrameExp")->isHidden());
    QVERIFY(Find<QGroupBox>(w, "FrameRpt")->isEnabled());
    QVERIFY(Find<QMenu>(w, "mnuOptions")->isEnabled() && Find<QMenu>(w, "mnuReport")->isEnabled());
    QVERIFY(!Find<QCheckBox>(w, "chkExcBadZ")->isEnabled());  // no limits check
    QVERIFY(w.reportWindow()->isVisible());
    QVERIFY(ReportStands(f.session));

    // A further file goes back to Compute and the next Compute reports all files.
    w.reportWindow()->hide();
    // Loading another file makes the finished report stale: the button goes back to Compute and
    // export is disabled until the next computation.
    f.Load("b.csv", "3,5200,6200,920\r\n");
    QCOMPARE(Caption(btnCompute->text()), QString("Compute"));
    QVERIFY(!Find<QPushButton>(w, "btnExport")->isEnabled());
    btnCompute->click();
    // The session's file list joins every loaded file name with "+" after "Files:", so this text
    // shows that both files went into the new report.
    QVERIFY(f.session.ReportText.find("Files:a.csv+b.csv") != std::string::npos);
    // The view shows the new report, not the one it showed before.
    QVERIFY(tandrel::test::ShownReport(
                *w.reportWindow()->findChild<tandrel::ui::ReportView*>("txtReport"))
                .contains("Files:a.csv+b.csv"));
}

void MainWindowTest::computeInControlModeKeepsExportOff() {
    WindowFixture f;
    auto& w = *f.window;
    // Field-versus-control mode is chosen before loading, so the loaded file's entry in the combo
    // box carries the "F-" prefix.
    Find<QAction>(w, "mnuIncCtl")->trigger();
    QVERIFY(!Find<QCheckBox>(w, "chkCtlFile")->isHidden());
    QVERIFY(Find<QAction>(w, "mnuCtlFileAdd")->isVisible());
    f.Load("a.csv", kTwoShots);
    QVERIFY(!Find<QLabel>(w, "lblUseCtrl")->isHidden());
    QCOMPARE(Find<QLabel>(w, "lblSorted")->text(),
             QString("Reports Will Be Sorted By Point Number."));
    QVERIFY(Find<QComboBox>(w, "loadedFiles")->currentText().startsWith("F-"));
    // In control mode, Compute leaves export disabled and keeps the conversion frame shown but
    // disabled, rather than swapping it for the export frame.
    Find<QPushButton>(w, "btnCompute")->click();
    QVERIFY(!Find<QPushButton>(w, "btnExport")->isEnabled() &&
            !Find<QMenu>(w, "mnuFilSav")->isEnabled());
    QVERIFY(!Find<QGroupBox>(w, "FrameConv")->isHidden() &&
            !Find<QGroupBox>(w, "FrameConv")->isEnabled());
}

void MainWindowTest::reportButtonReshowsWithoutRecomputing() {
    WindowFixture f;
    auto& w = *f.window;
    f.Load("a.csv", kTwoShots);
    // The report name is set before the first Compute, which writes the report text to that file
    // with a CRLF before and after it.
    const std::string report = (f.dir.path() / "r.txt").string();
    Find<QLineEdit>(w, "rFileName")->setText(QString::fromStdString(report));
    Find<QPushButton>(w, "btnCompute")->click();
    const std::string first = f.session.ReportText;
    Find<QLineEdit>(w, "rFileName")
        ->setText(QString::fromStdString((f.dir.path() / "other.txt").string()));
    // This second click is Report: it shows the stored report again without computing, and writes
    // nothing to the name typed in the meantime.
    Find<QPushButton>(w, "btnCompute")->click();
    QCOMPARE(f.session.ReportText, first);
    QCOMPARE(tandrel::test::ReadBytes(report), "\r\n" + first + "\r\n");
    QVERIFY(!std::filesystem::exists(f.dir.path() / "other.txt"));
}

void MainWindowTest::dropOnControlBoxLoadsControlFiles() {
    WindowFixture f;
    auto& w = *f.window;
    Find<QRadioButton>(w, "btnIncCtl")->setChecked(true);
    QStringList paths;
    for (const char* name : {"c1.csv", "c2.csv", "c3.csv"})
        paths << QString::fromStdString(f.dir.Write(name, "9,5000,6000,900\r\n"));
    // The true argument loads every path as a control file, giving each entry the "C-" prefix, and
    // afterwards leaves chkCtlFile unchecked, so the next load is a field file again.
    w.LoadFiles(paths, true);
    QCOMPARE(Find<QComboBox>(w, "loadedFiles")->count(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(Find<QComboBox>(w, "loadedFiles")->itemText(i).startsWith("C-"));
    QVERIFY(!Find<QCheckBox>(w, "chkCtlFile")->isChecked());
    // What is loaded next is no control file.
    w.LoadFiles({QString::fromStdString(f.dir.Write("f.csv", "8,5000,6000,900\r\n"))}, false);
    QVERIFY(Find<QComboBox>(w, "loadedFiles")->itemText(3).startsWith("F-"));
}

void MainWindowTest::controlFileThroughTheMenu() {
    WindowFixture f;
    auto& w = *f.window;
    Find<QRadioButton>(w, "btnIncCtl")->setChecked(true);
    // The chooser answer is queued before the menu item is triggered; that item loads the chosen
    // file as a control file, which Store[1].HasControlHor() confirms.
    f.choosers.answers.push_back(
        QString::fromStdString(f.dir.Write("c.csv", "9,5000,6000,900\r\n")));
    Find<QAction>(w, "mnuCtlFileAdd")->trigger();
    QVERIFY(Find<QComboBox>(w, "loadedFiles")->itemText(0).startsWith("C-"));
    QVERIFY(!Find<QCheckBox>(w, "chkCtlFile")->isChecked());
    QVERIFY(f.session.Store[1].HasControlHor());
}

void MainWindowTest::clearAllKeepsOptions() {
    WindowFixture f;
    auto& w = *f.window;
    auto* btnMetU = Find<QRadioButton>(w, "btnMetU");
    // Metric units and the brief format are chosen before loading; Clear All then drops the files
    // and the report name but keeps both options, and the unit buttons reappear with Metric still
    // checked.
    btnMetU->setChecked(true);
    Find<QRadioButton>(w, "btnRptFmtB")->setChecked(true);
    f.Load("a.csv", kTwoShots);
    Find<QLineEdit>(w, "rFileName")->setText("report.txt");
    Find<QPushButton>(w, "btnClr")->click();
    QCOMPARE(Find<QComboBox>(w, "loadedFiles")->count(), 0);
    QCOMPARE(Find<QLabel>(w, "lblCount")->text(), QString("No Files in Memory"));
    QCOMPARE(Find<QLineEdit>(w, "rFileName")->text(), QString());
    QCOMPARE(Caption(Find<QPushButton>(w, "btnGetRName")->text()), QString("Select"));
    QVERIFY(!btnMetU->isHidden() && btnMetU->isChecked());
    QVERIFY(!f.session.Options.EnglishUnits);
    QVERIFY(!f.session.Options.Detailed);
    QCOMPARE(f.session.Store.PointCount(), 0);
    // With no files left, the file list falls back to its bare "Files:" prefix.
    QCOMPARE(f.session.Files.FileListText, std::string("Files:"));
}

void MainWindowTest::reportFileBoxAndChooser() {
    WindowFixture f;
    auto& w = *f.window;
    auto* btnGetRName = Find<QPushButton>(w, "btnGetRName");
    // A fixed date makes the offered report name predictable: {2026, 12, 14} gives month 12, day
    // 14 and two-digit year 26, so "Tandrel121426.txt" in the loaded file's folder.
    f.session.Date = {2026, 12, 14};
    f.Load("a.csv", kTwoShots);
    btnGetRName->click();  // cancelled
    QVERIFY(w.reportFileDialogCancelled());
    QCOMPARE(f.choosers.calls.back().title, QString("Save The Tandrel Report To"));
    QCOMPARE(f.choosers.calls.back().initialName,
             QString::fromStdString((f.dir.path() / "Tandrel121426.txt").string()));
    // This path only goes into the report box and onto the button's caption; nothing is written
    // there in this test.
    f.choosers.answers.push_back(QString("/jobs/r.txt"));
    Find<QAction>(w, "mnuRptFil")->trigger();
    QCOMPARE(Find<QLineEdit>(w, "rFileName")->text(), QString("/jobs/r.txt"));
    QCOMPARE(Caption(btnGetRName->text()), QString("Change"));
    Find<QAction>(w, "mnuRptNone")->trigger();
    QCOMPARE(Find<QLineEdit>(w, "rFileName")->text(), QString());
    QCOMPARE(Caption(btnGetRName->text()), QString("Select"));
}

void MainWindowTest::saveAllSettingsAsksAboutExportOptions() {
    WindowFixture f;
    auto& w = *f.window;
    auto* btnSaveAll = Find<QPushButton>(w, "btnSaveAll");
    const auto settings = f.dir.path() / "Tandrel.ini";
    // With the export options hidden, the button asks first; answering Yes shows them and saves
    // nothing, and the next click, with them shown, saves and swaps the conversion frame back.
    f.prompts.answers = {tandrel::Answer::Yes};
    btnSaveAll->click();
    QCOMPARE(f.prompts.questions.back().title, std::string("The EXPORT options are not visible"));
    QVERIFY(!Find<QGroupBox>(w, "FrameExp")->isHidden() &&
            Find<QGroupBox>(w, "FrameConv")->isHidden());
    QVERIFY(!std::filesystem::exists(settings));
    btnSaveAll->click();  // saves and swaps back
    QVERIFY(std::filesystem::exists(settings));
    QVERIFY(Find<QGroupBox>(w, "FrameExp")->isHidden() &&
            !Find<QGroupBox>(w, "FrameConv")->isHidden());

    std::filesystem::remove(settings);
    // Cancel leaves the question unanswered and writes no settings file.
    f.prompts.answers = {tandrel::Answer::Cancel};
    btnSaveAll->click();
    QVERIFY(!std::filesystem::exists(settings));
    // The File menu saves at once, without the question, and says so in the status bar.
    const size_t asked = f.prompts.questions.size();
    w.statusBar()->clearMessage();
    Find<QAction>(w, "mnuSaveAll")->trigger();
    QVERIFY(std::filesystem::exists(settings));
    QCOMPARE(f.prompts.questions.size(), asked);
    QCOMPARE(w.statusBar()->currentMessage(),
             "Settings saved to " + QString::fromStdString(settings.string()));

    // A load forgets that the button showed them: with the export options hidden again, its next
    // click asks again rather than saving at once.
    f.prompts.answers = {tandrel::Answer::Yes};
    btnSaveAll->click();
    f.Load("a.txt", kTwoShots);
    QVERIFY(Find<QGroupBox>(w, "FrameExp")->isHidden());
    std::filesystem::remove(settings);
    const size_t before = f.prompts.questions.size();
    // No still saves: it only declines to show the export options before saving.
    f.prompts.answers = {tandrel::Answer::No};
    btnSaveAll->click();
    QCOMPARE(f.prompts.questions.size(), before + 1);
    QCOMPARE(f.prompts.questions.back().title, std::string("The EXPORT options are not visible"));
    QVERIFY(std::filesystem::exists(settings));
}

void MainWindowTest::saveSettingsFailureIsTold() {
    WindowFixture f;
    // A missing folder is made on saving; a folder that is a file cannot be.
    const std::string notAFolder = f.dir.Write("not-a-folder", "");
    f.session.SettingsFilePath = (std::filesystem::path(notAFolder) / "Tandrel.ini").string();
    Find<QAction>(*f.window, "mnuSaveAll")->trigger();
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Error"));
    QVERIFY(f.window->statusBar()->currentMessage().isEmpty());  // nothing was saved
    QVERIFY(f.prompts.messages[0].text.find(f.session.SettingsFilePath) != std::string::npos);
}

void MainWindowTest::exportMenuWritesTheChosenFile() {
    WindowFixture f;
    auto& w = *f.window;
    f.Load("a.csv", kTwoShots);
    Find<QPushButton>(w, "btnCompute")->click();
    // The export menu offers the loaded file's base name with a .gpk extension in the same folder,
    // and writes one CRLF-ended line per point, each ending with a "/" field.
    const std::string out = (f.dir.path() / "out.gpk").string();
    f.choosers.answers.push_back(QString::fromStdString(out));
    w.findChild<QAction*>("mnuFilSavGDFs")->trigger();
    QCOMPARE(f.choosers.calls.back().title,
             QString("Save All Valid Points (Geopak Delimited Format) As"));
    QCOMPARE(f.choosers.calls.back().initialName,
             QString::fromStdString((f.dir.path() / "a.gpk").string()));
    QCOMPARE(tandrel::test::ReadBytes(out),
             std::string("1,5000.01,6000.0,900.005,/\r\n2,5100.0,6100.0,910.0,/\r\n"));

    // Export > LandXML Points: a .xml name offered, a LandXML document written.
    const std::string xml = (f.dir.path() / "out.xml").string();
    f.choosers.answers.push_back(QString::fromStdString(xml));
    QAction* landXml = w.findChild<QAction*>("mnuFilSavLXP");
    QVERIFY(landXml);
    QCOMPARE(landXml->text(), QString("&LandXML Points…"));
    landXml->trigger();
    QCOMPARE(f.choosers.calls.back().title,
             QString("Save All Valid Points (LandXML Points Format) As"));
    QCOMPARE(f.choosers.calls.back().initialName,
             QString::fromStdString((f.dir.path() / "a.xml").string()));
    QVERIFY(tandrel::test::ReadBytes(xml).find(
                "<CgPoint name=\"2\">6100.0 5100.0 910.0</CgPoint>\r\n") != std::string::npos);
}

void MainWindowTest::pointFileLayoutInUseAndLoadSummary() {
    WindowFixture f;
    QAction* item = f.window->findChild<QAction*>("mnuFilLayout");
    QVERIFY(item);
    QCOMPARE(Caption(item->text()), QString::fromUtf8("Point File Layout\u2026"));
    QVERIFY(f.window->findChild<QAction*>("mnuFilSavDTL"));
    // Until a layout is chosen, point files are read by detecting their format.
    QCOMPARE(Find<QLabel>(*f.window, "lblLayout")->text(), QString("Point files: Detect format"));

    // With PNEZD the second column is north and the third east, so point 1's X (east) comes from
    // the 5000 in the third column.
    f.window->UsePointFileLayout({"PNEZD"});
    QVERIFY(Find<QLabel>(*f.window, "lblLayout")->text().contains("PNEZD"));
    // North first, as the layout says; the title and the record without coordinates are told.
    f.Load("pnezd.csv", "Job 12\r\n1,6000,5000,900\r\n2,,,\r\n1,6000.02,5000,900.01\r\n");
    QCOMPARE(f.session.Files.FileCount, 1);
    QCOMPARE(tandrel::test::FieldShot(f.session, "1").X, 5000.0);
    QVERIFY(f.window->statusBar()->currentMessage().contains(
        "pnezd.csv: layout PNEZD, comma, decimal point: 3 records read, 2 shots stored, 1 line "
        "skipped"));
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.prompts.messages[0].title), QString("Tandrel Warning"));
    QVERIFY(f.prompts.messages[0].text.find(
                "1 record without usable coordinates (first: line 3)") != std::string::npos);

    // A clean file says what it read, without a warning.
    f.Load("clean.csv", "3,6100,5100,910\r\n");
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QVERIFY(f.window->statusBar()->currentMessage().startsWith(
        "clean.csv: layout PNEZD, comma, decimal point: 1 record read"));
}

// Clear All gives the empty window back, and a file added after a computation the loaded one, just
// as a fresh window and a first file give them: in each analysis mode.
void MainWindowTest::statesLookTheSameHoweverReached() {
    // Each analysis mode gets its own fixture, so the two runs cannot affect each other.
    for (const char* mode : {"mnuDblStb", "mnuIncCtl"}) {
        WindowFixture f;
        auto& w = *f.window;
        Find<QAction>(w, mode)->trigger();
        // Four snapshots are compared: the empty window, the window after one load, the window
        // after Compute, which must differ, and the window after another load and after Clear All,
        // which must match the loaded and empty snapshots exactly.
        const QStringList empty = Look(w);
        f.Load("a.csv", kTwoShots);
        const QStringList loaded = Look(w);
        QVERIFY(loaded != empty);
        Find<QPushButton>(w, "btnCompute")->click();
        w.reportWindow()->hide();
        QVERIFY(Look(w) != loaded);
        f.Load("b.csv", "3,5200,6200,920\r\n");
        QCOMPARE(Look(w), loaded);
        Find<QPushButton>(w, "btnClr")->click();
        QCOMPARE(Look(w), empty);
    }
}

// The report file, an export or a PDF never lands on a loaded file, the settings file or (for an
// export) the report file: the user is told and nothing is written.
void MainWindowTest::outputsOverAnotherFileAreRefused() {
    WindowFixture f;
    auto& w = *f.window;
    f.Load("a.csv", kTwoShots);
    const std::string loaded = (f.dir.path() / "a.csv").string();
    const std::string settings = f.dir.Write("Tandrel.ini", "  DefUnits=ENGLISH\r\n");
    const std::string job = (f.dir.path() / "job.txt").string();
    auto* rFileName = Find<QLineEdit>(w, "rFileName");
    // Checks that the latest message is an error naming both roles and the path as given, then
    // clears the log so each later check sees only its own message.
    auto refused = [&f](const std::string& first, const std::string& second,
                        const std::string& path) {
        QVERIFY(!f.prompts.messages.empty());
        QCOMPARE(f.prompts.messages.back().title, std::string("Tandrel Error"));
        QCOMPARE(f.prompts.messages.back().text, first + " And " + second +
                                                     " Are The Same File:\r\n" + path +
                                                     "\r\nNothing was written.");
        f.prompts.messages.clear();
    };

    // Choosing the loaded file as the report file is refused, and the report box stays empty.
    f.choosers.answers.push_back(QString::fromStdString(loaded));
    Find<QPushButton>(w, "btnGetRName")->click();
    refused("The Report File", "A Loaded File", loaded);
    QCOMPARE(rFileName->text(), QString());

    // Typed into the box, through another spelling of the same file.
    rFileName->setText(QString::fromStdString((f.dir.path() / "." / "a.csv").string()));
    Find<QPushButton>(w, "btnCompute")->click();
    refused("The Report File", "A Loaded File", (f.dir.path() / "." / "a.csv").string());
    QVERIFY(!ReportStands(f.session));
    QCOMPARE(tandrel::test::ReadBytes(loaded), std::string(kTwoShots));
    rFileName->setText(QString::fromStdString(settings));
    Find<QPushButton>(w, "btnCompute")->click();
    refused("The Report File", "The Settings File", settings);

    // A distinct file is accepted, so the report is written and becomes the third file that
    // exports must not overwrite.
    rFileName->setText(QString::fromStdString(job));
    Find<QPushButton>(w, "btnCompute")->click();
    QVERIFY(ReportStands(f.session));
    const std::string report = tandrel::test::ReadBytes(job);
    QVERIFY(!report.empty());

    // Each export target in turn is a loaded file, the settings file and the report just written;
    // each is refused, and all three files are checked byte for byte afterwards.
    for (const auto& [path, other] :
         std::vector<std::pair<std::string, std::string>>{{loaded, "A Loaded File"},
                                                          {settings, "The Settings File"},
                                                          {job, "The Report File"}}) {
        f.choosers.answers.push_back(QString::fromStdString(path));
        w.findChild<QAction*>("mnuFilSavGDFs")->trigger();
        refused("The Export File", other, path);
    }
    QCOMPARE(tandrel::test::ReadBytes(loaded), std::string(kTwoShots));
    QCOMPARE(tandrel::test::ReadBytes(settings), std::string("  DefUnits=ENGLISH\r\n"));
    QCOMPARE(tandrel::test::ReadBytes(job), report);
}
// QTEST_MAIN needs only the class declaration, so the slot defined after it is still run.
QTEST_MAIN(MainWindowTest)
// As the batch tool tells it: a recognised file in which no record gives a usable shot.
void MainWindowTest::fileWithoutUsableShotIsTold() {
    WindowFixture f;
    // Neither record gives a usable shot, so no file is counted, one warning gives the path on its
    // own line after CRLF, and the count label still reads as empty.
    f.Load("none.csv", "1,0,0,0\r\n2,-5,0,0\r\n");
    QCOMPARE(f.session.Files.FileCount, 0);
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Warning"));
    QCOMPARE(f.prompts.messages[0].text, "No valid point (no usable coordinates) in\r\n" +
                                             (f.dir.path() / "none.csv").string());
    QCOMPARE(Find<QLabel>(*f.window, "lblCount")->text(), QString("No Files in Memory"));
}

#include "main_window_test.moc"
