#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "shown_report.h"
#include "window_fixture.h"

using tandrel::test::Caption;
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
};

void MainWindowTest::emptyState() {
    WindowFixture f;
    auto& w = *f.window;
    QCOMPARE(w.windowTitle(), QString(" Tandrel"));
    QVERIFY(!w.btnCompute->isEnabled());
    QVERIFY(!w.btnExport->isEnabled());
    QVERIFY(!w.mnuFilCmp->isEnabled());
    QVERIFY(!w.mnuFilSav->isEnabled());
    QCOMPARE(Caption(w.btnAdd->text()), QString("Load"));
    QCOMPARE(w.lblCount->text(), QString("No Files in Memory"));
    QCOMPARE(w.btnCompute->toolTip(), QString("Do the multi-shot computation as specified."));
    QVERIFY(!w.frameAnalysis->isHidden());
    QVERIFY(w.lblUseStub->isHidden() && w.lblUseCtrl->isHidden() && w.lblSorted->isHidden());
    QVERIFY(w.FrameExp->isHidden());
    QVERIFY(w.chkCtlFile->isHidden());
    QVERIFY(!w.mnuCtlFileAdd->isVisible());
}

void MainWindowTest::loadDialogTitlesAndTheShownFile() {
    WindowFixture f;
    auto& w = *f.window;
    w.btnAdd->click();  // cancelled
    QCOMPARE(f.choosers.calls.back().title,
             QString("Load An Input File Into This Tandrel Session"));
    QCOMPARE(f.session.Files.FileCount, 0);

    f.Load("a.csv", kTwoShots);
    QCOMPARE(Caption(w.btnAdd->text()), QString("Add"));
    QCOMPARE(Caption(w.mnuFileAdd->text()), QString("Add A Field File"));
    QCOMPARE(w.lblCount->text(), QString("One File in Memory, Containing 2 Unique Valid Points"));

    // Pressing OK on the file shown does not load it again.
    f.choosers.answers.push_back(w.loadedFiles->currentText());
    w.btnAdd->click();
    QCOMPARE(f.choosers.calls.back().title, QString("Add An Input File Into This Tandrel Session"));
    QCOMPARE(f.choosers.calls.back().initialName, w.loadedFiles->currentText());
    QCOMPARE(f.session.Store[1].ShotCount, 2);
}

void MainWindowTest::loadedStateLocksUnitsSortAndMode() {
    WindowFixture f;
    auto& w = *f.window;
    w.chkDoSort->setChecked(false);
    f.Load("a.csv", kTwoShots);
    QVERIFY(w.btnEngU->isHidden() && w.btnMetU->isHidden());
    QVERIFY(!w.lblEng->isHidden() && w.lblMet->isHidden());
    QVERIFY(!w.mnuEngU->isEnabled() && !w.mnuMetU->isEnabled());
    QVERIFY(w.chkDoSort->isHidden() && !w.mnuDoSort->isEnabled());
    QCOMPARE(w.lblSorted->text(),
             QString("Reports And Exported Files Will Not Be Sorted By Point Number."));
    QVERIFY(w.frameAnalysis->isHidden() && !w.lblUseStub->isHidden());
    QVERIFY(!w.mnuDblStb->isEnabled() && !w.mnuIncCtl->isEnabled());
    QVERIFY(w.btnCompute->isEnabled() && w.mnuFilCmp->isEnabled());
}

void MainWindowTest::computeInFieldModeOffersExport() {
    WindowFixture f;
    auto& w = *f.window;
    f.Load("a.csv", kTwoShots);
    w.btnCompute->click();
    QCOMPARE(Caption(w.btnCompute->text()), QString("Report"));
    QCOMPARE(w.btnCompute->toolTip(), QString("Open the previously-computed report dialog."));
    QVERIFY(!w.mnuFilCmp->isEnabled());
    QVERIFY(w.btnExport->isEnabled() && w.mnuFilSav->isEnabled());
    QVERIFY(w.FrameConv->isHidden() && !w.FrameExp->isHidden());
    QVERIFY(!w.FrameRpt->isEnabled());
    QVERIFY(!w.mnuOptions->isEnabled() && !w.mnuReport->isEnabled());
    QVERIFY(!w.chkExcBadZ->isEnabled());  // no limits check
    QVERIFY(w.reportWindow()->isVisible());
    QVERIFY(f.session.ReportComputed);

    // A further file goes back to Compute and the next Compute reports all files.
    w.reportWindow()->hide();
    f.Load("b.csv", "3,5200,6200,920\r\n");
    QCOMPARE(Caption(w.btnCompute->text()), QString("Compute"));
    QVERIFY(!w.btnExport->isEnabled());
    w.btnCompute->click();
    QVERIFY(f.session.ReportText.find("Files:a.csv+b.csv") != std::string::npos);
    // The view shows the new report, not the one it showed before.
    QVERIFY(tandrel::test::ShownReport(
                *w.reportWindow()->findChild<tandrel::ui::ReportView*>("txtReport"))
                .contains("Files:a.csv+b.csv"));
}

void MainWindowTest::computeInControlModeKeepsExportOff() {
    WindowFixture f;
    auto& w = *f.window;
    w.mnuIncCtl->trigger();
    QVERIFY(!w.chkCtlFile->isHidden());
    QVERIFY(w.mnuCtlFileAdd->isVisible());
    f.Load("a.csv", kTwoShots);
    QVERIFY(!w.lblUseCtrl->isHidden());
    QCOMPARE(w.lblSorted->text(), QString("Reports Will Be Sorted By Point Number."));
    QVERIFY(w.loadedFiles->currentText().startsWith("F-"));
    w.btnCompute->click();
    QVERIFY(!w.btnExport->isEnabled() && !w.mnuFilSav->isEnabled());
    QVERIFY(!w.FrameConv->isHidden() && !w.FrameConv->isEnabled());
}

void MainWindowTest::reportButtonReshowsWithoutRecomputing() {
    WindowFixture f;
    auto& w = *f.window;
    f.Load("a.csv", kTwoShots);
    const std::string report = (f.dir.path() / "r.txt").string();
    w.rFileName->setText(QString::fromStdString(report));
    w.btnCompute->click();
    const std::string first = f.session.ReportText;
    w.rFileName->setText(QString::fromStdString((f.dir.path() / "other.txt").string()));
    w.btnCompute->click();
    QCOMPARE(f.session.ReportText, first);
    QCOMPARE(tandrel::test::ReadBytes(report), "\r\n" + first + "\r\n");
    QVERIFY(!std::filesystem::exists(f.dir.path() / "other.txt"));
}

void MainWindowTest::dropOnControlBoxLoadsControlFiles() {
    WindowFixture f;
    auto& w = *f.window;
    w.btnIncCtl->setChecked(true);
    QStringList paths;
    for (const char* name : {"c1.csv", "c2.csv", "c3.csv"})
        paths << QString::fromStdString(f.dir.Write(name, "9,5000,6000,900\r\n"));
    w.LoadFiles(paths, true);
    QCOMPARE(w.loadedFiles->count(), 3);
    for (int i = 0; i < 3; ++i) QVERIFY(w.loadedFiles->itemText(i).startsWith("C-"));
    QVERIFY(!w.chkCtlFile->isChecked());
    QVERIFY(!f.session.Loading.ControlFileMode);
}

void MainWindowTest::controlFileThroughTheMenu() {
    WindowFixture f;
    auto& w = *f.window;
    w.btnIncCtl->setChecked(true);
    f.choosers.answers.push_back(
        QString::fromStdString(f.dir.Write("c.csv", "9,5000,6000,900\r\n")));
    w.mnuCtlFileAdd->trigger();
    QVERIFY(w.loadedFiles->itemText(0).startsWith("C-"));
    QVERIFY(!w.chkCtlFile->isChecked());
    QVERIFY(f.session.Store[1].HasControlHor);
}

void MainWindowTest::clearAllKeepsOptions() {
    WindowFixture f;
    auto& w = *f.window;
    w.btnMetU->setChecked(true);
    w.btnRptFmtB->setChecked(true);
    f.Load("a.csv", kTwoShots);
    w.rFileName->setText("report.txt");
    w.btnClr->click();
    QCOMPARE(w.loadedFiles->count(), 0);
    QCOMPARE(w.lblCount->text(), QString("No Files in Memory"));
    QCOMPARE(w.rFileName->text(), QString());
    QCOMPARE(Caption(w.btnGetRName->text()), QString("Select"));
    QVERIFY(!w.btnMetU->isHidden() && w.btnMetU->isChecked());
    QVERIFY(!f.session.Options.EnglishUnits);
    QVERIFY(!f.session.Options.Detailed);
    QCOMPARE(f.session.Store.PointCount(), 0);
    QCOMPARE(f.session.Files.FileListText, std::string("Files:"));
}

void MainWindowTest::reportFileBoxAndChooser() {
    WindowFixture f;
    auto& w = *f.window;
    f.session.Date = {2026, 12, 14};
    f.Load("a.csv", kTwoShots);
    w.btnGetRName->click();  // cancelled
    QVERIFY(w.reportFileDialogCancelled());
    QCOMPARE(f.choosers.calls.back().title, QString("Save The Tandrel Report To"));
    QCOMPARE(f.choosers.calls.back().initialName,
             QString::fromStdString((f.dir.path() / "Tandrel121426.txt").string()));
    f.choosers.answers.push_back(QString("/jobs/r.txt"));
    w.mnuRptFil->trigger();
    QCOMPARE(w.rFileName->text(), QString("/jobs/r.txt"));
    QCOMPARE(Caption(w.btnGetRName->text()), QString("Change"));
    w.mnuRptNone->trigger();
    QCOMPARE(w.rFileName->text(), QString());
    QCOMPARE(Caption(w.btnGetRName->text()), QString("Select"));
}

void MainWindowTest::saveAllSettingsAsksAboutExportOptions() {
    WindowFixture f;
    auto& w = *f.window;
    const auto settings = f.dir.path() / "Tandrel.ini";
    f.prompts.answers = {tandrel::Answer::Yes};
    w.btnSaveAll->click();
    QCOMPARE(f.prompts.questions.back().title, std::string("The EXPORT options are not visible"));
    QVERIFY(!w.FrameExp->isHidden() && w.FrameConv->isHidden());
    QVERIFY(!std::filesystem::exists(settings));
    w.btnSaveAll->click();  // saves and swaps back
    QVERIFY(std::filesystem::exists(settings));
    QVERIFY(w.FrameExp->isHidden() && !w.FrameConv->isHidden());

    std::filesystem::remove(settings);
    f.prompts.answers = {tandrel::Answer::Cancel};
    w.btnSaveAll->click();
    QVERIFY(!std::filesystem::exists(settings));
    // The File menu saves at once, without the question.
    const size_t asked = f.prompts.questions.size();
    w.mnuSaveAll->trigger();
    QVERIFY(std::filesystem::exists(settings));
    QCOMPARE(f.prompts.questions.size(), asked);
}

void MainWindowTest::saveSettingsFailureIsTold() {
    WindowFixture f;
    // A missing folder is made on saving; a folder that is a file cannot be.
    const std::string notAFolder = f.dir.Write("not-a-folder", "");
    f.session.SettingsFilePath = (std::filesystem::path(notAFolder) / "Tandrel.ini").string();
    f.window->mnuSaveAll->trigger();
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Error"));
    QVERIFY(f.prompts.messages[0].text.find(f.session.SettingsFilePath) != std::string::npos);
}

void MainWindowTest::exportMenuWritesTheChosenFile() {
    WindowFixture f;
    auto& w = *f.window;
    f.Load("a.csv", kTwoShots);
    w.btnCompute->click();
    const std::string out = (f.dir.path() / "out.gpk").string();
    f.choosers.answers.push_back(QString::fromStdString(out));
    w.findChild<QAction*>("mnuFilSavGDFs")->trigger();
    QCOMPARE(f.choosers.calls.back().title,
             QString("Save All Valid Points (Geopak Delimited Format) As"));
    QCOMPARE(f.choosers.calls.back().initialName,
             QString::fromStdString((f.dir.path() / "a.gpk").string()));
    QCOMPARE(tandrel::test::ReadBytes(out),
             std::string("1,5000.01,6000.0,900.005,/\r\n2,5100.0,6100.0,910.0,/\r\n"));
    QCOMPARE(f.session.GeopakDelimiter, '/');
}

void MainWindowTest::pointFileLayoutInUseAndLoadSummary() {
    WindowFixture f;
    QAction* item = f.window->findChild<QAction*>("mnuFilLayout");
    QVERIFY(item);
    QCOMPARE(Caption(item->text()), QString::fromUtf8("Point File Layout\u2026"));
    QVERIFY(f.window->findChild<QAction*>("mnuFilSavDTL"));
    QCOMPARE(f.window->lblLayout->text(), QString("Point files: Detect format"));

    f.window->UsePointFileLayout({"PNEZD"});
    QVERIFY(f.window->lblLayout->text().contains("PNEZD"));
    // North first, as the layout says; the title and the record without coordinates are told.
    f.Load("pnezd.csv", "Job 12\r\n1,6000,5000,900\r\n2,,,\r\n1,6000.02,5000,900.01\r\n");
    QCOMPARE(f.session.Files.FileCount, 1);
    QCOMPARE(tandrel::test::PointNamed(f.session, "1").XValues[1], 5000.0);
    QVERIFY(f.window->statusBar()->currentMessage().contains(
        "pnezd.csv: 3 records read, 2 shots stored, 1 line skipped"));
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.prompts.messages[0].title), QString("Tandrel Warning"));
    QVERIFY(f.prompts.messages[0].text.find(
                "1 record without usable coordinates (first: line 3)") != std::string::npos);

    // A clean file says what it read, without a warning.
    f.Load("clean.csv", "3,6100,5100,910\r\n");
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QVERIFY(f.window->statusBar()->currentMessage().startsWith("clean.csv: 1 record read"));
}

QTEST_MAIN(MainWindowTest)
// As the batch tool tells it: a recognised file in which no record gives a usable shot.
void MainWindowTest::fileWithoutUsableShotIsTold() {
    WindowFixture f;
    f.Load("none.csv", "1,0,0,0\r\n2,-5,6,0\r\n");
    QCOMPARE(f.session.Files.FileCount, 0);
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Warning"));
    QCOMPARE(f.prompts.messages[0].text, "No valid point (no usable coordinates) in\r\n" +
                                             (f.dir.path() / "none.csv").string());
    QCOMPARE(f.window->lblCount->text(), QString("No Files in Memory"));
}

#include "main_window_test.moc"
