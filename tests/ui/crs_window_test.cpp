// The window's coordinate reference systems: the CRS box found by typing, the units following it,
// files converted through it, and the header dialog's projections from PROJ's database.
#include <QAbstractItemModel>
#include <QCompleter>
#include <QTableWidget>
#include <QTest>

#include "support/proj_reference.h"
#include "ui/header_dialog.h"
#include "window_fixture.h"

using tandrel::test::Find;
using tandrel::test::WindowFixture;

// Each slot is one Qt Test case, run in declaration order by QTEST_MAIN. Every case builds its own
// WindowFixture, so no state passes from one case to the next.
class CrsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void typingFindsTheGridAndTheUnitsFollowIt();
    void anUnknownGridIsToldAndNothingChanges();
    void longitudeAndLatitudeLoadAsTheGridPROJGives();
    void headerProjectionsListTheOfficesNamesFirstThenPROJs();
    void degreesWithNoGridAreAskedAboutAndTheGridChosenThenIsShown();
};

namespace {

// What the box's completer offers for the text typed.
QStringList Offered(QComboBox* box, const QString& typed) {
    // Sets the completer's prefix directly and reads its completion model, so the offered list is
    // checked without opening the popup.
    QCompleter* completer = box->completer();
    completer->setCompletionPrefix(typed);
    QStringList offered;
    for (int i = 0; i < completer->completionModel()->rowCount(); ++i)
        offered << completer->completionModel()->index(i, 0).data().toString();
    return offered;
}

void Type(QComboBox* box, const QString& text) {
    // Selecting all and deleting first makes the typed text replace what the box held. Return then
    // commits it, which is what makes the window act on it.
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(box->lineEdit(), text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

}  // namespace

void CrsWindowTest::typingFindsTheGridAndTheUnitsFollowIt() {
    WindowFixture f;
    auto* box = Find<QComboBox>(*f.window, "cboCrs");
    QVERIFY(box->isEnabled());
    // The typed text differs in case from the names, yet it still finds them, and every offered
    // entry must contain the zone's name.
    const QStringList offered = Offered(box, "california ZONE 3");
    QVERIFY(offered.contains("EPSG:2227  NAD83 / California zone 3 (ftUS)"));
    for (const QString& item : offered)
        QVERIFY2(item.contains("California zone 3"), qPrintable(item));

    // A metric grid brings metric units. The box shows the code, two spaces, then the system's
    // name.
    Type(box, "EPSG:25833");
    QCOMPARE(f.session.Options.Crs, std::string("EPSG:25833"));
    QCOMPARE(box->currentText(), QString("EPSG:25833  ETRS89 / UTM zone 33N"));
    QVERIFY(Find<QRadioButton>(*f.window, "btnMetU")->isChecked());
    QVERIFY(!f.session.Options.EnglishUnits);

    // A bare number is taken as an EPSG code. A grid in US feet switches to English units without
    // any message.
    Type(box, "2227");
    QCOMPARE(f.session.Options.Crs, std::string("EPSG:2227"));
    QVERIFY(Find<QRadioButton>(*f.window, "btnEngU")->isChecked());
    QVERIFY(f.prompts.messages.empty());

    // Emptied: no grid, the units stay as they are.
    Type(box, "");
    QCOMPARE(f.session.Options.Crs, std::string());
    QVERIFY(f.session.Options.EnglishUnits);
}

void CrsWindowTest::anUnknownGridIsToldAndNothingChanges() {
    WindowFixture f;
    auto* box = Find<QComboBox>(*f.window, "cboCrs");
    Type(box, "EPSG:2227");
    // An unknown code brings one error naming the code and leaves both the option and the box on
    // the previous grid.
    Type(box, "EPSG:999999");
    QCOMPARE(f.prompts.messages.size(), size_t{1});
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Error"));
    QVERIFY(f.prompts.messages[0].text.find("EPSG:999999") != std::string::npos);
    QCOMPARE(f.session.Options.Crs, std::string("EPSG:2227"));
    QVERIFY(box->currentText().startsWith("EPSG:2227  "));

    // Longitude and latitude must be geographic.
    Type(Find<QComboBox>(*f.window, "cboSourceCrs"), "EPSG:2227");
    QCOMPARE(f.prompts.messages.size(), size_t{2});
    QCOMPARE(f.session.Options.SourceCrs, std::string("EPSG:4326"));
}

void CrsWindowTest::longitudeAndLatitudeLoadAsTheGridPROJGives() {
    WindowFixture f;
    Type(Find<QComboBox>(*f.window, "cboCrs"), "EPSG:25833");
    f.Load("gnss.csv", "Point,Lon,Lat,Height\r\nB1,13.377704,52.516275,34.512\r\n");
    // With a grid already chosen, degrees load without any question.
    QVERIFY(f.prompts.questions.empty());
    const tandrel::test::FiledShot shot = tandrel::test::FieldShot(f.session, "B1");
    const auto grid =
        tandrel::test::ProjectWithProj("EPSG:4326", "EPSG:25833", 13.377704, 52.516275);
    // Compared with PROJ's own answer within a millimetre, not with fixed numbers.
    QVERIFY(std::fabs(shot.X - grid.easting) < 0.001);
    QVERIFY(std::fabs(shot.Y - grid.northing) < 0.001);
    // Chosen before loading, as the units are: the files in memory were read in it.
    QVERIFY(!Find<QComboBox>(*f.window, "cboCrs")->isEnabled());
    QVERIFY(!Find<QComboBox>(*f.window, "cboSourceCrs")->isEnabled());
    QVERIFY(!Find<QComboBox>(*f.window, "cboHeightUnit")->isEnabled());
    Find<QPushButton>(*f.window, "btnClr")->click();
    QVERIFY(Find<QComboBox>(*f.window, "cboCrs")->isEnabled());
    QVERIFY(Find<QComboBox>(*f.window, "cboHeightUnit")->isEnabled());
}

void CrsWindowTest::headerProjectionsListTheOfficesNamesFirstThenPROJs() {
    WindowFixture f;
    auto* projection = Find<QComboBox>(*f.window->headerDialog(), "txtPR");
    // The office's named zones come first, ahead of PROJ's projections, each of which is shown as
    // its name followed by its code in parentheses.
    QCOMPARE(projection->itemText(0), QString("Zone A"));
    QCOMPARE(projection->itemText(1), QString("Zone B"));
    QVERIFY(projection->findText("NAD83 / California zone 3 (ftUS) (EPSG:2227)") > 1);
    QVERIFY(Offered(projection, "utm zone 33n").contains("ETRS89 / UTM zone 33N (EPSG:25833)"));
}

void CrsWindowTest::degreesWithNoGridAreAskedAboutAndTheGridChosenThenIsShown() {
    WindowFixture f;
    const std::string gnss =
        "Point,Lon,Lat,Height\r\nB1,13.377704,52.516275,34.512\r\n"
        "B1,13.377706,52.516277,34.520\r\n";
    // Skipped: nothing loaded, nothing computed in degrees.
    f.prompts.answers = {tandrel::Answer::Cancel};
    f.Load("gnss.csv", gnss);
    QCOMPARE(f.prompts.asked,
             std::vector<tandrel::Question>{tandrel::Question::GeographicCoordinates});
    QCOMPARE(f.session.Files.FileCount, 0);

    // Converted to a grid chosen as it loads: the box shows it, the units follow it, and the
    // list of loaded files and the report say what was converted.
    f.prompts.answers = {tandrel::Answer::Yes};
    // Yes, followed by this grid from the chooser, converts the file. Column 6 of the loaded files
    // list and the report then both name the conversion.
    f.prompts.grids = {"EPSG:25833"};
    f.Load("gnss2.csv", gnss);
    QCOMPARE(f.session.Files.FileCount, 1);
    QCOMPARE(f.session.Options.Crs, std::string("EPSG:25833"));
    QVERIFY(Find<QComboBox>(*f.window, "cboCrs")->currentText().startsWith("EPSG:25833  "));
    QVERIFY(Find<QRadioButton>(*f.window, "btnMetU")->isChecked());
    auto* list = Find<QTableWidget>(*f.window, "tblLoadedFiles");
    QCOMPARE(list->horizontalHeaderItem(6)->text(), QString("Conversions"));
    QCOMPARE(list->item(0, 6)->text(),
             QString("converted from EPSG:4326 to EPSG:25833; heights in metres"));
    Find<QPushButton>(*f.window, "btnCompute")->click();
    QVERIFY(f.session.ReportText.find("Converted: gnss2.csv from EPSG:4326 to EPSG:25833, heights "
                                      "in metres") != std::string::npos);
}

QTEST_MAIN(CrsWindowTest)
#include "crs_window_test.moc"
