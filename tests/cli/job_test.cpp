// Jobs in batch: a run saved with --save-job is run again by --job, from another folder after the
// files were moved, to the same report bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/run_cli.h"
#include "settings/job_file.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;

// The folder of example files that each JobFolder copies whole; its path comes from the build as
// TANDREL_EXAMPLES.
const std::string kExamples = TANDREL_EXAMPLES;

// Status and both streams are kept as text, so a rerun's report can be compared with the first one
// byte for byte.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the batch tool in this process, with string streams for standard output and standard error;
// relative names resolve against whatever the process's current folder is.
CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = cli::RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// Runs in `folder` (file names on the command line are relative to it, as a user types them).
CliRun CliIn(const fs::path& folder, std::vector<std::string> args) {
    // The current folder is process-wide, so it is put back after the run, and later tests resolve
    // their relative names as before.
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    CliRun run = Cli(std::move(args));
    fs::current_path(before);
    return run;
}

// A job folder with the examples and a few files of our own that make the questions be asked.
struct JobFolder {
    // Declared before `project`, so it is built first; members are initialised in declaration
    // order, and `project`'s initialiser needs dir.path().
    test::TempDir dir;
    fs::path project;
    // The project sits two levels down in before/crew, so renaming "before" moves the inputs and a
    // job saved one level up together.
    JobFolder() : project(dir.path() / "before" / "crew") {
        fs::create_directories(project);
        // Copies the top level of the examples folder flat into the project.
        for (const auto& entry : fs::directory_iterator(kExamples))
            fs::copy_file(entry.path(), project / entry.path().filename());
        // Binary mode keeps the CR LF line ends exactly as written; the case list reads this file
        // with --answer-units.
        std::ofstream(project / "metric.csv", std::ios::binary)
            << "101,156170.2,549613.1,256.7,IRON PIN\r\n101,156170.21,549613.1,256.71,IRON PIN\r\n";
        // Descriptions after a slash and point names with a prefix; the case list reads this file
        // with --slash-comments and --discard-prefixes.
        std::ofstream(project / "slash.txt", std::ios::binary)
            << "PT7,5000,6000,900/RIM\nPT7,5000.02,6000,900/RIM\nPT8,5100,6100,910/X\n";
        // Semicolon fields with decimal commas; the case list reads this file with the PENZD
        // layout and the semicolon delimiter.
        std::ofstream(project / "semicolon.txt", std::ios::binary)
            << "7;6000,01;5000,02;900,1;RIM\n7;6000,03;5000,00;900,2;RIM\n";
    }
};

// Each case saves a job from inside the project using relative names, then moves the whole tree
// and replays the job from another folder. The replayed report must match the saved run's report
// byte for byte.
TEST(Job, ReproducesTheReportFromAMovedFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"comma and control",
         {"--mode", "control", "-c", "north-ridge-control.csv", "north-ridge-day1.csv"}},
        {"geopak delimited", {"north-ridge-day2.gpk", "north-ridge-day1.csv"}},
        {"brevane", {"north-ridge-day3.dat"}},
        {"sdms", {"north-ridge-day4.sdm"}},
        {"print points", {"north-ridge-listing.txt"}},
        {"landxml", {"north-ridge-day5.xml", "north-ridge-day1.csv"}},
        {"gsi", {"north-ridge-day6.gsi"}},
        {"layout", {"--columns", "PENZD", "--delimiter", "semicolon", "semicolon.txt"}},
        {"units answered", {"--answer-units", "yes", "metric.csv", "north-ridge-day1.csv"}},
        {"slash and prefixes",
         {"--slash-comments", "yes", "--discard-prefixes", "pt", "slash.txt"}},
    };
    // A fresh JobFolder for each case, so no job or renamed folder carries over from one case to
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobFolder folder;
        std::vector<std::string> args = c.args;
        // Every case gets the same header flags and limits. The job is saved as ../job.json, one
        // folder above crew, inside "before", so it moves together with the inputs.
        for (const char* extra : {"--date", "2026-11-02", "--limits", "0.02,0.03", "--th", "T-41",
                                  "--save-job", "../job.json"})
            args.push_back(extra);
        // A run that fails or prints nothing would make the later comparison of two empty reports
        // pass, so both are required here.
        const CliRun saved = CliIn(folder.project, args);
        ASSERT_EQ(saved.status, 0) << saved.err;
        ASSERT_FALSE(saved.out.empty());

        // After the rename, every path the first run saw is gone. The replay can only succeed if
        // the job names its inputs from its own folder.
        fs::rename(folder.dir.path() / "before", folder.dir.path() / "after");
        // Run from the temporary root with the job named relative to it. Neither the current
        // folder nor the job's path matches the saving run.
        const CliRun again = CliIn(folder.dir.path(), {"--job", "after/job.json"});
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, saved.out);
        // No question is asked again: the job answers them.
        EXPECT_EQ(again.err.find("->"), std::string::npos) << again.err;
    }
}

// The exclusions are stored in the job and replayed. When a line is inserted into the file, the
// replay warns that the file changed and names only the exclusion whose line now holds another
// shot.
TEST(Job, KeepsTheShotsLeftOutAndTellsThoseThatMoved) {
    JobFolder folder;
    const CliRun saved =
        CliIn(folder.project, {"north-ridge-day1.csv", "--exclude", "north-ridge-day1.csv:3",
                               "--exclude", "north-ridge-day1.csv:5", "--save-job", "job.json"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::string error;
    // ReadJob returns nothing on failure and leaves the reason in `error`.
    const std::optional<Job> job = ReadJob((folder.project / "job.json").string(), error);
    ASSERT_TRUE(job) << error;
    ASSERT_EQ(job->exclusions.size(), 2u);
    EXPECT_EQ(job->exclusions[0].line, 3);
    // The saved exclusion carries the shot's coordinates as well as its line number, not just the
    // line.
    EXPECT_NE(job->exclusions[0].easting, 0.0);

    // The job is named by an absolute path, so the test's current folder does not matter here.
    CliRun again = Cli({"--job", (folder.project / "job.json").string()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, saved.out);

    // A line put in before line 5 moves its shot: the exclusion of line 5 no longer names it.
    std::string text = test::ReadBytes(folder.project / "north-ridge-day1.csv");
    size_t fourth = 0;
    for (int i = 0; i < 4; ++i) fourth = text.find('\n', fourth) + 1;
    text.insert(fourth, "150,1.0,2.0,3.0,NEW\r\n");
    // Truncating rewrites the whole file; binary mode keeps its CR LF ends.
    std::ofstream(folder.project / "north-ridge-day1.csv", std::ios::binary | std::ios::trunc)
        << text;
    again = Cli({"--job", (folder.project / "job.json").string()});
    EXPECT_EQ(again.status, 0) << again.err;
    // The file's contents no longer match what the job recorded, and that is said first.
    EXPECT_NE(again.err.find("north-ridge-day1.csv has changed since the job was saved"),
              std::string::npos)
        << again.err;
    EXPECT_NE(again.err.find("line 5 of north-ridge-day1.csv is not as the job saved it"),
              std::string::npos)
        << again.err;
    EXPECT_EQ(again.err.find("line 3 of"), std::string::npos) << again.err;
}

// Flags given after --job replace the job's values. Naming another input file beside a job is a
// usage error.
TEST(Job, FlagsGivenWithTheJobOverrideIt) {
    JobFolder folder;
    ASSERT_EQ(CliIn(folder.project,
                    {"north-ridge-day1.csv", "--date", "2026-11-02", "--save-job", "job.json"})
                  .status,
              0);
    const std::string job = (folder.project / "job.json").string();
    const CliRun same = Cli({"--job", job});
    const CliRun redated = Cli({"--job", job, "--date", "2027-01-05"});
    // The saved date appears in the report in month/day/year form; the second run replaces it.
    EXPECT_NE(same.out.find("11/02/2026"), std::string::npos) << same.out.substr(0, 400);
    EXPECT_EQ(redated.out.find("11/02/2026"), std::string::npos);
    EXPECT_NE(redated.out.find("01/05/2027"), std::string::npos);
    // Status 2 is the usage-error status, as UsageErrorsExitTwo checks.
    EXPECT_EQ(Cli({"--job", job, "north-ridge-day2.gpk"}).status, 2);
}

// Each case writes an altered copy of a valid job beside it. Every one must end with status 1, no
// report, and a message naming the job file, and usually the line of the fault.
TEST(Job, RefusesWhatItCannotReproduce) {
    JobFolder folder;
    ASSERT_EQ(CliIn(folder.project,
                    {"north-ridge-day1.csv", "north-ridge-day2.gpk", "--save-job", "job.json"})
                  .status,
              0);
    const fs::path job = folder.project / "job.json";
    const std::string text = test::ReadBytes(job);
    // Writes `changed` in binary beside the job and returns its path, so the copy's relative input
    // names still resolve.
    auto withText = [&](const std::string& name, std::string changed) {
        const fs::path path = folder.project / name;
        std::ofstream(path, std::ios::binary) << changed;
        return path.string();
    };
    // Replaces only the first occurrence of `from` in the job text; a pattern that is absent is
    // recorded as a test failure.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return changed.replace(at, from.size(), to);
    };
    auto lineOf = [&](const std::string& what) {
        return std::to_string(1 + std::count(text.begin(), text.begin() + text.find(what), '\n'));
    };
    std::string manyKeys;
    // Keys k0 to k10000 make 10001 keys, one more than the limit the "many keys" case expects.
    for (int key = 0; key <= 10000; ++key) manyKeys += "\"k" + std::to_string(key) + "\": 0, ";
    // Sparse: no disk space is taken by its length.
    const std::string large = withText("large.json", text);
    // 64 << 20 is 67108864 bytes, 64 MB. One more byte puts the file just past the size limit.
    fs::resize_file(large, (64u << 20) + 1);
    struct Case {
        const char* name;
        std::string job;
        std::string told;
    };
    // "cut short" expects only the job's name and the line where the halved text ends. "no file"
    // and "large" carry no line, since the fault is in no one line.
    const std::vector<Case> cases = {
        {"cut short", withText("cut.json", text.substr(0, text.size() / 2)),
         "cut.json:" +
             std::to_string(1 + std::count(text.begin(), text.begin() + text.size() / 2, '\n'))},
        {"newer", withText("newer.json", replaced("\"version\": 1", "\"version\": 2")),
         "newer.json:" + lineOf("\"version\"") + ": not a valid job file: the job is of version 2"},
        {"misspelt value", withText("units.json", replaced("\"ENGLISH\"", "\"ENGLSH\"")),
         "units.json:" + lineOf("\"DefUnits\"") + ": not a valid job file: \"DefUnits\""},
        {"bad sum", withText("sum.json", replaced("\"sha256\": \"", "\"sha256\": \"x")),
         "sum.json:" + lineOf("\"sha256\"") + ": not a valid job file: \"sha256\""},
        {"no inputs", withText("none.json", replaced("\"inputs\"", "\"input\"")),
         "none.json:1: not a valid job file: \"inputs\" is missing"},
        {"not a job", withText("other.json", "{\"format\": \"other\"}\n"), "other.json:1:"},
        {"number beyond a double",
         withText("huge.json", replaced("\"version\": 1", "\"version\": 1e400")),
         "huge.json:" + lineOf("\"version\"") + ": not a valid job file: number overflow"},
        // Bounds on what a hostile file could make cost minutes or gigabytes.
        {"deep", withText("deep.json", std::string(100000, '[') + std::string(100000, ']')),
         "deep.json:1: not a valid job file: values nested more than 64 deep"},
        {"many keys", withText("keys.json", replaced("{", "{" + manyKeys)),
         "keys.json:1: not a valid job file: more than 10000 keys in an object"},
        {"long name",
         withText("long.json",
                  replaced("\"listedAs\": \"", "\"listedAs\": \"" + std::string(5000, 'a'))),
         "long.json:" + lineOf("\"listedAs\"") +
             ": not a valid job file: \"listedAs\" is longer than 4096 characters"},
        {"no file",
         withText("empty.json", text.substr(0, text.find("\"inputs\"")) + "\"inputs\": [],\n  " +
                                    text.substr(text.find("\"exclusions\""))),
         "empty.json: the job names no file to load"},
        {"large", large, "large.json: not a valid job file: larger than 64 MB"},
        // The job's own faults are the job's errors, said as they are.
        {"control file in a field job",
         withText("field.json", replaced("\"control\": false", "\"control\": true")),
         "field.json: the job names north-ridge-day1.csv as a control file, but its "
         "\"DoCtlPts\" is field shots only"},
        {"layout that cannot read a file",
         withText("layout.json",
                  replaced("\"inputs\"", "\"layout\": {\"Columns\": \"PN\"}, \"inputs\"")),
         "layout.json:" + lineOf("\"inputs\"") +
             ": not a valid job file: \"Columns\" cannot be used: Columns=PN"},
        {"unknown grid",
         withText("grid.json",
                  replaced("\"inputs\"", "\"crs\": {\"CRS\": \"EPSG:999999\"}, \"inputs\"")),
         "grid.json:" + lineOf("\"inputs\"") +
             ": not a valid job file: \"CRS\" cannot be used: CRS=EPSG:999999"},
        // A device is never hashed: /dev/zero would never end.
        {"device",
         withText("device.json",
                  replaced("\"path\": \"north-ridge-day2.gpk\"", "\"path\": \"/dev/zero\"")),
         "/dev/zero named by the job"},
    };
    // Status 1 marks a failure, not a usage error; no report may be printed for any of these.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = Cli({"--job", c.job});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    }

    // With one of its inputs gone, the otherwise valid job is refused, and the missing file is
    // named.
    fs::remove(folder.project / "north-ridge-day2.gpk");
    const CliRun missing = Cli({"--job", job.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("north-ridge-day2.gpk named by the job"), std::string::npos)
        << missing.err;
}

// A job saved through a link lies in the folder the link names: its inputs are named from there.
// A name a job file cannot keep is refused at once, and no job is written.
TEST(Job, ASavedJobOpensAgainOrIsNotSaved) {
    // A job saved through a symbolic link is written into the link's target folder and replays
    // from either name. A file name that cannot be stored as JSON text stops the save before
    // anything is written.
    JobFolder folder;
    const fs::path archive = folder.dir.path() / "archive";
    fs::create_directories(archive);
    // Gives the link an existing file to name.
    std::ofstream(archive / "job.json") << "";
    // The link lies in the project but names a file in "archive", so inputs must be named relative
    // to "archive".
    fs::create_symlink(archive / "job.json", folder.project / "link.json");
    const CliRun saved = CliIn(folder.project, {"--date", "2026-11-02", "north-ridge-day1.csv",
                                                "--save-job", "link.json"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // Still a link afterwards: the job went into its target and did not replace the link.
    EXPECT_TRUE(fs::is_symlink(folder.project / "link.json"));
    // Both names reach the same file in "archive", so both must replay to the saved report.
    for (const fs::path& job : {archive / "job.json", folder.project / "link.json"}) {
        SCOPED_TRACE(job.string());
        const CliRun again = Cli({"--job", job.string()});
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, saved.out);
    }

    // A file name whose bytes are not valid UTF-8, which a JSON job file cannot hold as text.
    const std::string latin1 = "caf\xE9.csv";
    fs::copy_file(folder.project / "north-ridge-day1.csv", folder.project / latin1);
    const CliRun refused = CliIn(folder.project, {latin1, "--save-job", "latin1.json"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("not UTF-8 text"), std::string::npos) << refused.err;
    // The refusal comes before any write, so no partial job is left.
    EXPECT_FALSE(fs::exists(folder.project / "latin1.json"));
}

}  // namespace
}  // namespace tandrel
