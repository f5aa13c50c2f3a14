/*
 * Exercises LoadCoordinateFile end to end on files written to a temporary folder. The FileLoading
 * fixture holds one session, a ScriptedPrompts whose answers and prefixes the tests set and whose
 * recorded messages, questions and prefix dialogs they read, and the command-line flags that its
 * Load helper passes along with a per-call control flag. Most tests load one or more files in turn
 * into the same session. They then check the returned LoadResult, the session's file list and
 * report-file bookkeeping, the stored points and shots, and exactly which prompts were shown. A
 * few build a second session to try another answer or unit setting on the same file.
 */
#include "loading/file_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::ScriptedPrompts;

class FileLoading : public ::testing::Test {
  protected:
    // The flags are read at each call, so a test sets commandLine or firstCommandLineFile before
    // the loads they should affect; control is chosen per load.
    LoadResult Load(const std::string& path, bool control = false) {
        return LoadCoordinateFile(session, prompts,
                                  {.path = path,
                                   .commandLine = commandLine,
                                   .firstCommandLineFile = firstCommandLineFile,
                                   .control = control});
    }

    // How the files are loaded.
    bool commandLine = false;
    bool firstCommandLineFile = false;

    test::TempDir dir;
    Session session = test::DefaultSession();
    ScriptedPrompts prompts;
};

// Three records but two points: point 1 is shot twice, point 2 once.
constexpr const char* kFeetFile = "1,5000,6000,900,A\n2,5100,6100,910,B\n1,5000.1,6000.1,900.1\n";
// Elevations that look like metres in a session in feet, on a local grid of small values (yet
// beyond longitude and latitude).
constexpr const char* kLowFile = "1,500,600,90\n2,510,610,0\n";

TEST_F(FileLoading, LoadsAndKeepsTheBookkeeping) {
    // The automatic report name checked below is built from this date as month, day and two-digit
    // year, placed in the first file's folder.
    session.Date = {2026, 12, 14};
    const std::string first = dir.Write("field1.txt", kFeetFile);
    const LoadResult result = Load(first);
    EXPECT_EQ(result.status, LoadStatus::Loaded);
    // The first file into an empty session enters the loaded state; the second load below does
    // not.
    EXPECT_TRUE(result.enterLoadedState);
    EXPECT_EQ(session.Files.FirstFilePath, first);
    EXPECT_EQ(session.Files.FirstFileFormat, "comma");
    EXPECT_EQ(session.AutoReportFileName, (dir.path() / "Tandrel121426.txt").string());
    EXPECT_EQ(session.Files.Entries, (std::vector<std::string>{first}));
    // Bare file names after "Files:", joined with "+", while Entries keeps the full paths.
    EXPECT_EQ(session.Files.FileListText, "Files:field1.txt");
    // Counts unique points, not records: kFeetFile's three records give 2.
    EXPECT_EQ(CountLabelText(session), "One File in Memory, Containing 2 Unique Valid Points");

    const std::string second = dir.Write("field2.txt", "3,5200,6200,920\n");
    EXPECT_FALSE(Load(second).enterLoadedState);
    EXPECT_EQ(session.Files.FileListText, "Files:field1.txt+field2.txt");
    EXPECT_EQ(CountLabelText(session), "2 Files in Memory, Containing 3 Unique Valid Points");
    EXPECT_EQ(session.Files.FirstFilePath, first);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FileLoading, CountLabelSingular) {
    Load(dir.Write("one.txt", "7,5000,6000,900\n"));
    // With one point the word is singular.
    EXPECT_EQ(CountLabelText(session), "One File in Memory, Containing 1 Unique Valid Point");
}

TEST_F(FileLoading, SamePathTwiceDoesNothing) {
    const std::string path = dir.Write("a.txt", kFeetFile);
    Load(path);
    const LoadResult again = Load(path, true);
    EXPECT_EQ(again.status, LoadStatus::AlreadyLoaded);
    EXPECT_TRUE(again.controlAfter);  // an early return leaves the box alone
    EXPECT_EQ(session.Files.FileCount, 1);
    // Still 2 shots of point 1, so the repeated path stored nothing.
    EXPECT_EQ(session.Store[1].ShotCount, 2);
}

// One file under another spelling is the file already loaded: its shots must not count twice.
TEST_F(FileLoading, TheSameFileUnderAnotherSpellingIsNotLoadedAgain) {
    namespace fs = std::filesystem;
    const std::string path = dir.Write("a.txt", kFeetFile);
    fs::create_directory(dir.path() / "sub");
    fs::create_symlink(path, dir.path() / "link.txt");
    fs::create_hard_link(path, dir.path() / "hard.txt");
    const std::string copy = dir.Write("copy.txt", kFeetFile);
    ASSERT_EQ(Load(path).status, LoadStatus::Loaded);
    // Dot segments, a step into a folder and back, a symbolic link, a hard link and a path
    // relative to the working folder all reach the same file.
    for (const fs::path& spelling :
         {dir.path() / "." / "a.txt", dir.path() / "sub" / ".." / "a.txt", dir.path() / "link.txt",
          dir.path() / "hard.txt", fs::relative(path)}) {
        SCOPED_TRACE(spelling);
        const LoadResult again = Load(spelling.string());
        EXPECT_EQ(again.status, LoadStatus::AlreadyLoaded);
        // The result names the path as it was first loaded, not the spelling just given.
        EXPECT_EQ(again.alreadyLoadedAs, path);
        EXPECT_EQ(AlreadyLoadedText(spelling.string(), again),
                  spelling.string() + ": the same file as " + path +
                      ", already loaded, so not loaded again");
    }
    // One file and 2 shots of point 1 after five repeated spellings.
    EXPECT_EQ(session.Files.FileCount, 1);
    EXPECT_EQ(session.Store[1].ShotCount, 2);
    // A copy is another file.
    EXPECT_EQ(Load(copy).status, LoadStatus::Loaded);
}

TEST_F(FileLoading, ControlModeListPrefixes) {
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    const std::string field = dir.Write("field.txt", kFeetFile);
    const std::string marked = dir.Write("marked.txt", "@1,5000,6000,900\n");
    const std::string control = dir.Write("control.txt", "2,5100,6100,910\n");
    // In FieldVsControl each entry gets a letter prefix: F- for a field file, B- for a file whose
    // points begin with '@', C- for a file loaded with the control flag.
    Load(field);
    Load(marked);
    EXPECT_FALSE(Load(control, true).controlAfter);
    EXPECT_EQ(session.Files.Entries,
              (std::vector<std::string>{"F-" + field, "B-" + marked, "C-" + control}));
    EXPECT_EQ(session.Files.FileListText, "Files:F-field.txt+B-marked.txt+C-control.txt");
    // The prefixes do not hide a repeat: the field file and the control file are both recognised
    // as already loaded.
    EXPECT_EQ(Load(field).status, LoadStatus::AlreadyLoaded);
    EXPECT_EQ(Load(control, true).status, LoadStatus::AlreadyLoaded);
    // Point 2 came from the control file, so it carries a control horizontal position.
    EXPECT_TRUE(session.Store[2].HasControlHor());
}

TEST_F(FileLoading, FailuresLeaveTheStoreAsItWas) {
    Load(dir.Write("good.txt", kFeetFile));
    // Each case is a file name, its content, the expected status and the opening of the expected
    // message.
    const struct {
        std::string name;
        std::string content;
        LoadStatus status;
        std::string message;  // empty: nothing shown
    } cases[] = {
        {"unknown.txt", "hello world\n", LoadStatus::Unrecognized, "Unrecognized File Format in"},
        {"dollars.txt", "$ only\n", LoadStatus::Unrecognized, "Unrecognized File Format in"},
        {"print.txt", "GEOPAK Copyright\nno heading here\n", LoadStatus::HeaderMissing,
         "No Geopak Points Found in"},
        {"sdms.txt", "PN:1\nXC:5\n", LoadStatus::HeaderMissing, "No SDMS AC: Code Found in"},
        {"empty-shots.txt", "1,0,0,0\n2\n", LoadStatus::NothingStored,
         "No valid point (no usable coordinates) in"},
        {"nul.txt", std::string(64, '\0'), LoadStatus::Unrecognized, "Unrecognized File Format in"},
    };
    for (const auto& c : cases) {
        // Cleared per case, so each case sees only its own message.
        prompts.messages.clear();
        const std::string path = dir.Write(c.name, c.content);
        EXPECT_EQ(Load(path).status, c.status) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(prompts.messages.empty()) << c.name;
        } else {
            ASSERT_EQ(prompts.messages.size(), 1u) << c.name;
            EXPECT_EQ(prompts.messages[0].title,
                      c.status == LoadStatus::NothingStored ? "Tandrel Warning" : "Tandrel Error");
            // A text file is told how to choose its columns; a binary one is not text.
            const bool hint = c.status == LoadStatus::Unrecognized && c.name != "nul.txt";
            EXPECT_EQ(
                prompts.messages[0].text,
                c.message + "\r\n" + path + (hint ? "\r\n" + std::string(kChooseLayoutHint) : ""));
        }
        // After every failure the earlier good file is still the only one, with its 2 points.
        EXPECT_EQ(session.Files.FileCount, 1) << c.name;
        EXPECT_EQ(session.Store.PointCount(), 2) << c.name;
    }
    const std::string missing = (dir.path() / "missing.txt").string();
    prompts.messages.clear();
    EXPECT_EQ(Load(missing).status, LoadStatus::CannotOpen);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Unable To Open Specified File:\r\n" + missing);
    // A folder cannot be opened as a file either.
    EXPECT_EQ(Load(dir.path().string()).status, LoadStatus::CannotOpen);
}

TEST_F(FileLoading, NothingStoredUnchecksTheControlBox) {
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    const std::string path = dir.Write("none.txt", "1,0,0,0\n");
    const LoadResult result = Load(path, true);
    EXPECT_EQ(result.status, LoadStatus::NothingStored);
    // Unlike Cancel or an already-loaded file, storing nothing reports the control box unchecked.
    EXPECT_FALSE(result.controlAfter);
    EXPECT_TRUE(session.Files.Entries.empty());
    // Told, whichever front loads it.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Warning");
    EXPECT_EQ(prompts.messages[0].text, "No valid point (no usable coordinates) in\r\n" + path);
}

// A UTF-8 byte-order mark is skipped before anything reads the file, for every format.
TEST_F(FileLoading, ByteOrderMarkIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    // One 80-column fixed-layout line; written twice below, so point 12 gets two shots.
    const std::string brevane = "0012FENCE" + std::string(25, ' ') + "   5000.111" +
                                "  6000.222  " + " 900.100" + " " + "IP " + std::string(7, ' ') +
                                "XXXX";
    struct Case {
        const char* name;
        std::string text;
        FormatKey format;
    };
    const Case cases[] = {
        {"c.csv", "12,5000,6000,900\n12,5000.1,6000,900\n", "comma"},
        {"g.txt", "12,5000,6000,900;A\n12,5000.1,6000,900;B\n", "geopak"},
        {"b.dat", brevane + "\r\n" + brevane + "\r\n", "brevane80"},
        {"$.csv", "$ Job 7\n12,5000,6000,900\n12,5000.1,6000,900\n", "comma"},
    };
    for (const Case& c : cases) {
        // Swapping in a fresh session gives each case an empty store; the previous one is
        // destroyed with fresh at the end of the iteration.
        Session fresh = test::DefaultSession();
        std::swap(session, fresh);
        const std::string path = dir.Write(c.name, bom + c.text);
        ASSERT_EQ(Load(path).status, LoadStatus::Loaded) << c.name;
        EXPECT_EQ(session.Files.FirstFileFormat, c.format) << c.name;
        ASSERT_EQ(session.Store.PointCount(), 1) << c.name;
        EXPECT_EQ(session.Store[1].PointNumber, "12") << c.name;
        EXPECT_EQ(session.Store[1].ShotCount, 2) << c.name;
        // The mark must survive neither in the text kept for the head record nor in the point's
        // record.
        EXPECT_EQ(session.Store.Head().RecordText.find(bom), std::string::npos) << c.name;
        EXPECT_EQ(session.Store[1].RecordText.find(bom), std::string::npos) << c.name;
    }
}

TEST_F(FileLoading, CommandLineLoadingIsSilentAboutUnreadableFiles) {
    commandLine = true;
    EXPECT_EQ(Load(dir.Write("x.txt", "words\n")).status, LoadStatus::Unrecognized);
    EXPECT_EQ(Load((dir.path() / "nope").string()).status, LoadStatus::CannotOpen);
    // An empty path is CannotOpen as well, and none of the three failures shows a message.
    EXPECT_EQ(Load("").status, LoadStatus::CannotOpen);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FileLoading, UnitsQuestionAnswers) {
    const std::string path = dir.Write("low.txt", kLowFile);
    // An English session with values in the hundreds: the file may be in metres, so the loader
    // asks.
    const std::string expected =
        "The units in " + path +
        "\r\nmay not match the specified English units.\r\n\r\nConvert this file's coordinates "
        "from meters to feet?\r\n(Yes = convert. No = read as is. Cancel = skip file.)";

    prompts.answers = {Answer::Cancel};
    // Loaded with the control flag, so the result shows that Cancel keeps the box checked.
    const LoadResult cancelled = Load(path, true);
    EXPECT_EQ(cancelled.status, LoadStatus::Cancelled);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].title, "Possible Units Problem");
    EXPECT_EQ(prompts.questions[0].text, expected);
    EXPECT_EQ(session.Store.PointCount(), 0);
    EXPECT_TRUE(cancelled.controlAfter);  // Cancel leaves the Control box as it is
    // A first load that was cancelled still named the automatic report file.
    EXPECT_EQ(session.Files.FirstFilePath, path);
    EXPECT_FALSE(session.AutoReportFileName.empty());

    prompts.answers = {Answer::Yes};
    EXPECT_EQ(Load(path).status, LoadStatus::Loaded);
    // Yes converts X and Z by the same factor.
    EXPECT_DOUBLE_EQ(test::FieldShot(session, session.Store[1].PointNumber).X, 500 * kMetresToFeet);
    EXPECT_DOUBLE_EQ(test::FieldShot(session, session.Store[1].PointNumber).Z, 90 * kMetresToFeet);

    // A separate session gives the No answer an empty store; the file is read unconverted.
    Session other = test::DefaultSession();
    prompts.answers = {Answer::No};
    LoadCoordinateFile(other, prompts, {path});
    EXPECT_EQ(test::FieldShot(other, other.Store[1].PointNumber).X, 500);
}

// The shots of a file are filed before its questions are answered; an answer that changes them
// files them again, and one that skips the file leaves the points loaded before as they were.
TEST_F(FileLoading, AnswersAfterFilingBesideAnotherFile) {
    Load(dir.Write("feet.txt", "1,5000,6000,900\n2,5100,6100,910,,IPF\n"));
    // Each point as number/feature/shots, then the total of shots; before the low file this is
    // "1//1 2/IPF/1 2".
    const auto state = [this] {
        std::string text;
        for (int32_t i = 1; i <= session.Store.PointCount(); ++i) {
            const PointRecord& p = session.Store[i];
            text += p.PointNumber + "/" + p.FeatureCode + "/" + std::to_string(p.ShotCount) + " ";
        }
        return text + std::to_string(session.Store.ShotCount());
    };
    const std::string before = state();
    const std::string low = dir.Write("low.txt", "1,500,600,90,,RB\n9,510,610,91\n");

    prompts.answers = {Answer::Cancel};
    EXPECT_EQ(Load(low).status, LoadStatus::Cancelled);
    // The low file's shots were filed before the question, and Cancel took them out again, so
    // nothing differs.
    EXPECT_EQ(state(), before);

    prompts.answers = {Answer::Yes};
    const LoadResult loaded = Load(low);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
    // Yes: point 1 gains a second shot and the RB feature, 9 is new, 4 shots in all.
    EXPECT_EQ(state(), "1/RB/2 2/IPF/1 9//1 4");
    EXPECT_DOUBLE_EQ(test::FieldShot(session, "1", 2).X, 500 * kMetresToFeet);
    EXPECT_DOUBLE_EQ(test::FieldShot(session, "9").Z, 91 * kMetresToFeet);
    // The summary counts only this file: 2 records read, 2 shots stored.
    EXPECT_EQ(loaded.summary.RecordsRead, 2);
    EXPECT_EQ(loaded.summary.ShotsStored, 2);
}

TEST_F(FileLoading, MetricSessionAsksFeetToMetres) {
    // A metric session: values in the thousands look like feet, so the question offers feet to
    // metres.
    SelectUnits(session, false);
    prompts.answers = {Answer::Yes};
    Load(dir.Write("high.txt", "1,5000,6000,900\n"));
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_NE(prompts.questions[0].text.find("specified Metric units."), std::string::npos);
    EXPECT_NE(prompts.questions[0].text.find("from feet to meters?"), std::string::npos);
    EXPECT_DOUBLE_EQ(test::FieldShot(session, session.Store[1].PointNumber).X,
                     5000 * kFeetToMetres);
}

TEST_F(FileLoading, ConversionPolicies) {
    const std::string path = dir.Write("low.txt", kLowFile);
    session.Options.ConversionPolicy = ConversionPolicy::Always;
    Load(path);
    EXPECT_DOUBLE_EQ(test::FieldShot(session, session.Store[1].PointNumber).Y, 600 * kMetresToFeet);

    Session never = test::DefaultSession();
    never.Options.ConversionPolicy = ConversionPolicy::Never;
    LoadCoordinateFile(never, prompts, {path});
    EXPECT_EQ(test::FieldShot(never, never.Store[1].PointNumber).Y, 600);
    // Checked after both loads, so neither Always nor Never asked anything.
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(FileLoading, MissingElevationsMarkedNegativeAreNotSuspect) {
    session.Options.ConversionPolicy = ConversionPolicy::Always;
    // A negative elevation marks a missing one; beside it and a zero, Always still leaves X at
    // 5000, so nothing was converted.
    Load(dir.Write("marked.txt", "1,5000,6000,-999\n2,5100,6100,0\n"));
    EXPECT_EQ(test::FieldShot(session, session.Store[1].PointNumber).X, 5000);
}

TEST_F(FileLoading, FirstCommandLineFileSetsTheUnits) {
    commandLine = true;
    firstCommandLineFile = true;
    // A first command-line file with low values switches the session to metric instead of
    // converting or asking.
    const LoadResult first = Load(dir.Write("low1.txt", kLowFile));
    EXPECT_TRUE(first.switchedToMetric);
    EXPECT_FALSE(session.Options.EnglishUnits);
    EXPECT_EQ(UnitLetter(session.Options), 'm');
    EXPECT_EQ(test::FieldShot(session, session.Store[1].PointNumber).X, 500);
    firstCommandLineFile = false;
    // The next command-line file neither switches nor asks.
    EXPECT_FALSE(Load(dir.Write("low2.txt", kLowFile)).switchedToMetric);
    EXPECT_TRUE(prompts.questions.empty());

    Session metric = test::DefaultSession();
    SelectUnits(metric, false);
    // Positional fields in declaration order: path, commandLine false, firstCommandLineFile true;
    // a session already metric still reports switchedToMetric and keeps 5000 as written.
    EXPECT_TRUE(LoadCoordinateFile(metric, prompts,
                                   {dir.Write("high.txt", "1,5000,6000,900\n"), false, true})
                    .switchedToMetric);
    EXPECT_FALSE(metric.Options.EnglishUnits);
    EXPECT_EQ(test::FieldShot(metric, metric.Store[1].PointNumber).X, 5000);
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(FileLoading, PrefixDialogAndKeptPrefixes) {
    // "0012" has no letter prefix, so no dialog; it is stored as "12", as the final list shows.
    Load(dir.Write("plain.txt", "0012,5000,6000,900\n"));
    EXPECT_TRUE(prompts.prefixDialogs.empty());

    // The reply to the first prefix dialog; lower case and spaces are accepted, and the prefixes
    // are kept in upper case.
    prompts.prefixes = {std::string("a, b")};
    Load(dir.Write("ab.txt", "A1,5000,6000,900\nA2,5000,6000,900\nB7,5000,6000,900\n"));
    ASSERT_EQ(prompts.prefixDialogs.size(), 1u);
    EXPECT_EQ(prompts.prefixDialogs[0], (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(session.Loading.DiscardPrefixes, (std::vector<std::string>{"A", "B"}));

    // "Keep All Prefixes" for the next file keeps stripping what was discarded before.
    Load(dir.Write("more.txt", "A3,5000,6000,900\nC4,5000,6000,900\n"));
    EXPECT_EQ(prompts.prefixDialogs.size(), 2u);
    std::vector<std::string> numbers;
    for (int32_t i : session.Store.ListOrder()) numbers.push_back(session.Store[i].PointNumber);
    // A3 is stored as 3, while C was never discarded, so C4 keeps its letter.
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "7", "12", "C4"}));
}

TEST_F(FileLoading, AtPrefixInControlModeNeedsNoDialog) {
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    // In control mode a leading '@' needs no dialog.
    Load(dir.Write("at.txt", "@12,5000,6000,900\n"));
    EXPECT_TRUE(prompts.prefixDialogs.empty());

    Session field = test::DefaultSession();
    // In a field session '@' is offered like any prefix and stripped when chosen.
    prompts.prefixes = {std::string("@")};
    LoadCoordinateFile(field, prompts, {dir.Write("at2.txt", "@12,5000,6000,900\n")});
    EXPECT_EQ(field.Store[1].PointNumber, "12");
}

TEST_F(FileLoading, LongLoadsTellTheirProgress) {
    std::string text;
    // 100,000 records cycling over point numbers 1 to 5000.
    for (int i = 1; i <= 100000; ++i) text += std::to_string(i % 5000 + 1) + ",5000,6000,900\n";
    std::vector<double> seen;
    LoadRequest request{dir.Write("long.csv", text)};
    request.progress = [&seen](double done) { seen.push_back(done); };
    LoadCoordinateFile(session, prompts, request);
    // At least four calls that never decrease, each in (0, 1], the last past half way.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0);
    EXPECT_LE(seen.back(), 1.0);
    EXPECT_GT(seen.back(), 0.5);  // told to the end of the reading
}

TEST_F(FileLoading, LoadAfterAReportClearsIt) {
    Load(dir.Write("a.txt", kFeetFile));
    // Stamping the session marks the report as matching what is loaded.
    session.Last.From = StampOf(session);
    EXPECT_TRUE(ReportStands(session));
    // After a report, a load enters the loaded state again although it is not the first file, and
    // the report no longer stands.
    EXPECT_TRUE(Load(dir.Write("b.txt", "9,5000,6000,900\n")).enterLoadedState);
    EXPECT_FALSE(ReportStands(session));
}

}  // namespace
}  // namespace tandrel
