#include "ui/points_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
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
        points = f.window->pointsWindow();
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
    void plotWritesFiguresAsTheReportDoes();
    void plotCopiesAndSavesAsPngAndSvg();
    void everyColumnShowsAndTheWindowFitsTheScreen();
    void clicksBesideTheRowsKeepTheChoice();
    void everyShotLeftOutShowsNoOffsets();
};

void PointsWindowTest::opensFromTheMenuAndTheReport() {
    Inspector in;
    QVERIFY(in.points);
    QVERIFY(in.points->isVisible());
    QCOMPARE(in.points->pointsTable()->rowCount(), 4);
    in.points->hide();
    in.f.window->findChild<QAction*>("mnuFilPts")->trigger();
    QVERIFY(in.points->isVisible());
    QCOMPARE(in.f.window->pointsWindow(), in.points);  // the same window, shown again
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
    in.points->findChild<QCheckBox*>("chkPtsOver")->setChecked(true);
    QCOMPARE(in.Visible(), QStringList{"21"});
    // The point filtered out is no longer the one shown.
    QCOMPARE(in.points->ChosenPoint(), std::string());
    QCOMPARE(in.points->shotsTable()->rowCount(), 0);
    in.points->findChild<QCheckBox*>("chkPtsOver")->setChecked(false);
    QTest::keyClicks(in.points->findChild<QLineEdit*>("txtPtsFilter"), "1");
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
    QCOMPARE(in.Cell(shots, 0, 4), QString("7"));
    QCOMPARE(in.Cell(shots, 2, 4), QString("9"));
    // Offsets from the mean (east 1300.010, north 2300.013, 802.020), shot minus mean, in the
    // report's order: east before north; figures to the right. What the user acts on (the box,
    // the mark, the reason) comes first, in sight however narrow the window.
    QStringList headings;
    for (int c = 0; c < shots->columnCount(); ++c)
        headings << shots->horizontalHeaderItem(c)->text();
    QCOMPARE(headings, (QStringList{"Excluded", "Mark", "Reason", "File", "Line", "East", "North",
                                    "Elev", "dE", "dN", "dZ", "Hor"}));
    QCOMPARE(in.Cell(shots, 1, 5), QString("1300.030"));
    QCOMPARE(in.Cell(shots, 1, 8), QString("0.020"));
    QCOMPARE(in.Cell(shots, 1, 9), QString("0.027"));
    QCOMPARE(in.Cell(shots, 2, 10), QString("0.020"));
    QCOMPARE(shots->item(1, 8)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    QCOMPARE(in.points->pointsTable()->item(0, 3)->textAlignment() & Qt::AlignHorizontal_Mask,
             int(Qt::AlignRight));
    // The worst horizontally (0.033 from the mean) and vertically: shots 7 and 9 are both 0.020
    // off in elevation, and the first read of the two is marked.
    QCOMPARE(in.Cell(shots, 1, 1), QString("worst hor"));
    QCOMPARE(in.Cell(shots, 0, 1), QString("worst ver"));
    QCOMPARE(in.Cell(shots, 2, 1), QString());
    const QString explained = shots->horizontalHeaderItem(1)->toolTip();
    QVERIFY(explained.contains("the first read") && explained.contains("suspect:"));
    QVERIFY(in.points->plot()->toolTip().contains("suspect:"));
    QCOMPARE(in.points->plot()->point().Number, std::string("8"));
    QCOMPARE(in.points->plot()->point().ShotResults.size(), size_t(3));

    in.points->pointsTable()->selectRow(in.RowOf("21"));
    QCOMPARE(in.points->plot()->point().Number, std::string("21"));
    // Two shots over the limit: neither stands apart from a group, so neither is suspect; one of
    // them is marked the worst.
    QVERIFY(!in.Cell(shots, 0, 1).contains("suspect"));
    QVERIFY(!in.Cell(shots, 1, 1).contains("suspect"));
    QCOMPARE(in.Cell(shots, 0, 1).contains("worst") + in.Cell(shots, 1, 1).contains("worst"), 1);
}

void PointsWindowTest::checkBoxLeavesTheShotOutAndTakesItBack() {
    Inspector in;
    in.points->pointsTable()->selectRow(in.RowOf("8"));
    QTableWidget* shots = in.points->shotsTable();
    QTableWidget* table = in.points->pointsTable();
    shots->item(2, 2)->setText("pole bubble off");
    QVERIFY(in.f.session.Exclusions.empty());
    shots->item(2, 0)->setCheckState(Qt::Checked);
    QTRY_VERIFY(ReportStands(in.f.session));
    QCOMPARE(in.f.session.Exclusions.size(), size_t(1));
    QCOMPARE(in.f.session.Exclusions[0].File, in.path);
    QCOMPARE(in.f.session.Exclusions[0].Line, 9);
    QVERIFY(in.f.session.ReportText.find("                  Reason: pole bubble off") !=
            std::string::npos);
    // The tables are refilled from the new computation, the same point still chosen.
    QCOMPARE(in.points->ChosenPoint(), std::string("8"));
    QCOMPARE(in.Cell(table, in.RowOf("8"), 2), QString("2"));
    QCOMPARE(shots->item(2, 0)->checkState(), Qt::Checked);
    QCOMPARE(in.Cell(shots, 2, 2), QString("pole bubble off"));
    QCOMPARE(in.Cell(shots, 1, 8), QString("0.015"));

    shots->item(2, 0)->setCheckState(Qt::Unchecked);
    QTRY_VERIFY(ReportStands(in.f.session));
    QVERIFY(in.f.session.Exclusions.empty());
    QCOMPARE(in.Cell(table, in.RowOf("8"), 2), QString("3"));
    QVERIFY(in.f.session.ReportText.find("Excluded") == std::string::npos);

    // Kept across a load, gone with Clear All.
    shots->item(0, 0)->setCheckState(Qt::Checked);
    QTRY_VERIFY(ReportStands(in.f.session));
    in.f.Load("more.csv", "8,1300.01,2300.01,802.01\r\n");
    QCOMPARE(in.f.session.Exclusions.size(), size_t(1));
    // Clear All asks before it forgets a shot left out; Cancel keeps everything.
    in.f.prompts.answers.push_back(tandrel::Answer::Cancel);
    Find<QPushButton>(*in.f.window, "btnClr")->click();
    QCOMPARE(in.f.prompts.asked.back(), tandrel::Question::ClearExclusions);
    QCOMPARE(in.f.session.Exclusions.size(), size_t(1));
    QCOMPARE(in.f.session.Files.FileCount, 2);
    in.f.prompts.answers.push_back(tandrel::Answer::No);  // Discard
    Find<QPushButton>(*in.f.window, "btnClr")->click();
    QVERIFY(in.f.session.Exclusions.empty());
}

void PointsWindowTest::copyGivesTabSeparatedText() {
    Inspector in;
    in.points->findChild<QCheckBox*>("chkPtsOver")->setChecked(true);
    in.points->findChild<QPushButton*>("btnPtsCopy")->click();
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

void PointsWindowTest::plotWritesFiguresAsTheReportDoes() {
    // The step of the ticks: 1, 2 or 5 times a power of ten, a few over the reach.
    const struct {
        double reach;
        double step;
    } steps[] = {{0.03, 0.01}, {0.0345, 0.02}, {0.3, 0.1}, {6, 2}, {2880, 1000}, {0, 1}};
    for (const auto& c : steps) QCOMPARE(tandrel::ui::RoundStep(c.reach, 3), c.step);

    Inspector in;
    tandrel::ui::PointPlot* plot = in.points->plot();
    // Point 8's shots lie within 0.03 of the mean: the 0.15 circle would shrink them to a dot.
    in.points->ChoosePoint("8");
    QCOMPARE(plot->offScaleNote(), QString("limit circle off scale (0.150 ft)"));
    plot->resize(700, 400);
    const QString svg = QString::fromUtf8(plot->ToSvg());
    QVERIFY(svg.contains("North offset (ft)"));
    QVERIFY(svg.contains("Elevation offset (ft)"));
    QVERIFY(svg.contains("limit circle off scale (0.150 ft)"));
    // The scale bar, with the report's decimals.
    QVERIFY(svg.contains(QRegularExpression(">0\\.0[125]0 ft<")));
    QVERIFY(!svg.contains("e+") && !svg.contains("e-0"));
    // Point 21 is over the limit by less than twice it: its circle is drawn.
    in.points->ChoosePoint("21");
    QCOMPARE(plot->offScaleNote(), QString());
    QVERIFY(QString::fromUtf8(plot->ToSvg()).contains(">limit circle<"));
}

void PointsWindowTest::plotCopiesAndSavesAsPngAndSvg() {
    Inspector in;
    in.points->ChoosePoint("8");
    in.points->findChild<QPushButton*>("btnPlotCopy")->click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasImage());
    QVERIFY(copied->data("image/svg+xml").startsWith("<?xml"));

    QStringList asked;
    QString answer;
    in.points->SetPlotFileChooser([&](const QString& proposed) {
        asked << proposed;
        return answer;
    });
    for (const char* name : {"eight.png", "eight.svg"}) {
        answer = QString::fromStdString((in.f.dir.path() / name).string());
        in.points->findChild<QPushButton*>("btnPlotSave")->click();
        const std::string bytes = tandrel::test::ReadBytes(answer.toStdString());
        if (answer.endsWith(".png"))
            QVERIFY(bytes.rfind("\x89PNG", 0) == 0);
        else
            QVERIFY(bytes.rfind("<?xml", 0) == 0 && bytes.find("<svg") != std::string::npos);
    }
    QCOMPARE(asked.first(), QString("point-8.png"));
    answer.clear();  // cancelled: nothing is written
    in.points->findChild<QPushButton*>("btnPlotSave")->click();
    QCOMPARE(asked.size(), 3);
}

void PointsWindowTest::everyColumnShowsAndTheWindowFitsTheScreen() {
    Inspector in;
    const QRect room = in.points->screen()->availableGeometry();
    QVERIFY(room.contains(in.points->frameGeometry()));
    // A surveyor's screen: every column of both tables in sight without scrolling.
    in.points->resize(1600, 1000);
    for (QTableWidget* table : {in.points->pointsTable(), in.points->shotsTable()}) {
        const int last = table->columnCount() - 1;
        QVERIFY2(table->columnViewportPosition(last) + table->columnWidth(last) <=
                     table->viewport()->width(),
                 qPrintable(table->objectName()));
    }
    // At 200 % on a 1920x1080 screen (960x540 to lay out in) the box, the mark and the reason of
    // a shot stay in sight.
    in.points->resize(940, 500);
    QTableWidget* shots = in.points->shotsTable();
    QVERIFY(shots->rowCount() > 0);
    for (const int c : {0, 1, 2})
        QVERIFY2(
            shots->columnViewportPosition(c) + shots->columnWidth(c) <= shots->viewport()->width(),
            qPrintable(shots->horizontalHeaderItem(c)->text()));
    // A place kept from a larger screen, or a larger scale, is brought within this one.
    tandrel::test::TempDir dir;
    QSettings prefs(QString::fromStdString((dir.path() / "prefs.ini").string()),
                    QSettings::IniFormat);
    in.points->setGeometry(room.left() + 10, room.top() + 10, room.width() * 3, room.height() * 2);
    in.points->hide();
    in.points->SetPreferences(&prefs);
    in.points->show();
    in.points->hide();  // keeps the place it has
    QVERIFY(!prefs.value("points/geometry").toByteArray().isEmpty());
    in.points->SetPreferences(&prefs);
    QVERIFY(in.points->width() <= room.width() && in.points->height() <= room.height());
}

void PointsWindowTest::clicksBesideTheRowsKeepTheChoice() {
    Inspector in;
    in.points->resize(1600, 1000);
    in.points->ChoosePoint("17");
    QTableWidget* table = in.points->pointsTable();
    const QPoint empty(5, table->viewport()->height() - 5);
    QVERIFY(!table->indexAt(empty).isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(in.points->ChosenPoint(), std::string("17"));
    QCOMPARE(in.points->shotsTable()->rowCount(), 2);
    // The reason opens for typing on a double click.
    in.points->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(in.points));
    QTableWidget* shots = in.points->shotsTable();
    const QRect reason = shots->visualItemRect(shots->item(1, 2));
    // As a windowing system delivers it: a click, then the second press as a double click.
    QTest::mouseClick(shots->viewport(), Qt::LeftButton, {}, reason.center());
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(reason.center()),
                      shots->viewport()->mapToGlobal(QPointF(reason.center())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shots->viewport(), &twice);
    auto* editor = shots->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
}

void PointsWindowTest::everyShotLeftOutShowsNoOffsets() {
    Inspector in;
    in.points->ChoosePoint("17");
    QTableWidget* shots = in.points->shotsTable();
    for (int row : {0, 1}) {
        shots->item(row, 0)->setCheckState(Qt::Checked);
        QTRY_VERIFY(ReportStands(in.f.session));
    }
    QCOMPARE(in.points->ChosenPoint(), std::string("17"));
    const QStringList offsets = {"dN", "dE", "dZ", "Hor", "Mark"};
    for (int row : {0, 1}) {
        QVERIFY(!in.Cell(shots, row, 5).isEmpty());  // the shot's own coordinates stay
        for (int c = 0; c < shots->columnCount(); ++c) {
            if (!offsets.contains(shots->horizontalHeaderItem(c)->text())) continue;
            QVERIFY2(in.Cell(shots, row, c).isEmpty(), qPrintable(in.Cell(shots, row, c)));
        }
    }
    // Figures of the point blank, and no plot drawn about 0,0,0.
    for (int c = 3; c <= 8; ++c)
        QCOMPARE(in.Cell(in.points->pointsTable(), in.RowOf("17"), c), QString());
    QCOMPARE(in.points->plot()->noReferenceNote(),
             QString("No reference: every shot of this point is left out"));
    in.points->plot()->resize(600, 400);
    const QString svg = QString::fromUtf8(in.points->plot()->ToSvg());
    QVERIFY(svg.contains("No reference") && !svg.contains("North offset"));
    in.points->ChoosePoint("8");
    QCOMPARE(in.points->plot()->noReferenceNote(), QString());
}

QTEST_MAIN(PointsWindowTest)
#include "points_window_test.moc"
