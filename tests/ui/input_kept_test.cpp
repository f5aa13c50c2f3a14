// What the user typed or chose is kept as given: cancelled header text goes back, the columns box
// takes the word typed, options stay open after Compute, and leaving shots out can be undone.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include "shown_report.h"
#include "ui/header_dialog.h"
#include "ui/layout_dialog.h"
#include "ui/points_window.h"
#include "ui/report_view.h"
#include "window_fixture.h"

using tandrel::test::Caption;
using tandrel::test::Find;
using tandrel::test::WindowFixture;

namespace {

const std::string kTwoCrews = std::string(TANDREL_TEST_DATA) + "/fixtures/two-crews.csv";

// The two-crews fixture loaded and computed with the limits check on.
struct Computed {
    Computed() {
        Find<QCheckBox>(*f.window, "chkIncLim")->setChecked(true);
        f.Load("two-crews.csv", tandrel::test::ReadBytes(kTwoCrews));
        path = f.session.Files.Paths.at(0);
        Find<QPushButton>(*f.window, "btnCompute")->click();
    }
    tandrel::ui::ReportWindow* report() { return f.window->reportWindow(); }
    bool Says(const std::string& text) const {
        return f.session.ReportText.find(text) != std::string::npos;
    }
    WindowFixture f;
    std::string path;
};

}  // namespace

class InputKeptTest : public QObject {
    Q_OBJECT
  private slots:
    void cancelledHeaderTextIsNeitherSavedNorPrinted();
    void columnsBoxTakesTheWordTyped();
    void reportOptionsStayOpenAfterCompute();
    void clearAllAsksBeforeForgettingExclusions();
    void leavingShotsOutIsUndoable();
};

void InputKeptTest::cancelledHeaderTextIsNeitherSavedNorPrinted() {
    WindowFixture f;
    f.session.HeaderInfo.THNumber = "2611";
    auto* dialog = f.window->headerDialog();
    for (const bool escape : {true, false}) {
        f.window->ShowHeaderDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* th = dialog->findChild<QLineEdit*>("txtTH");
        th->setFocus();
        th->selectAll();
        QTest::keyClicks(th, "TYPED BY MISTAKE");
        dialog->findChild<QComboBox*>("txtPR")->setEditText("Zone B");
        if (escape)
            QTest::keyClick(th, Qt::Key_Escape);
        else
            dialog->findChild<QPushButton*>("btnCancel")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(th->text(), QString("2611"));
        QCOMPARE(dialog->findChild<QComboBox*>("txtPR")->currentText(), QString());
    }
    // Save All Settings reads the dialog's boxes: what was cancelled must not be among them.
    Find<QPushButton>(*f.window, "btnSaveAll")->click();
    const std::string saved = tandrel::test::ReadBytes(f.session.SettingsFilePath);
    QVERIFY(saved.find("THNumber=2611") != std::string::npos);
    QVERIFY(saved.find("TYPED") == std::string::npos);
    QVERIFY(saved.find("Zone B") == std::string::npos);
    f.Load("a.csv", tandrel::test::kTwoShots);
    Find<QPushButton>(*f.window, "btnCompute")->click();
    QVERIFY(f.session.ReportText.find("T.H.:2611") != std::string::npos);
    QVERIFY(f.session.ReportText.find("TYPED") == std::string::npos);

    // What Continue set is what the next opening starts from, and what Cancel goes back to.
    f.window->ShowHeaderDialog();
    auto* sp = dialog->findChild<QLineEdit*>("txtSP");
    sp->setText("14-B");
    dialog->findChild<QPushButton*>("btnContinue")->click();
    f.window->ShowHeaderDialog();
    sp->setText("99");
    dialog->findChild<QPushButton*>("btnCancel")->click();
    QCOMPARE(sp->text(), QString("14-B"));
    QCOMPARE(f.session.HeaderInfo.SPNumber, std::string("14-B"));
}

void InputKeptTest::columnsBoxTakesTheWordTyped() {
    tandrel::test::ScriptedChoosers choosers;
    tandrel::ui::LayoutDialog dialog(choosers);
    dialog.Show({});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QComboBox* columns = dialog.cboColumns;
    columns->setFocus();
    columns->lineEdit()->selectAll();
    QTest::keyClicks(columns->lineEdit(), "PNE");
    QTest::keyClick(columns->lineEdit(), Qt::Key_Tab);
    QCOMPARE(columns->currentText(), QString("PNE"));
    QVERIFY(dialog.Shown() == tandrel::PointFileLayout{"PNE"});
    QVERIFY(dialog.btnUse->isEnabled());
    // Enter keeps the word as typed and adds nothing to the presets.
    const int presets = columns->count();
    columns->setFocus();
    QTest::keyClick(columns->lineEdit(), Qt::Key_Return);
    QCOMPARE(columns->count(), presets);
    QCOMPARE(columns->currentText(), QString("PNE"));

    // A word that cannot be used is refused as it is typed.
    columns->lineEdit()->selectAll();
    QTest::keyClicks(columns->lineEdit(), "PNX");
    QVERIFY(!dialog.btnUse->isEnabled());
    QVERIFY(dialog.lblProblem->text().contains("unknown column letter 'X'"));
    // A preset is used when it is picked.
    columns->setCurrentIndex(columns->findText("PNEZDC"));
    QVERIFY(dialog.btnUse->isEnabled());
    QVERIFY(dialog.Shown() == tandrel::PointFileLayout{"PNEZDC"});
    dialog.reject();
}

void InputKeptTest::reportOptionsStayOpenAfterCompute() {
    Computed c;
    auto& w = *c.f.window;
    auto* report = c.report();
    QVERIFY(c.Says("Horizontal = 0.15 ft"));
    QVERIFY(Find<QGroupBox>(w, "FrameRpt")->isEnabled());
    QVERIFY(Find<QLineEdit>(w, "txtHLim")->isEnabled());
    QVERIFY(!report->outOfDate());
    // A shot left out before the change stays out after it.
    w.ChangeExclusion("8", c.path, 9, true, "pole bubble off");
    QTRY_VERIFY(ReportStands(c.f.session));

    // An export option changes nothing the report says.
    Find<QCheckBox>(w, "chkExcStubZ")->setChecked(true);
    QVERIFY(ReportStands(c.f.session) && !report->outOfDate());

    w.ShowPoints();
    QCOMPARE(w.pointsWindow()->windowTitle(), QString("Points"));
    Find<QLineEdit>(w, "txtHLim")->setText("0.30");
    QVERIFY(!ReportStands(c.f.session));
    QVERIFY(report->outOfDate());
    QCOMPARE(w.pointsWindow()->windowTitle(), QString("Points (out of date)"));
    QVERIFY(report->windowTitle().contains("out of date"));
    QVERIFY(!report->findChild<QWidget*>("staleBar")->isHidden());
    QCOMPARE(Caption(Find<QPushButton>(w, "btnCompute")->text()), QString("Compute"));

    Find<QAction>(w, "mnuFilCmp")->trigger();  // Ctrl+R
    QVERIFY(ReportStands(c.f.session));
    QVERIFY(c.Says("Horizontal = 0.30 ft"));
    QVERIFY(c.Says("Reason: pole bubble off"));
    QVERIFY(!report->outOfDate());
    QCOMPARE(report->windowTitle(), QString(" Tandrel Report "));
    QCOMPARE(w.pointsWindow()->windowTitle(), QString("Points"));
    QVERIFY(report->findChild<QWidget*>("staleBar")->isHidden());
    QVERIFY(tandrel::test::ShownReport(*report->findChild<tandrel::ui::ReportView*>("txtReport"))
                .contains("Horizontal = 0.30 ft"));

    // A box being typed in holds no limit: the report is out of date though the engine's
    // options have not moved. Put back as it was, Compute shows the report again as it stands.
    const uint64_t serial = c.f.session.ReportSerial;
    Find<QLineEdit>(w, "txtHLim")->setText("0.3x");
    QVERIFY(ReportStands(c.f.session));
    QVERIFY(report->outOfDate());
    Find<QLineEdit>(w, "txtHLim")->setText("0.300");
    QVERIFY(report->outOfDate());
    Find<QPushButton>(w, "btnCompute")->click();
    QVERIFY(!report->outOfDate());
    QCOMPARE(c.f.session.ReportSerial, serial);  // nothing composed again
    QCOMPARE(Caption(Find<QPushButton>(w, "btnCompute")->text()), QString("Report"));

    // The report format, the decimals and the header are options too; the bar's button computes.
    Find<QRadioButton>(w, "btnRptFmtB")->setChecked(true);
    QVERIFY(report->outOfDate());
    report->findChild<QPushButton*>("btnComputeAgain")->click();
    QVERIFY(ReportStands(c.f.session) && !report->outOfDate());
    QVERIFY(c.Says("English Summary"));
    Find<QCheckBox>(w, "chkModDec")->setChecked(true);
    Find<QLineEdit>(w, "txtHDec")->setText("4");
    QVERIFY(report->outOfDate());
    Find<QPushButton>(w, "btnCompute")->click();
    QVERIFY(!report->outOfDate());
    w.headerDialog()->findChild<QLineEdit*>("txtTH")->setText("77");
    w.headerDialog()->Continue();
    QVERIFY(report->outOfDate());
    Find<QPushButton>(w, "btnCompute")->click();
    QVERIFY(c.Says("T.H.:77"));
    // Setting an option back as it was, or reformatting a box, is no change.
    Find<QLineEdit>(w, "txtHLim")->setText("0.300");
    QVERIFY(!report->outOfDate());
}

void InputKeptTest::clearAllAsksBeforeForgettingExclusions() {
    Computed c;
    auto& w = *c.f.window;
    QCOMPARE(tandrel::QuestionButtons(tandrel::Question::ClearExclusions),
             tandrel::Buttons::SaveDiscardCancel);
    QCOMPARE(tandrel::DefaultAnswer(tandrel::Question::ClearExclusions), tandrel::Answer::Yes);
    // Cancel keeps everything.
    c.f.prompts.answers.push_back(tandrel::Answer::Cancel);
    w.ChangeExclusion("8", c.path, 9, true, "");
    w.ChangeExclusion("17", c.path, 2, true, "prism");
    Find<QAction>(w, "mnuFilClr")->trigger();
    QCOMPARE(c.f.prompts.asked.size(), size_t(1));
    QCOMPARE(c.f.prompts.asked.back(), tandrel::Question::ClearExclusions);
    QVERIFY(c.f.prompts.questions.back().text.find("2 shots are left out") != std::string::npos);
    QVERIFY(c.f.prompts.questions.back().text.find("1 with a reason") != std::string::npos);
    QVERIFY(c.f.prompts.questions.back().text.ends_with("Save the job first?"));
    QCOMPARE(c.f.session.Exclusions.size(), size_t(2));
    QCOMPARE(c.f.session.Files.FileCount, 1);

    // Save, with the job's file dialog cancelled, keeps everything too.
    c.f.prompts.answers.push_back(tandrel::Answer::Yes);
    Find<QPushButton>(w, "btnClr")->click();
    QCOMPARE(c.f.choosers.calls.back().title, QString("Save The Tandrel Job As"));
    QCOMPARE(c.f.session.Files.FileCount, 1);

    // Save, with a name given: the job keeps them, then all is cleared.
    const std::string job = (c.f.dir.path() / "kept.tandrel-job").string();
    c.f.prompts.answers.push_back(tandrel::Answer::Yes);
    c.f.choosers.answers.push_back(QString::fromStdString(job));
    Find<QPushButton>(w, "btnClr")->click();
    QVERIFY(std::filesystem::exists(job));
    QCOMPARE(c.f.session.Files.FileCount, 0);
    QVERIFY(!w.undoStack()->canUndo());
    QVERIFY(w.OpenJobFile(job));
    QCOMPARE(c.f.session.Exclusions.size(), size_t(2));

    // Discard clears without saving.
    w.ChangeExclusion("8", c.path, 7, true, "");
    c.f.prompts.answers.push_back(tandrel::Answer::No);
    const auto saved = tandrel::test::ReadBytes(job);
    Find<QPushButton>(w, "btnClr")->click();
    QCOMPARE(c.f.session.Files.FileCount, 0);
    QVERIFY(c.f.session.Exclusions.empty());
    QCOMPARE(tandrel::test::ReadBytes(job), saved);
    // An empty session clears without asking.
    const size_t asked = c.f.prompts.asked.size();
    Find<QPushButton>(w, "btnClr")->click();
    QCOMPARE(c.f.prompts.asked.size(), asked);
}

void InputKeptTest::leavingShotsOutIsUndoable() {
    Computed c;
    auto& w = *c.f.window;
    w.ShowPoints("8");
    auto* points = w.pointsWindow();
    QVERIFY(QTest::qWaitForWindowActive(points));
    QTableWidget* shots = points->shotsTable();
    QCOMPARE(points->ChosenPoint(), std::string("8"));
    shots->item(2, 2)->setText("pole bubble off");
    shots->item(2, 0)->setCheckState(Qt::Checked);
    QTRY_VERIFY(ReportStands(c.f.session));
    QVERIFY(c.Says("Reason: pole bubble off"));
    // The reason changed for a shot already out is a step of its own.
    shots->item(2, 2)->setText("bubble off");
    QTRY_VERIFY(ReportStands(c.f.session));
    QCOMPARE(c.f.session.Exclusions.at(0).Reason, std::string("bubble off"));

    auto* undo = Find<QAction>(w, "mnuUndo");
    auto* redo = Find<QAction>(w, "mnuRedo");
    QVERIFY(undo->text().contains("Reason For Shot 8"));
    QVERIFY(w.menuBar()->findChild<QMenu*>("mnuEdit")->actions().contains(undo));
    QVERIFY(undo->shortcuts().contains(QKeySequence(QKeySequence::Undo)));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    undo->trigger();
    QTRY_VERIFY(ReportStands(c.f.session));
    QCOMPARE(c.f.session.Exclusions.at(0).Reason, std::string("pole bubble off"));
    QVERIFY(c.Says("Reason: pole bubble off"));

    // Ctrl+Z in the inspector undoes on the same stack, and the tables follow.
    QTest::keyClick(points, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(ReportStands(c.f.session));
    QVERIFY(c.f.session.Exclusions.empty());
    QVERIFY(!c.Says("pole bubble off"));
    QTRY_COMPARE(points->shotsTable()->item(2, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!w.undoStack()->canUndo());

    QTest::keyClick(points, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(ReportStands(c.f.session));
    QCOMPARE(c.f.session.Exclusions.size(), size_t(1));
    QTRY_COMPARE(points->shotsTable()->item(2, 0)->checkState(), Qt::Checked);
    redo->trigger();
    QTRY_VERIFY(ReportStands(c.f.session));
    QCOMPARE(c.f.session.Exclusions.at(0).Reason, std::string("bubble off"));
    QCOMPARE(points->ChosenPoint(), std::string("8"));
}

QTEST_MAIN(InputKeptTest)
#include "input_kept_test.moc"
