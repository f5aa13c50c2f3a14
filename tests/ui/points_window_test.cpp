#include "ui/points_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

#include "model/shot_exclusions.h"
#include "ui/report_view.h"
#include "window_fixture.h"

using tandrel::test::Find;
using tandrel::test::WindowFixture;

namespace {

// The fixture's points 5, 8, 17 and 21; 21 closes 0.25 horizontally, over the default 0.15.
struct Inspector {
    Inspector() {
        Find<QCheckBox>(*f.window, "chkIncLim")->setChecked(true);
        f.Load("two-crews.csv", tandrel::test::ReadBytes(std::string(TANDREL_TEST_DATA) +
                                                         "/fixtures/two-crews.csv"));
        path = f.session.Files.Paths.at(0);
        Find<QPushButton>(*f.window, "btnCompute")->click();
        f.window->reportWindow()->findChild<QPushButton*>("btnPoints")->click();
        points = f.window->findChild<tandrel::ui::PointsWindow*>("frmPoints");
    }
    int RowOf(const QString& number) const {
        for (int row = 0; row < points->pointsTable()->rowCount(); ++row)
            if (points->pointsTable()->item(row, 0)->text() == number) return row;
        return -1;
    }
    QStringList Visible() const {
        QStringList shown;
        for (int row = 0; row < points->pointsTable()->rowCount(); ++row)
            if (!points->pointsTable()->isRowHidden(row))
                shown << points->pointsTable()->item(row, 0)->text();
        return shown;
    }
    QString Cell(QTableWidget* table, int row, int column) const {
        return table->item(row, column)->text();
    }
    WindowFixture f;
    std::string path;
    tandrel::ui::PointsWindow* points = nullptr;
};

}  // namespace

class PointsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void opensFromTheMenuAndTheReport();
    void sortsAndFilters();
    void selectionShowsShotsAndPlot();
    void checkBoxLeavesTheShotOutAndTakesItBack();
    void copyGivesTabSeparatedText();
    void doubleClickShowsThePointInTheReport();
};

void PointsWindowTest::opensFromTheMenuAndTheReport() {
    Inspector in;
    QVERIFY(in.points);
    QVERIFY(in.points->isVisible());
    QCOMPARE(in.points->pointsTable()->rowCount(), 4);
    in.points->hide();
    in.f.window->findChild<QAction*>("mnuFilPts")->trigger();
    QVERIFY(in.points->isVisible());
    QCOMPARE(in.f.window->findChildren<tandrel::ui::PointsWindow*>().size(), 1);
}

void PointsWindowTest::sortsAndFilters() {
    Inspector in;
    QTableWidget* table = in.points->pointsTable();
    table->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(in.Visible(), (QStringList{"5", "8", "17", "21"}));  // as numbers, not as text
    table->sortByColumn(3, Qt::DescendingOrder);                  // mean horizontal closure
    QCOMPARE(in.Visible().first(), QString("21"));
    QCOMPARE(in.Visible().last(), QString("5"));  // a single shot has no closure

    table->selectRow(in.RowOf("8"));
    QCOMPARE(in.points->shotsTable()->rowCount(), 3);
    in.f.window->findChild<QCheckBox*>("chkPtsOver")->setChecked(true);
    QCOMPARE(in.Visible(), QStringList{"21"});
    // The point filtered out is no longer the one shown.
    QCOMPARE(in.points->ChosenPoint(), std::string());
    QCOMPARE(in.points->shotsTable()->rowCount(), 0);
    in.f.window->findChild<QCheckBox*>("chkPtsOver")->setChecked(false);
    QTest::keyClicks(in.f.window->findChild<QLineEdit*>("txtPtsFilter"), "1");
    table->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(in.Visible(), (QStringList{"17", "21"}));
}

void PointsWindowTest::selectionShowsShotsAndPlot() {
    Inspector in;
    QTableWidget* shots = in.points->shotsTable();
    // It opens on the first point, never on an empty pane.
    QCOMPARE(in.points->ChosenPoint(), std::string("5"));
    QCOMPARE(shots->rowCount(), 1);
    in.points->pointsTable()->selectRow(in.RowOf("8"));
    QCOMPARE(in.points->ChosenPoint(), std::string("8"));
    QCOMPARE(shots->rowCount(), 3);
    QCOMPARE(in.Cell(shots, 0, 2), QString("7"));
    QCOMPARE(in.Cell(shots, 2, 2), QString("9"));
    // Offsets from the mean (1300.010, 2300.013, 802.020), shot minus mean.
    QCOMPARE(in.Cell(shots, 1, 7), QString("0.020"));
    QCOMPARE(in.Cell(shots, 1, 6), QString("0.027"));
    QCOMPARE(in.Cell(shots, 2, 8), QString("0.020"));
    QCOMPARE(in.Cell(shots, 1, 10), QString("worst"));
    QCOMPARE(in.points->plot()->point().Number, std::string("8"));
    QCOMPARE(in.points->plot()->point().ShotResults.size(), size_t(3));

    in.points->pointsTable()->selectRow(in.RowOf("21"));
    QCOMPARE(in.points->plot()->point().Number, std::string("21"));
    // Two shots over the limit: neither stands apart from a group, so neither is suspect; one of
    // them is marked the worst.
    QVERIFY(!in.Cell(shots, 0, 10).contains("suspect"));
    QVERIFY(!in.Cell(shots, 1, 10).contains("suspect"));
    QCOMPARE(in.Cell(shots, 0, 10).contains("worst") + in.Cell(shots, 1, 10).contains("worst"), 1);
}

void PointsWindowTest::checkBoxLeavesTheShotOutAndTakesItBack() {
    Inspector in;
    in.points->pointsTable()->selectRow(in.RowOf("8"));
    QTableWidget* shots = in.points->shotsTable();
    QTableWidget* table = in.points->pointsTable();
    shots->item(2, 11)->setText("pole bubble off");
    QVERIFY(in.f.session.Exclusions.empty());
    shots->item(2, 0)->setCheckState(Qt::Checked);
    QTRY_VERIFY(in.f.session.ReportComputed);
    QCOMPARE(in.f.session.Exclusions.size(), size_t(1));
    QCOMPARE(in.f.session.Exclusions[0].File, in.path);
    QCOMPARE(in.f.session.Exclusions[0].Line, 9);
    QVERIFY(in.f.session.ReportText.find("                  Reason: pole bubble off") !=
            std::string::npos);
    // The tables are refilled from the new computation, the same point still chosen.
    QCOMPARE(in.points->ChosenPoint(), std::string("8"));
    QCOMPARE(in.Cell(table, in.RowOf("8"), 2), QString("2"));
    QCOMPARE(shots->item(2, 0)->checkState(), Qt::Checked);
    QCOMPARE(in.Cell(shots, 2, 11), QString("pole bubble off"));
    QCOMPARE(in.Cell(shots, 1, 7), QString("0.015"));

    shots->item(2, 0)->setCheckState(Qt::Unchecked);
    QTRY_VERIFY(in.f.session.ReportComputed);
    QVERIFY(in.f.session.Exclusions.empty());
    QCOMPARE(in.Cell(table, in.RowOf("8"), 2), QString("3"));
    QVERIFY(in.f.session.ReportText.find("Excluded") == std::string::npos);

    // Kept across a load, gone with Clear All.
    shots->item(0, 0)->setCheckState(Qt::Checked);
    QTRY_VERIFY(in.f.session.ReportComputed);
    in.f.Load("more.csv", "8,1300.01,2300.01,802.01\r\n");
    QCOMPARE(in.f.session.Exclusions.size(), size_t(1));
    // Clear All asks before it forgets a shot left out; No keeps everything.
    Find<QPushButton>(*in.f.window, "btnClr")->click();
    QCOMPARE(in.f.prompts.asked.back(), tandrel::Question::ClearExclusions);
    QCOMPARE(in.f.session.Exclusions.size(), size_t(1));
    QCOMPARE(in.f.session.Files.FileCount, 2);
    in.f.prompts.answers.push_back(tandrel::Answer::Yes);
    Find<QPushButton>(*in.f.window, "btnClr")->click();
    QVERIFY(in.f.session.Exclusions.empty());
}

void PointsWindowTest::copyGivesTabSeparatedText() {
    Inspector in;
    in.f.window->findChild<QCheckBox*>("chkPtsOver")->setChecked(true);
    in.f.window->findChild<QPushButton*>("btnPtsCopy")->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("Point\tDescription\tShots\tMean Hor\t"));
    QVERIFY(lines[1].startsWith("21\tNAIL\t2\t0.250\t\t0.354\t"));
}

void PointsWindowTest::doubleClickShowsThePointInTheReport() {
    Inspector in;
    in.f.window->reportWindow()->hide();
    const int row = in.RowOf("17");
    emit in.points->pointsTable()->cellDoubleClicked(row, 1);
    QVERIFY(in.f.window->reportWindow()->isVisible());
    const int line = tandrel::ui::ReportLineOfPoint(in.f.session.ReportText, "17");
    QVERIFY(line > 0);
    auto* view = in.f.window->reportWindow()->findChild<tandrel::ui::ReportView*>("txtReport");
    QCOMPARE(view->cursorPosition().line, line);
    QVERIFY(view->lineText(line).startsWith("       17         IRON PIN"));
    QCOMPARE(tandrel::ui::ReportLineOfPoint(in.f.session.ReportText, "99"), -1);
}

QTEST_MAIN(PointsWindowTest)
#include "points_window_test.moc"
