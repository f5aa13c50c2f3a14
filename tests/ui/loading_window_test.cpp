// What the window tells of loads: how each file was read, in a list kept until Clear All; one
// warning for a group of loads; the layout in use from start-up on; Enter never converts units.
#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "settings/settings_file.h"
#include "ui/qt_prompts.h"
#include "ui/startup.h"
#include "window_fixture.h"

using tandrel::test::Find;
using tandrel::test::WindowFixture;

// Qt Test runs each private slot as its own test case, and each slot builds its own WindowFixture,
// so no window, session or prompt log carries from one test to the next.
class LoadingWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void loadedFilesListSaysHowEachWasRead();
    void oneWarningForFilesLoadedTogether();
    void aFileLoadedAlreadyIsToldNotLoadedAgain();
    void savedLayoutIsShownBeforeFilesAreRead();
    void enterDoesNotConvertUnits();
};

namespace {

// Gathers the text of every cell in one row, left to right, so a whole row can be checked with one
// QStringList comparison; it reads table.item(row, c) without a null check, so it assumes every
// cell of that row holds an item.
QStringList Row(const QTableWidget& table, int row) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c) cells << table.item(row, c)->text();
    return cells;
}

}  // namespace

void LoadingWindowTest::loadedFilesListSaysHowEachWasRead() {
    WindowFixture f;
    auto* table = Find<QTableWidget>(*f.window, "tblLoadedFiles");
    // The loaded-files dock starts hidden, is shown by the first load, and is hidden again by
    // Clear All at the end of this test.
    QVERIFY(Find<QDockWidget>(*f.window, "dockLoadedFiles")->isHidden());
    f.Load("a.csv", "1,5000,6000,900\r\n2,,,\r\n1,5000.02,6000,900.01\r\n");
    f.Load("b.csv", "Point,North,East,Elev\r\n3,6200,5200,920\r\n");
    QVERIFY(!Find<QDockWidget>(*f.window, "dockLoadedFiles")->isHidden());
    QCOMPARE(table->rowCount(), 2);
    // The list shows each file by its full path in the fixture folder, so the expected first cells
    // are built the same way.
    const QString a = QString::fromStdString((f.dir.path() / "a.csv").string());
    const QString b = QString::fromStdString((f.dir.path() / "b.csv").string());
    QCOMPARE(Row(*table, 0),
             QStringList({a, "plain comma-delimited (P,E,N,Z,D)", "3", "2", "0", "1", "", ""}));
    QVERIFY(table->item(0, 5)->toolTip().contains(
        "First record without usable coordinates: line 2: 2,,,"));
    // The header row is read, not left out.
    QCOMPARE(Row(*table, 1),
             QStringList({b, "header row (P=Point, N=North, E=East, Z=Elev), comma, decimal point",
                          "1", "1", "0", "0", "", ""}));
    QVERIFY(table->item(1, 2)->toolTip().contains("Header row: line 1: Point,North,East,Elev"));
    // btnClr is the Clear All button: it empties the list and hides the dock again.
    Find<QPushButton>(*f.window, "btnClr")->click();
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(Find<QDockWidget>(*f.window, "dockLoadedFiles")->isHidden());
}

void LoadingWindowTest::oneWarningForFilesLoadedTogether() {
    WindowFixture f;
    // x.csv and y.csv each hold one line without usable coordinates and z.csv holds none, so the
    // single warning must name the first two, each followed by ":\r\n", and must not mention
    // z.csv.
    const QString first = QString::fromStdString(f.dir.Write("x.csv", "1,5000,6000,9\r\n2,,,\r\n"));
    const QString second =
        QString::fromStdString(f.dir.Write("y.csv", "3,5000,6000,9\r\nno coordinates\r\n"));
    const QString clean = QString::fromStdString(f.dir.Write("z.csv", "4,5000,6000,9\r\n"));
    f.session.Options.ConversionPolicy = tandrel::ConversionPolicy::Never;
    // The false second argument loads the three paths as field files rather than control files,
    // and all three are stored even though two drew a warning.
    f.window->LoadFiles({first, second, clean}, false);
    QCOMPARE(f.session.Files.FileCount, 3);
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    const std::string& text = f.prompts.messages[0].text;
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Warning"));
    QVERIFY(text.find(first.toStdString() + ":\r\n") != std::string::npos);
    QVERIFY(text.find(second.toStdString() + ":\r\n") != std::string::npos);
    QVERIFY(text.find(clean.toStdString()) == std::string::npos);
}

// The same file under another spelling, dropped with others, is told in the group's warning and
// not loaded again.
void LoadingWindowTest::aFileLoadedAlreadyIsToldNotLoadedAgain() {
    WindowFixture f;
    const std::string path = f.dir.Write("z.csv", "4,5000,6000,9\r\n");
    // The extra "." component names the same file under another spelling; only one copy is stored,
    // and the warning quotes the new spelling first and the loaded path after it.
    const std::string again = (f.dir.path() / "." / "z.csv").string();
    f.session.Options.ConversionPolicy = tandrel::ConversionPolicy::Never;
    f.window->LoadFiles({QString::fromStdString(path), QString::fromStdString(again)}, false);
    QCOMPARE(f.session.Files.FileCount, 1);
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Warning"));
    QCOMPARE(f.prompts.messages[0].text,
             again + ": the same file as " + path + ", already loaded, so not loaded again");
}

void LoadingWindowTest::savedLayoutIsShownBeforeFilesAreRead() {
    WindowFixture f;
    {
        // The settings file is written before StartUp runs, so start-up has the saved PENZ layout
        // with semicolons when it reads the two files; the block ends the lifetime of saved and
        // reason once writing is done.
        tandrel::Session saved = tandrel::test::DefaultSession();
        saved.Options.Layout = {"PENZ", tandrel::FieldDelimiter::Semicolon};
        std::string reason;
        QVERIFY(tandrel::WriteSettings(saved, tandrel::SourcesFromSession(saved),
                                       f.session.SettingsFilePath, reason));
    }
    // The label while the files are read, seen through the units question the second asks (the
    // first tells the units of the job).
    QString shownWhileLoading;
    auto* label = Find<QLabel>(*f.window, "lblLayout");
    // onAsk fires while the load is waiting on a question, so the captured text is the label as it
    // stood during the load, not after it.
    f.prompts.onAsk = [&] { shownWhileLoading = label->text(); };
    tandrel::ui::StartUp(*f.window, {f.dir.Write("low.csv", "1;60;50;9\r\n1;60.02;50;9.01\r\n"),
                                     f.dir.Write("high.csv", "2;60;50;900\r\n")});
    QVERIFY2(shownWhileLoading.contains("PENZ, semicolon"), qPrintable(shownWhileLoading));
    // After start-up has finished, the label still shows the same layout it showed while the files
    // were being read.
    QCOMPARE(label->text(), shownWhileLoading);
    // The first file's row in the list names the saved layout as the way it was read, rather than
    // a detected format.
    QCOMPARE(Find<QTableWidget>(*f.window, "tblLoadedFiles")->item(0, 1)->text(),
             QString("layout PENZ, semicolon, decimal point or comma"));
}

void LoadingWindowTest::enterDoesNotConvertUnits() {
    tandrel::ui::QtPrompts prompts;
    // singleShot(0) queues the key press to run once Ask's modal box starts its own event loop, so
    // by then the active modal widget is that box; Return presses its default button, and the
    // comparison below requires that button to answer No.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        // QVERIFY inside the lambda returns only from the lambda, but Qt Test still records the
        // failure against this test.
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(prompts.Ask(tandrel::Question::UnitsMismatch, "units?"), tandrel::Answer::No);
}

QTEST_MAIN(LoadingWindowTest)
#include "loading_window_test.moc"
