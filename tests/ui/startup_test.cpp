/*
 * Tests how the main window starts: command-line arguments loaded as data files or as a job, a
 * settings file that sets units, limits and header fields and is written back, and where the
 * settings, data files and window preferences are looked for. Most tests build a WindowFixture
 * over a fresh temporary folder with scripted prompts and choosers, call StartUp or a location
 * function, then check widgets, session fields and the messages the scripted prompts collected.
 * The location test changes HOME and XDG_CONFIG_HOME and restores both before its compare, so a
 * failure leaves the environment as it was.
 */
#include "ui/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <filesystem>

#include "settings/settings_file.h"
#include "ui/header_dialog.h"
#include "window_fixture.h"

using tandrel::test::Find;
using tandrel::test::WindowFixture;

// QTest runs each private slot as a test; settingsFileLocation_data feeds its rows to
// settingsFileLocation by the _data naming rule.
class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void emptyCommandLine();
    void filesInOrderAndQuotedNames();
    void unreadableFilesAreToldInOneWarning();
    void jobNamedOrDroppedOpensAsAJob();
    void savedMetricUnitsApplyToCommandLineFiles();
    void firstFileTellsTheUnits();
    void savedLimitsShowInTheLimitBoxes();
    void savedAgainTheSettingsAreWhatTheBatchToolWrites();
    void unreadableSettingsAreToldAndTheDefaultsKept();
    void settingsFileLocation_data();
    void settingsFileLocation();
    void settingsSavedIntoAFolderNotYetMade();
    void dataFileBesideOrInstalled();
    void windowPlacesKeptBesideTheSettings();
};

// An empty argument list loads nothing and leaves btnEngU and btnConfirm checked.
void StartupTest::emptyCommandLine() {
    WindowFixture f;
    tandrel::ui::StartUp(*f.window, {});
    QCOMPARE(Find<QComboBox>(*f.window, "loadedFiles")->count(), 0);
    QVERIFY(Find<QRadioButton>(*f.window, "btnEngU")->isChecked() &&
            Find<QRadioButton>(*f.window, "btnConfirm")->isChecked());
}

// Each file holds one shot; the files load in argument order, the first is selected, and the name
// with a blank stays whole between the '+' separators of the file list text.
void StartupTest::filesInOrderAndQuotedNames() {
    WindowFixture f;
    std::vector<std::string> args;
    for (const char* name : {"first.csv", "with blank.csv", "third.csv"})
        args.push_back(f.dir.Write(name, "1,5000,6000,900\r\n"));
    tandrel::ui::StartUp(*f.window, args);
    QCOMPARE(Find<QComboBox>(*f.window, "loadedFiles")->count(), 3);
    QCOMPARE(Find<QComboBox>(*f.window, "loadedFiles")->currentIndex(), 0);
    QCOMPARE(f.session.Files.FileListText, std::string("Files:first.csv+with blank.csv+third.csv"));
}

// Of six arguments (an empty one, a missing path, a folder, an empty file, a file of words and one
// good file) only the good file loads, and every failure is gathered into a single warning.
void StartupTest::unreadableFilesAreToldInOneWarning() {
    WindowFixture f;
    const std::string missing = (f.dir.path() / "missing.csv").string();
    const std::string folder = (f.dir.path() / "folder").string();
    std::filesystem::create_directory(folder);
    const std::string empty = f.dir.Write("empty.csv", "");
    const std::string words = f.dir.Write("words.txt", "no data here\r\n");
    tandrel::ui::StartUp(*f.window, {"", missing, folder, empty, words,
                                     f.dir.Write("good.csv", "1,5000,6000,900\r\n")});
    QCOMPARE(Find<QComboBox>(*f.window, "loadedFiles")->count(), 1);
    QCOMPARE(f.prompts.messages.size(), size_t{1});
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Warning"));
    const std::string& text = f.prompts.messages[0].text;
    for (const std::string& told :
         {"Unable To Open Specified File (no such file):\r\n" + missing,
          "Unable To Open Specified File (a folder, not a file):\r\n" + folder,
          "Unrecognized File Format (the file is empty) in\r\n" + empty,
          "Unrecognized File Format in\r\n" + words +
              "\r\nChoose its columns with File > Point File Layout."})
        QVERIFY2(text.find(told) != std::string::npos, text.c_str());
    QVERIFY(text.find("--") == std::string::npos);  // the window names no flags
    // Loads from the window afterwards are told on their own, as before.
    f.window->LoadFiles({QString::fromStdString(missing)}, false);
    // A load made after start-up brings its own message, titled Error rather than Warning, so the
    // count rises from 1 to 2.
    QCOMPARE(f.prompts.messages.size(), size_t{2});
    QCOMPARE(f.prompts.messages[1].title, std::string("Tandrel Error"));
}

// One fixture saves a job; fresh fixtures then open it either as a start-up argument or as a file
// loaded after an empty start, and both ways must give the same job path, one file, a standing
// report and no messages.
void StartupTest::jobNamedOrDroppedOpensAsAJob() {
    WindowFixture saving;
    saving.Load("a.csv", tandrel::test::kTwoShots);
    const std::string job = (saving.dir.path() / "check.tandrel-job").string();
    saving.choosers.answers.push_back(QString::fromStdString(job));
    // SaveJobAs takes its path from the chooser answer queued just above.
    QVERIFY(saving.window->SaveJobAs());
    for (const bool dropped : {false, true}) {
        WindowFixture opening;
        if (dropped) {
            tandrel::ui::StartUp(*opening.window, {});
            opening.window->LoadFiles({QString::fromStdString(job)}, false);
        } else {
            tandrel::ui::StartUp(*opening.window, {job});
        }
        QCOMPARE(opening.window->jobPath(), job);
        QCOMPARE(opening.session.Files.FileCount, 1);
        QCOMPARE(opening.session.Files.Paths.at(0), saving.session.Files.Paths.at(0));
        QVERIFY(ReportStands(opening.session));
        QVERIFY(opening.prompts.messages.empty());
    }
}

// The settings file is written where the fixture's SettingsFilePath points, so StartUp reads it
// before loading the command-line file.
void StartupTest::savedMetricUnitsApplyToCommandLineFiles() {
    WindowFixture f;
    f.dir.Write("Tandrel.ini", "[OPTION]\r\n  DefUnits=METRIC\r\n  UnitConv=NEVER\r\n");
    tandrel::ui::StartUp(*f.window, {f.dir.Write("a.csv", "1,5000,6000,900\r\n")});
    QVERIFY(!f.session.Options.EnglishUnits);
    QVERIFY(!Find<QLabel>(*f.window, "lblMet")->isHidden() &&
            Find<QLabel>(*f.window, "lblEng")->isHidden());
    QVERIFY(Find<QRadioButton>(*f.window, "btnIgnore")->isChecked());
    // X stays 5000 as in the file because UnitConv=NEVER selects btnIgnore.
    QCOMPARE(tandrel::test::FieldShot(f.session, f.session.Store[1].PointNumber).X,
             5000.0);  // never converted
}

// With no settings file and these small values, the units come out metric without any question
// being asked, and X stays at 500.
void StartupTest::firstFileTellsTheUnits() {
    WindowFixture f;
    tandrel::ui::StartUp(*f.window, {f.dir.Write("low.csv", "1,500,600,90\r\n"),
                                     f.dir.Write("low2.csv", "2,510,610,91\r\n")});
    QVERIFY(!f.session.Options.EnglishUnits);
    QVERIFY(f.prompts.questions.empty());
    QCOMPARE(tandrel::test::FieldShot(f.session, f.session.Store[1].PointNumber).X, 500.0);
    QVERIFY(!Find<QLabel>(*f.window, "lblMet")->isHidden());
}

// Limits read from the REPORT section show exactly as written, and both the check box and its menu
// action are checked.
void StartupTest::savedLimitsShowInTheLimitBoxes() {
    WindowFixture f;
    f.dir.Write("Tandrel.ini",
                "[REPORT]\r\n  IncLimit=YES\r\n  HorLimit=0.2\r\n  VerLimit=0.05\r\n");
    tandrel::ui::StartUp(*f.window, {});
    QVERIFY(Find<QCheckBox>(*f.window, "chkIncLim")->isChecked() &&
            Find<QAction>(*f.window, "mnuIncLC")->isChecked());
    QVERIFY(!Find<QLineEdit>(*f.window, "txtHLim")->isHidden());
    QCOMPARE(Find<QLineEdit>(*f.window, "txtHLim")->text(), QString("0.2"));
    QCOMPARE(Find<QLineEdit>(*f.window, "txtVLim")->text(), QString("0.05"));
}

// From the same settings, untouched, the window saves the file the batch tool's --write-settings
// writes: the limits as the boxes show them, never reformatted with the report decimals.
void StartupTest::savedAgainTheSettingsAreWhatTheBatchToolWrites() {
    WindowFixture f;
    f.dir.Write("Tandrel.ini",
                "[REPORT]\r\n  IncLimit=YES\r\n  HorLimit=0.15\r\n  VerLimit=0.12345678\r\n");
    tandrel::ui::StartUp(*f.window, {});
    f.window->SaveSettings(f.session.HeaderInfo);
    const std::string saved = tandrel::test::ReadBytes(f.session.SettingsFilePath);
    // HorLimit keeps 0.15 as written, while VerLimit 0.12345678 comes out as 0.123457, rounded to
    // six significant digits.
    QVERIFY(saved.find("  HorLimit=0.15\r\n  VerLimit=0.123457\r\n") != std::string::npos);
    // The whole saved file must match SettingsText built from the same session, byte for byte.
    QCOMPARE(saved, tandrel::SettingsText(f.session, tandrel::SourcesFromSession(f.session)));
}

// Each case has its own scope, so its fixture and temporary folder are gone before the next case
// starts.
void StartupTest::unreadableSettingsAreToldAndTheDefaultsKept() {
    {
        WindowFixture f;
        // A folder where the settings file should be: it exists but cannot be read.
        std::filesystem::create_directory(f.session.SettingsFilePath);
        tandrel::ui::StartUp(*f.window, {});
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Error"));
        // A find result of 0 means the message begins with this text.
        QVERIFY(f.prompts.messages[0].text.find("Unable To Read The Settings File:") == 0);
        // The failed read leaves the default English units.
        QVERIFY(f.session.Options.EnglishUnits);
    }
    {
        WindowFixture f;
        // A 300-character value draws one warning and is cut to its first 255 characters.
        f.dir.Write("Tandrel.ini", "  SPNumber=" + std::string(300, 's') + "\r\n");
        tandrel::ui::StartUp(*f.window, {});
        QCOMPARE(f.prompts.messages.size(), size_t(1));
        QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Warning"));
        QCOMPARE(f.session.HeaderInfo.SPNumber, std::string(255, 's'));
    }
}

// The rows check the order of choice: a writable program folder wins, then an absolute
// XDG_CONFIG_HOME with tandrel appended, then HOME/.config/tandrel when the variable is unset or
// relative.
void StartupTest::settingsFileLocation_data() {
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("xdgConfigHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("writable folder") << true << "/cfg"
                                     << "/opt/tandrel/bin/Tandrel.ini";
    QTest::newRow("XDG_CONFIG_HOME") << false << "/cfg"
                                     << "/cfg/tandrel/Tandrel.ini";
    QTest::newRow("unset") << false << ""
                           << "/home/surveyor/.config/tandrel/Tandrel.ini";
    QTest::newRow("relative is ignored") << false << "cfg"
                                         << "/home/surveyor/.config/tandrel/Tandrel.ini";
}

void StartupTest::settingsFileLocation() {
    QFETCH(bool, writable);
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, expected);
    // qgetenv returns a null array for an unset variable, which lets the restore below tell unset
    // apart from set-but-empty.
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/home/surveyor");
    if (xdgConfigHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfigHome.toUtf8());
    // The writable flag stands in for a check on the program folder, so no real folder is touched.
    const QString found = tandrel::ui::SettingsFileLocation("/opt/tandrel/bin", writable);
    qputenv("HOME", home);
    // An unset variable is unset again rather than set to an empty value.
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    QCOMPARE(found, expected);
}

// The config/tandrel folders do not exist yet; saving from the header dialog must create them,
// raise no message and write the default English units.
void StartupTest::settingsSavedIntoAFolderNotYetMade() {
    WindowFixture f;
    const auto path = f.dir.path() / "config" / "tandrel" / "Tandrel.ini";
    f.session.SettingsFilePath = path.string();
    f.window->headerDialog()->findChild<QPushButton*>("btnSave")->click();
    QVERIFY(f.prompts.messages.empty());
    QVERIFY(tandrel::test::ReadBytes(path).find("  DefUnits=ENGLISH\r\n") != std::string::npos);
}

// DataFileLocation looks for each file on its own, first beside the program folder and then in
// share/tandrel next to it; when the file is in neither place it returns the path beside the
// program.
void StartupTest::dataFileBesideOrInstalled() {
    using tandrel::ui::DataFileLocation;
    tandrel::test::TempDir dir;
    const QString bin = QString::fromStdString((dir.path() / "bin").string());
    const QString installed = QString::fromStdString(
        (dir.path() / "share" / "tandrel" / "projections.txt").lexically_normal().string());
    std::filesystem::create_directories(dir.path() / "bin");
    QCOMPARE(DataFileLocation(bin, "projections.txt"), bin + "/projections.txt");  // neither

    std::filesystem::create_directories(dir.path() / "share" / "tandrel");
    dir.Write("share/tandrel/projections.txt", "Alder County\n");
    QCOMPARE(DataFileLocation(bin, "projections.txt"), installed);
    QCOMPARE(DataFileLocation(bin, "about.txt"), bin + "/about.txt");  // each file on its own

    dir.Write("bin/projections.txt", "Birch County\n");
    // Once a copy sits beside the program, it is chosen over the installed one.
    QCOMPARE(DataFileLocation(bin, "projections.txt"), bin + "/projections.txt");
}

// NameTheProgram sets the names QSettings uses for its default file, and that file must share a
// folder with the settings file chosen when the program folder is not writable.
void StartupTest::windowPlacesKeptBesideTheSettings() {
    tandrel::ui::NameTheProgram();
    const QString prefs = QSettings().fileName();
    QVERIFY2(prefs.endsWith("/tandrel/Tandrel.conf"), qPrintable(prefs));
    const QString settings = tandrel::ui::SettingsFileLocation("/usr/bin", false);
    QCOMPARE(QFileInfo(prefs).absolutePath(), QFileInfo(settings).absolutePath());
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
