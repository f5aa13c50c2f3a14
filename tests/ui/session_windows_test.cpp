// The windows say what is loaded now and write only what the user asks for: the report file grows
// only by Compute, Clear All and loads leave no stale report or inspector that can change the job.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <QWindow>

#include "ui/points_window.h"
#include "window_fixture.h"

using tandrel::test::Caption;
using tandrel::test::Find;
using tandrel::test::WindowFixture;

namespace {

const std::string kTwoCrews = std::string(TANDREL_TEST_DATA) + "/fixtures/two-crews.csv";

// The reports a report file holds: each after the first follows a form feed.
int ReportsIn(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return 0;
    const std::string bytes = tandrel::test::ReadBytes(file.string());
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\f'));
}

// The two-crews fixture loaded and computed, its inspector open on point 8.
struct Inspecting {
    Inspecting() {
        f.Load("two-crews.csv", tandrel::test::ReadBytes(kTwoCrews));
        path = f.session.Files.Paths.at(0);
        Find<QPushButton>(w(), "btnCompute")->click();
        w().ShowPoints("8");
        points = w().pointsWindow();
    }
    tandrel::ui::MainWindow& w() { return *f.window; }
    void Tick(int row) {
        points->shotsTable()->item(row, 0)->setCheckState(
            points->shotsTable()->item(row, 0)->checkState() == Qt::Checked ? Qt::Unchecked
                                                                            : Qt::Checked);
        QTRY_VERIFY(ReportStands(f.session));
    }
    WindowFixture f;
    std::string path;
    tandrel::ui::PointsWindow* points = nullptr;
};

}  // namespace

class SessionWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void onlyComputeAppendsToTheReportFile();
    void saveToFileWritesThatReportOnce();
    void clearAllAndLoadsLeaveNoLiveStaleWindow();
    void limitsThatAreNoSizeAreRefusedByTheirBox();
    void focusStaysOnTheShotActedOn();
    void reportAndPointsAreWindowsOfTheirOwn();
};

void SessionWindowsTest::onlyComputeAppendsToTheReportFile() {
    Inspecting i;
    const auto file = i.f.dir.path() / "running.txt";
    Find<QLineEdit>(i.w(), "rFileName")->setText(QString::fromStdString(file.string()));
    Find<QPushButton>(i.w(), "btnCompute")->click();  // already computed: shown again only
    QCOMPARE(ReportsIn(file), 0);
    // Out of date: the report's Points button shows the inspector out of date and computes
    // nothing; computed by the user: one report.
    Find<QCheckBox>(i.w(), "chkIncSD")->toggle();
    i.w().reportWindow()->findChild<QPushButton*>("btnPoints")->click();
    QVERIFY(i.points->isVisible() && i.points->outOfDate());
    QCOMPARE(ReportsIn(file), 0);
    i.w().reportWindow()->findChild<QPushButton*>("btnComputeAgain")->click();
    QVERIFY(!i.points->outOfDate());
    QCOMPARE(ReportsIn(file), 1);

    // Two shots left out and both undone: four recomputations, none of them written.
    i.w().ShowPoints("8");
    i.Tick(0);
    i.Tick(1);
    QCOMPARE(i.f.session.Exclusions.size(), size_t(2));
    i.w().undoStack()->undo();
    QTRY_VERIFY(ReportStands(i.f.session));
    i.w().undoStack()->undo();
    QTRY_VERIFY(ReportStands(i.f.session));
    QVERIFY(i.f.session.Exclusions.empty());
    QCOMPARE(ReportsIn(file), 1);

    Find<QCheckBox>(i.w(), "chkIncSD")->toggle();
    Find<QAction>(i.w(), "mnuFilCmp")->trigger();
    QCOMPARE(ReportsIn(file), 2);
}

void SessionWindowsTest::saveToFileWritesThatReportOnce() {
    Inspecting i;
    QVERIFY(Find<QLineEdit>(i.w(), "rFileName")->text().isEmpty());
    const auto saved = i.f.dir.path() / "saved.txt";
    i.f.choosers.answers.push_back(QString::fromStdString(saved.string()));
    i.w().reportWindow()->findChild<QPushButton*>("btnSave")->click();
    QCOMPARE(tandrel::test::ReadBytes(saved.string()), "\r\n" + i.f.session.ReportText + "\r\n");
    // The copy names no report file for later computations.
    QVERIFY(Find<QLineEdit>(i.w(), "rFileName")->text().isEmpty());
    QVERIFY(i.f.session.ReportFileName.empty());
    i.Tick(2);
    Find<QCheckBox>(i.w(), "chkIncSD")->toggle();
    Find<QPushButton>(i.w(), "btnCompute")->click();
    QCOMPARE(ReportsIn(saved), 1);

    // Proposed: the report file when one is named, else the automatic name.
    QCOMPARE(i.f.choosers.calls.back().title, QString("Save The Tandrel Report To"));
    QCOMPARE(i.f.choosers.calls.back().initialName,
             QString::fromStdString(i.f.session.AutoReportFileName));
    Find<QLineEdit>(i.w(), "rFileName")->setText("/jobs/running.txt");
    i.w().reportWindow()->SaveToFile();  // cancelled: nothing written
    QCOMPARE(i.f.choosers.calls.back().initialName, QString("/jobs/running.txt"));
    QCOMPARE(ReportsIn(saved), 1);
}

void SessionWindowsTest::clearAllAndLoadsLeaveNoLiveStaleWindow() {
    const struct {
        const char* change;
        const char* said;
        bool computable;
    } cases[] = {
        {"clear", "The loaded files have been cleared", false},
        {"load", "A file has been loaded", true},
    };
    for (const auto& c : cases) {
        Inspecting i;
        i.Tick(2);  // one shot of point 8 left out, undoable
        auto* report = i.w().reportWindow();
        if (std::string(c.change) == "clear") {
            i.f.prompts.answers.push_back(tandrel::Answer::No);  // discard the shot left out
            Find<QPushButton>(i.w(), "btnClr")->click();
        } else {
            i.f.Load("more.csv", "40,7000,8000,900\r\n40,7000.01,8000,900\r\n");
        }
        QVERIFY2(report->outOfDate() && i.points->outOfDate(), c.change);
        QVERIFY(report->findChild<QLabel*>("lblStale")->text().startsWith(c.said));
        QCOMPARE(report->findChild<QPushButton*>("btnComputeAgain")->isEnabled(), c.computable);
        QCOMPARE(i.points->windowTitle(), QString("Points (out of date)"));
        QVERIFY(!i.points->shotsTable()->isEnabled() && !i.points->pointsTable()->isEnabled());

        // Neither a tick nor Ctrl+Z in the stale inspector changes what is left out.
        const auto before = i.f.session.Exclusions.size();
        i.points->shotsTable()->item(0, 0)->setCheckState(Qt::Checked);
        QTest::keyClick(i.points, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(i.f.session.Exclusions.size(), before);
        for (const auto& e : i.f.session.Exclusions) QVERIFY(!e.File.empty());
        if (!c.computable) continue;

        // The next Compute brings both back to what is loaded now.
        Find<QPushButton>(i.w(), "btnCompute")->click();
        QVERIFY(!report->outOfDate() && !i.points->outOfDate());
        QVERIFY(i.points->shotsTable()->isEnabled());
        QVERIFY(i.f.session.ReportText.find("more.csv") != std::string::npos);
    }
}

void SessionWindowsTest::limitsThatAreNoSizeAreRefusedByTheirBox() {
    WindowFixture f;
    auto& w = *f.window;
    Find<QCheckBox>(w, "chkIncLim")->setChecked(true);
    f.Load("two-crews.csv", tandrel::test::ReadBytes(kTwoCrews));
    const auto file = f.dir.path() / "running.txt";
    Find<QLineEdit>(w, "rFileName")->setText(QString::fromStdString(file.string()));
    const struct {
        const char *box, *text, *said;
    } cases[] = {
        {"txtHLim", "-1", "The Horizontal limit of Include Limits Check (\"-1\") is negative"},
        {"txtVLim", "abc", "The Vertical limit of Include Limits Check (\"abc\") is not a number"},
        {"txtVLim", "0.02ft", "The Vertical limit of Include Limits Check (\"0.02ft\") is not a"},
        {"txtHLim", "  ", "The Horizontal limit of Include Limits Check is empty"},
    };
    for (const auto& c : cases) {
        Find<QLineEdit>(w, "txtHLim")->setText("0.15");
        Find<QLineEdit>(w, "txtVLim")->setText("0.1");
        Find<QLineEdit>(w, c.box)->setText(c.text);
        f.prompts.messages.clear();
        Find<QPushButton>(w, "btnCompute")->click();
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Error"));
        QVERIFY2(f.prompts.messages[0].text.starts_with(c.said),
                 f.prompts.messages[0].text.c_str());
        QVERIFY(!ReportStands(f.session) && f.session.ReportText.empty());
        QVERIFY(!std::filesystem::exists(file));
        QCOMPARE(Caption(Find<QPushButton>(w, "btnCompute")->text()), QString("Compute"));
    }
    // Without the check the boxes are not read; a limit of 0 is a limit.
    Find<QCheckBox>(w, "chkIncLim")->setChecked(false);
    Find<QPushButton>(w, "btnCompute")->click();
    QVERIFY(ReportStands(f.session));
    Find<QCheckBox>(w, "chkIncLim")->setChecked(true);
    Find<QLineEdit>(w, "txtHLim")->setText("0");
    Find<QLineEdit>(w, "txtVLim")->setText("0.1");
    Find<QPushButton>(w, "btnCompute")->click();
    QVERIFY(ReportStands(f.session));
    QCOMPARE(f.session.Options.HorLimit, 0.0);
    QCOMPARE(ReportsIn(file), 2);
}

void SessionWindowsTest::focusStaysOnTheShotActedOn() {
    Inspecting i;
    QVERIFY(i.w().reportWindow()->isVisible());
    i.points->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(i.points));
    QTableWidget* shots = i.points->shotsTable();
    shots->setFocus();
    shots->setCurrentCell(2, 0);
    // Space ticks the current shot; the report is computed again, the inspector keeps the
    // keyboard and the same cell, so a second Space takes that shot back in.
    QTest::keyClick(shots, Qt::Key_Space);
    QTRY_VERIFY(ReportStands(i.f.session));
    QCOMPARE(i.f.session.Exclusions.size(), size_t(1));
    QCOMPARE(i.f.session.Exclusions[0].Line, 9);
    QCOMPARE(shots->currentRow(), 2);
    QVERIFY(shots->hasFocus());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(i.points));
    QTest::keyClick(shots, Qt::Key_Space);
    QTRY_VERIFY(ReportStands(i.f.session));
    QVERIFY(i.f.session.Exclusions.empty());

    // Undo from the report window as from the others.
    QTest::keyClick(shots, Qt::Key_Space);
    QTRY_VERIFY(ReportStands(i.f.session));
    auto* report = i.w().reportWindow();
    report->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(report));
    QTest::keyClick(report, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(ReportStands(i.f.session));
    QVERIFY(i.f.session.Exclusions.empty());
    QTest::keyClick(report, Qt::Key_Y, Qt::ControlModifier);
    QTRY_VERIFY(ReportStands(i.f.session));
    QCOMPARE(i.f.session.Exclusions.size(), size_t(1));
}

void SessionWindowsTest::reportAndPointsAreWindowsOfTheirOwn() {
    QPointer<QWidget> report, points;
    {
        Inspecting i;
        report = i.w().reportWindow();
        points = i.points;
        // Neither is kept above another window: each is a top-level window of the application.
        for (QWidget* w : {report.data(), points.data()}) {
            QVERIFY(w->isWindow() && !w->parentWidget());
            QCOMPARE(w->windowType(), Qt::Window);
            QVERIFY(w->windowHandle() && !w->windowHandle()->transientParent());
        }
        // The menu commands raise them.
        points->hide();
        Find<QAction>(i.w(), "mnuFilPts")->trigger();
        QVERIFY(points->isVisible());
    }
    // They go with the main window.
    QVERIFY(report.isNull() && points.isNull());
}

QTEST_MAIN(SessionWindowsTest)
#include "session_windows_test.moc"
