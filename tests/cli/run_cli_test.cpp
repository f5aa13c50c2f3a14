/*
 * Tests the batch tool's entry point cli::RunCli in process through test::Cli. Where real
 * descriptors matter, it runs the built program as a child through posix_spawn or fork: full
 * disks, file-size and memory limits, closed pipes, standard output landing on an input. Exit
 * statuses follow one scheme: 0 for success, 1 for a failure that may still print a report, 2 for
 * a usage error printed with the usage line, and 3 for a failed limits verdict under --check.
 * Reports are compared with golden files or with a second run's output. Folder snapshots show that
 * a refused run writes nothing. Messages on standard error are checked for line ends, escaped
 * control bytes and cut names.
 */
#include "cli/run_cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "cli/cli_prompts.h"
#include "cli/option_help.h"
#include "formats/format_table.h"
#include "report/computation.h"
#include "settings/settings_file.h"
#include "support/cli_run.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// Folder of example inputs, given by the build.
const std::string kExamples = TANDREL_EXAMPLES;
// Test fixtures folder, ending in a slash so file names can be appended directly.
const std::string kFixtures = std::string(TANDREL_TEST_DATA) + "/fixtures/";

using test::Cli;
using test::CliRun;

// Each case must end with status 2, the usage line on standard error and nothing on standard
// output.
TEST(Cli, UsageErrorsExitTwo) {
    // Each case breaks one rule of the command line. Limits are two non-negative numbers with no
    // unit and no empty half. A date is a real calendar day from year 1. Export decimals are whole
    // digits from 0 to 9. An exclusion is FILE:LINE with a line from 1. A delimiter or decimal
    // needs --columns, and a comma cannot be both. -c needs control mode, and --export is refused
    // in it.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", "a.csv"},
        {"--mode", "sideways", "a.csv"},
        {"--limits", "0.1", "a.csv"},
        {"--limits", "-1,0.01", "a.csv"},  // a limit is a size
        {"--limits", "0.02,-0.5", "a.csv"},
        {"--limits", "abc,0.01", "a.csv"},
        {"--limits", "0.02,", "a.csv"},        // an empty limit is not 0
        {"--limits", "0.02,0.01ft", "a.csv"},  //
        {"--date", "2026-13-01", "a.csv"},
        {"--date", "2026-02-30", "a.csv"},  // not a calendar date
        {"--date", "2025-02-29", "a.csv"},  // not a leap year
        {"--date", "2024-  1-1", "a.csv"},  // blanks in place of digits
        {"--date", "2024-1-01x", "a.csv"},
        {"--date", "0000-01-01", "a.csv"},
        {"--export-decimals", "12", "a.csv"},
        {"--export-decimals", "10", "a.csv"},
        {"--export-decimals", "-1", "a.csv"},
        {"--export-decimals", "2.5", "a.csv"},
        {"--export", "pdf:x", "a.csv"},
        {"-c", "ctl.csv", "a.csv"},                             // control file in field mode
        {"--mode", "control", "--export", "comma:x", "a.csv"},  // export in control mode
        {"--report-file"},
        {"--exclude", "a.csv", "a.csv"},      // no line
        {"--exclude", "a.csv:0", "a.csv"},    // lines count from 1
        {"--exclude", "a.csv:12x", "a.csv"},  //
        {"--exclude", ":12", "a.csv"},        // no file
        {"--check=yes", "a.csv"},             //
        {"--check", "a.csv"},                 // no limits check to give a verdict
        {"--results-csv"},
        {"--delimiter", "tab", "a.csv"},  // a layout's parts without its columns
        {"--decimal", "comma", "a.csv"},
        {"--columns", "PNEZD", "--delimiter", "comma", "--decimal", "comma", "a.csv"},
        {"--columns", "PN", "a.csv"},
        {"--columns", "PNEZD", "--delimiter", "pipe", "a.csv"},
        {"--columns", "PNEZD", "--decimal", "auto", "a.csv"},
    };
    for (const auto& args : cases) {
        const CliRun run = Cli(args);
        // The first argument identifies the failing case; the empty command line shows as "".
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.err.find("usage: tandrel-cli"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

// A refused limits pair is quoted whole, and the message says which limit failed and why.
TEST(Cli, LimitRefusalNamesTheLimit) {
    const CliRun run = Cli({"--limits", "-1,0.01", "a.csv"});
    EXPECT_NE(run.err.find("bad value for --limits: -1,0.01 (the horizontal limit is negative"),
              std::string::npos)
        << run.err;
    EXPECT_NE(Cli({"--limits", "0.02,x", "a.csv"}).err.find("(the vertical limit is not a number)"),
              std::string::npos);
}

TEST(Cli, HelpAndVersion) {
    EXPECT_EQ(Cli({"--version"}).out, "Tandrel 2.4.2\n");
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    // The help shows each option together with the words it accepts.
    EXPECT_NE(help.out.find("--answer-units yes|no|cancel"), std::string::npos);
}

// The help lays out each option the batch tool offers once, and no other: an option added to the
// table with a flag is not offered until its help row says where it goes.
TEST(Cli, HelpLaysOutEachOfferedOptionOnce) {
    // Multisets, not sets, so an option laid out twice, or offered twice, makes the counts differ.
    std::multiset<Opt> laidOut;
    for (const cli::OptionHelp& row : cli::OptionHelpRows()) laidOut.insert(row.option);
    std::multiset<Opt> offered;
    // An option counts as offered when the table gives it a flag or a value.
    for (const OptionRow& row : OptionTable())
        if (!row.flags.empty() || row.value) offered.insert(row.id);
    EXPECT_EQ(laidOut, offered);
}

// A format added to the table is in the help without another edit: detected ones in the
// sentence of readable formats, every export word after "FORMAT is".
TEST(Cli, HelpNamesTheFormatsOfTheTable) {
    std::string help;
    // Turns each run of blanks and line feeds into one space, so sentences wrapped across help
    // lines can be searched. For example, "a\n  b" becomes "a b"; blanks at the very start are
    // dropped.
    for (const char c : Cli({"--help"}).out) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || (!help.empty() && help.back() != ' ')) help += blank ? ' ' : c;
    }
    const size_t readable = help.find("Readable formats: ");
    const size_t exports = help.find("FORMAT is ");
    ASSERT_NE(readable, std::string::npos);
    ASSERT_NE(exports, std::string::npos);
    // The sentence runs from "Readable formats: " to the first period after it.
    const std::string sentence = help.substr(readable, help.find('.', readable) - readable);
    // The export words run from "FORMAT is " to the first opening parenthesis after it.
    const std::string words = help.substr(exports, help.find('(', exports) - exports);
    for (const FormatDescription& row : Formats()) {
        // Only formats read without a layout are named among the readable ones; a layout format
        // must be absent from that sentence.
        const bool detected = row.read && !row.readsLayout;
        EXPECT_EQ(sentence.find(row.name) != std::string::npos, detected) << row.name;
        for (const ExportChoice& choice : row.exportChoices)
            EXPECT_NE(words.find(std::string(" ") + choice.commandName), std::string::npos)
                << choice.commandName;
    }
}

// The flags fill every header field, including a --th value with blanks around it. The report must
// equal the golden file the engine tests use.
TEST(Cli, ReportIsWhatTheEngineComposes) {
    const std::string file = kFixtures + "two-crews.csv";
    const CliRun run =
        Cli({"--date", "2026-12-16", "--limits", "0.15,0.1", "--point-stats", "--th", " 2611 ",
             "--sp", "14-B", "--desc", "Check shots, two crews", "--hor-datum", "NAD83(2011)",
             "--ver-datum", "NAVD88", "--convert", "never", file});
    EXPECT_EQ(run.status, 0) << run.err;
    // The same golden report the engine tests check by hand.
    const std::string golden =
        test::ReadBytes(std::string(TANDREL_TEST_DATA) + "/golden/detailed-standard-english.txt");
    const std::string withoutFolder = run.out;
    EXPECT_EQ(withoutFolder, golden);
}

// The settings file switches on control mode, which is why -c is accepted. --report-format, though
// written before --settings, is still applied after the file.
TEST(Cli, SettingsFirstThenFlagsWhateverTheirOrder) {
    test::TempDir dir;
    const std::string settings =
        dir.Write("Tandrel.ini", "  DoCtlPts=YES\r\n  BriefRpt=YES\r\n  THNumber=FROM FILE\r\n");
    const CliRun run =
        Cli({"--report-format", "detailed", "--settings", settings, "--date", "2026-12-16",
             "--convert", "never", kFixtures + "two-crews.csv", "-c", kFixtures + "control.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Fixed Control Coordinate"), std::string::npos);
    EXPECT_NE(run.out.find("T.H.:FROM FILE"), std::string::npos);
    // The file list marks field inputs with F- and control inputs with C-.
    EXPECT_NE(run.out.find("Files:F-two-crews.csv+C-control.csv"), std::string::npos);
}

// Small coordinates raise the units question. Even under --quiet, the question and its default
// answer are written to standard error.
TEST(Cli, QuestionsAreAnsweredAndTold) {
    test::TempDir dir;
    const std::string low = dir.Write("low.csv", "1,500,600,90\n1,500.01,600,90\n");
    CliRun run = Cli({"--quiet", low});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("Possible Units Problem: The units in " + low), std::string::npos);
    EXPECT_NE(run.err.find("-> No (default)"), std::string::npos);

    // Cancelling skips the only file, so nothing is computed and no report is printed.
    run = Cli({"--answer-units", "cancel", low});
    EXPECT_EQ(run.status, 1);  // skipped by the answer: nothing left to compute
    EXPECT_EQ(run.out, "");

    const std::string slash =
        dir.Write("slash.txt", "PT1,5000,6000,900/RIM\nPT1,5000,6000,900/X\n");
    // The flags answer the format question with Yes and the prefix question with the prefix to
    // discard.
    run = Cli({"--slash-comments", "yes", "--discard-prefixes", "pt", "--no-file-list", slash});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("File Format: This appears to be"), std::string::npos);
    EXPECT_NE(run.err.find("-> Yes\n"), std::string::npos);
    EXPECT_NE(run.err.find("-> Discard Selected Prefixes: pt"), std::string::npos);
    // With the prefix gone, point 1 and its description RIM appear in the report.
    EXPECT_NE(run.out.find("       1          RIM"), std::string::npos) << run.out;
}

// A report folder that does not exist, a missing input and an unreadable input each give an error.
// The readable input still reports on standard output, and the run exits 1.
TEST(Cli, FailuresExitOneAndStillReport) {
    test::TempDir dir;
    const CliRun run = Cli({"--report-file", (dir.path() / "missing" / "r.txt").string(),
                            kFixtures + "two-crews.csv", (dir.path() / "nope.csv").string(),
                            dir.Write("words.txt", "just words\n"), "--convert", "never"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Page 1"), std::string::npos);
    EXPECT_NE(run.err.find("Tandrel Error: Unable To Open Specified File:"), std::string::npos);
    EXPECT_NE(run.err.find("Tandrel Error: Unrecognized File Format in"), std::string::npos);
    EXPECT_NE(run.err.find("Tandrel Error: Unable To Write The Report File:"), std::string::npos);

    // With nothing loaded, there is no report at all.
    const CliRun none = Cli({(dir.path() / "nope.csv").string()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
}

// One run writes a report file and three exports; reading an export back gives the same means, and
// failed outputs are told in order.
TEST(Cli, ExportsAndReportFile) {
    test::TempDir dir;
    const std::string report = (dir.path() / "day.txt").string();
    const std::string comma = (dir.path() / "means.csv").string();
    const std::string geopak = (dir.path() / "means.gpk").string();
    const std::string xml = (dir.path() / "means.xml").string();
    const CliRun run = Cli({"--quiet", "--report-file", report, "--export", "comma:" + comma,
                            "--export", "geopak-slash:" + geopak, "--export", "landxml:" + xml,
                            "--export-decimals", "2", kExamples + "/north-ridge-day1.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // A report file starts with CR LF, the same two bytes RunsAtOnce counts at the head of a
    // shared report.
    EXPECT_EQ(test::ReadBytes(report).substr(0, 2), "\r\n");
    const std::string means = test::ReadBytes(comma);
    // The comma export opens with a title line beginning with "$".
    EXPECT_EQ(means.rfind("$ North Ridge Subdivision", 0), 0u);
    EXPECT_NE(means.find("\r\n101,512340.22,1803222.51,842.12,IRON PIN FOUND,IPF\r\n"),
              std::string::npos);
    EXPECT_NE(test::ReadBytes(geopak).find("101,512340.22,1803222.51,842.12,IPF/IRON PIN FOUND"),
              std::string::npos);
    // North first, as LandXML orders a point's values.
    EXPECT_NE(test::ReadBytes(xml).find("<CgPoint name=\"101\" code=\"IPF\" desc=\"IRON PIN "
                                        "FOUND\">1803222.51 512340.22 842.12</CgPoint>\r\n"),
              std::string::npos);
    // Read back with no option, the export gives the same means.
    const std::string again = (dir.path() / "again.csv").string();
    // The LandXML export is read back with no format flag, so its format is detected.
    ASSERT_EQ(Cli({"--quiet", "--export", "comma:" + again, "--export-decimals", "2", xml}).status,
              0);
    EXPECT_EQ(test::ReadBytes(again).find("101,512340.22,1803222.51,842.12,IRON PIN FOUND,IPF\r\n"),
              0u);

    // An export into a folder that does not exist is a failure, status 1.
    const CliRun bad =
        Cli({"--quiet", "--export", "comma:" + (dir.path() / "no" / "x.csv").string(),
             kExamples + "/north-ridge-day1.csv"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Unable To Write The Export File"), std::string::npos);

    // The exports are made while the report file is written, but told after it, in their order;
    // an export whose folder is there is still written.
    const std::string kept = (dir.path() / "kept.csv").string();
    // Two outputs fail and one export succeeds.
    const CliRun both =
        Cli({"--quiet", "--report-file", (dir.path() / "no" / "r.txt").string(), "--export",
             "comma:" + (dir.path() / "no" / "x.csv").string(), "--export", "comma:" + kept,
             "--export-decimals", "2", kExamples + "/north-ridge-day1.csv"});
    EXPECT_EQ(both.status, 1);
    const size_t reportTold = both.err.find("Unable To Write The Report File");
    const size_t exportTold = both.err.find("Unable To Write The Export File");
    ASSERT_NE(reportTold, std::string::npos) << both.err;
    // The report's failure is told before the export's.
    EXPECT_LT(reportTold, exportTold) << both.err;
    // The surviving export equals the earlier one made from the same input with the same decimals.
    EXPECT_EQ(test::ReadBytes(kept), means);
}

// Settings written by a run are keys with two leading blanks and CR LF ends; ReadSettings reads
// them back into a session.
TEST(Cli, WriteSettingsRoundTrip) {
    test::TempDir dir;
    const std::string path = (dir.path() / "Tandrel.ini").string();
    const CliRun run = Cli({"--quiet", "--write-settings", path, "--units", "metric", "--limits",
                            "0.2,0.05", "--decimals", "4,2", "--report-format", "brief", "--sp",
                            "  77  ", kFixtures + "two-crews.csv", "--convert", "never"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = test::ReadBytes(path);
    // The --sp value was trimmed from "  77  " to 77 before it was saved.
    EXPECT_NE(text.find("  SPNumber=77\r\n"), std::string::npos);
    EXPECT_NE(text.find("  DefUnits=METRIC\r\n"), std::string::npos);
    EXPECT_NE(text.find("  IncLimit=YES\r\n  HorLimit=0.2\r\n  VerLimit=0.05\r\n"),
              std::string::npos);

    Session back = test::DefaultSession();
    ASSERT_TRUE(ReadSettings(back, path));
    EXPECT_FALSE(back.Options.EnglishUnits);
    EXPECT_EQ(back.Options.HDecimal, 4);
    EXPECT_EQ(back.Options.VDecimal, 2);
    EXPECT_FALSE(back.Options.Detailed);
    EXPECT_EQ(back.Options.HorLimit, 0.2);
    EXPECT_EQ(back.HeaderInfo.SPNumber, "77");

    // Writing settings onto a folder fails with status 1 and a message.
    const CliRun unwritable = Cli({"--quiet", "--write-settings", dir.path().string(),
                                   kFixtures + "two-crews.csv", "--convert", "never"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("Unable To Write The Settings File"), std::string::npos);
}

// photo-brief brings in its own limits even after --no-limits. An input whose only record is all
// zeros gives the "No valid point" warning and exit 1.
TEST(Cli, PhotoFormatForcesLimitsAndNothingStoredIsTold) {
    test::TempDir dir;
    const CliRun run = Cli({"--report-format", "photo-brief", "--no-limits", "--convert", "never",
                            kFixtures + "two-crews.csv", dir.Write("empty.csv", "1,0,0,0\n")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("(Photo Control Maximum Errors:"), std::string::npos);
    EXPECT_NE(run.err.find("No valid point"), std::string::npos);
}

// --check turns the limits verdict into status 3 on failure and 0 on a pass; a real failure gives
// 1, which ranks above the verdict.
TEST(Cli, CheckGivesAVerdictInTheExitStatus) {
    const std::string file = kFixtures + "two-crews.csv";
    const std::vector<std::string> common = {"--quiet", "--convert", "never", "--check"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = common;
        args.insert(args.end(), more.begin(), more.end());
        return Cli(args);
    };
    // Point 21 closes 0.25 horizontally.
    EXPECT_EQ(with({"--limits", "0.15,0.1", file}).status, 3);
    EXPECT_EQ(with({"--limits", "0.3,0.1", file}).status, 0);
    // The photo format's own limits also fail point 21.
    EXPECT_EQ(with({"--report-format", "photo-brief", file}).status, 3);
    // Leaving out the stray shot of point 21 passes the check.
    EXPECT_EQ(with({"--limits", "0.15,0.1", "--exclude", file + ":5", file}).status, 0);
    // A failure says more than the verdict.
    EXPECT_EQ(with({"--limits", "0.15,0.1", file, kFixtures + "missing.csv"}).status, 1);
    // The help documents status 3.
    EXPECT_NE(Cli({"--help"}).out.find("3 with --check"), std::string::npos);
}

// Shots excluded by line number leave the computation. Exclusions that name no shot, such as a
// line past the end or a file not loaded, are warnings and do not change the status.
TEST(Cli, ExcludedShotsLeaveTheComputationAndShowInTheReport) {
    const std::string file = kFixtures + "two-crews.csv";
    const CliRun run =
        Cli({"--date", "2026-12-16", "--limits", "0.15,0.1", "--point-stats", "--convert", "never",
             "--exclude", file + ":5", "--exclude", file + ":6", "--exclude=" + file + ":9",
             "--exclude", file + ":40", "--exclude", "elsewhere.csv:2", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("       Shots Excluded From The Computation"), std::string::npos);
    // The report the engine test keeps as a golden file, less the reasons typed there.
    std::string expected =
        test::ReadBytes(std::string(TANDREL_TEST_DATA) + "/golden/detailed-excluded-shots.txt");
    // Removes 82 bytes from each reason line's leading CR LF on. This assumes every reason line in
    // the golden file has exactly that length.
    for (size_t at; (at = expected.find("\r\n                  Reason: ")) != std::string::npos;)
        expected.erase(at, 82);
    EXPECT_EQ(run.out, expected);
    // Standard error is exactly the input's summary line and the two warnings, with nothing else.
    EXPECT_EQ(run.err,
              file +
                  ": plain comma-delimited (P,E,N,Z,D): 8 records read, 8 shots stored, 0 lines "
                  "skipped as titles or comments, 0 "
                  "records without usable coordinates\n"
                  "Tandrel Warning: no field shot was read from line 40 of " +
                  file +
                  "; nothing left out there\n"
                  "Tandrel Warning: no field shot was read from line 2 of elsewhere.csv; nothing "
                  "left out there\n");
}

// The results file has one header line. Excluded shots still appear in their point's row.
TEST(Cli, ResultsFileIsWrittenOrItsFailureTold) {
    test::TempDir dir;
    const std::string file = kFixtures + "two-crews.csv";
    const std::string csv = (dir.path() / "results.csv").string();
    CliRun run = Cli({"--quiet", "--convert", "never", "--limits", "0.15,0.1", "--results-csv", csv,
                      "--exclude", file + ":9", file});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = test::ReadBytes(csv);
    EXPECT_EQ(text.rfind("point,description,shots,", 0), 0u);
    // Nine line feeds, counting the header row.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
    EXPECT_NE(text.find("," + file + ",9,2300.0,1300.0,802.04,-0.02,-0.015,0.03,0.025,yes,no,\r\n"),
              std::string::npos)
        << text;

    // A results file in a missing folder is a failure, told by name.
    run = Cli({"--quiet", "--convert", "never", "--results-csv",
               (dir.path() / "no-such-folder" / "r.csv").string(), file});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Unable To Write The Results File:"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tandrel

namespace tandrel {
namespace {

// A leap day in an ordinary leap year and in a century leap year, the last day of a year, and the
// first day of year one are all accepted. Each shows in month/day/year form.
TEST(Cli, RealCalendarDatesAreTaken) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2024-02-29", "02/29/2024"},
        {"2000-02-29", "02/29/2000"},
        {"2026-12-31", "12/31/2026"},
        {"0001-01-01", "01/01/0001"},
    };
    for (const auto& [date, shown] : cases) {
        const CliRun run = Cli({"--date", date, "--convert", "never", kFixtures + "two-crews.csv"});
        EXPECT_EQ(run.status, 0) << date << run.err;
        EXPECT_NE(run.out.find(shown), std::string::npos) << date;
    }
}

TEST(Cli, ExportDecimalsZeroToNine) {
    test::TempDir dir;
    // Both ends of the range, and a leading zero; 10, -1 and 2.5 are usage errors.
    for (const std::string decimals : {"0", "9", "09"}) {
        const std::string path = (dir.path() / ("m" + decimals + ".csv")).string();
        const CliRun run = Cli({"--quiet", "--export", "comma:" + path, "--export-decimals",
                                decimals, kExamples + "/north-ridge-day1.csv"});
        EXPECT_EQ(run.status, 0) << decimals << run.err;
    }
}

// Read, then written again without touching the limits: the keys are what the limit boxes hold
// (free format), as the desktop program writes them, never the report decimals.
TEST(Cli, SavedLimitsAreTheBoxesFreeFormat) {
    test::TempDir dir;
    const std::string settings =
        dir.Write("in.ini", "  IncLimit=YES\r\n  HorLimit=0.15\r\n  VerLimit=0.12345678\r\n");
    const std::string path = (dir.path() / "out.ini").string();
    const CliRun run = Cli({"--quiet", "--settings", settings, "--write-settings", path,
                            "--convert", "never", kFixtures + "two-crews.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Written in six significant digits, so 0.12345678 becomes 0.123457 and 0.15 stays 0.15.
    EXPECT_NE(
        test::ReadBytes(path).find("  IncLimit=YES\r\n  HorLimit=0.15\r\n  VerLimit=0.123457\r\n"),
        std::string::npos)
        << test::ReadBytes(path);
}

// Settings are applied as the desktop program applies them at start-up: a photo format turns the
// limits check on, and it stays on when a flag then chooses a standard format.
TEST(Cli, PhotoSettingsKeepTheLimitsCheckUnderAStandardFormat) {
    test::TempDir dir;
    // PhotoRpt turns the limits check on even though IncLimit says NO; a standard format chosen
    // after it keeps the check.
    const std::string settings = dir.Write("in.ini", "  PhotoRpt=YES\r\n  IncLimit=NO\r\n");
    // Both standard formats must show the user limits and the line of means over them.
    for (const std::string format : {"detailed", "brief"}) {
        const CliRun run = Cli({"--settings", settings, "--report-format", format, "--convert",
                                "never", kFixtures + "two-crews.csv"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("(User-Defined Maximum Errors:"), std::string::npos) << format;
        EXPECT_NE(run.out.find("* Mean Point Errors Over User Max:"), std::string::npos) << format;
    }
    // The same when the photo format came from a flag before, whatever follows it.
    const CliRun flags = Cli({"--report-format", "photo-brief", "--no-limits", "--report-format",
                              "detailed", "--convert", "never", kFixtures + "two-crews.csv"});
    EXPECT_NE(flags.out.find("(User-Defined Maximum Errors:"), std::string::npos);
}

// Messages end in a bare line feed, unlike the report's CR LF.
TEST(Cli, MessagesEndInLineFeedOnly) {
    test::TempDir dir;
    const std::string empty = dir.Write("empty.csv", "1,0,0,0\n");
    const CliRun run = Cli({"--quiet", (dir.path() / "nope.csv").string(), empty,
                            dir.Write("low.csv", "1,500,600,9\n"), "--export",
                            "brevane80:" + (dir.path() / "no" / "x").string()});
    EXPECT_EQ(run.status, 1);
    // The file name follows the message on a line of its own.
    EXPECT_NE(run.err.find("Tandrel Error: Unable To Open Specified File:\n"), std::string::npos)
        << run.err;
    EXPECT_NE(
        run.err.find("Tandrel Warning: No valid point (no usable coordinates) in\n" + empty + "\n"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Possible Units Problem"), std::string::npos);
    // No carriage return anywhere on standard error.
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
}

// A line break in a header text is one blank, in the report and in the saved settings.
TEST(Cli, HeaderLineBreaksBecomeOneBlank) {
    // Each line feed or CR LF inside a header text becomes one blank, and a trailing one is
    // dropped. So "North\r\nRidge\nLot 4\n" becomes "North Ridge Lot 4", and "NAD83\r" becomes
    // NAD83.
    test::TempDir dir;
    const std::string path = (dir.path() / "out.ini").string();
    const CliRun run =
        Cli({"--desc", "North\r\nRidge\nLot 4\n", "--hor-datum", "NAD83\r", "--write-settings",
             path, "--convert", "never", kFixtures + "two-crews.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(test::Pad("       Desc:North Ridge Lot 4") + "\r\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Horizontal Datum:NAD83 "), std::string::npos);
    const std::string text = test::ReadBytes(path);
    EXPECT_NE(text.find("  HorDatum=NAD83\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Comments=North Ridge Lot 4\r\n"), std::string::npos) << text;
}

// Each header flag takes up to 255 characters after trimming; 256 is a usage error that quotes the
// count given.
TEST(Cli, HeaderTextsHoldAtMost255Characters) {
    const std::string file = kFixtures + "two-crews.csv";
    for (const char* flag :
         {"--th", "--sp", "--desc", "--hor-datum", "--ver-datum", "--projection"}) {
        const CliRun tooLong = Cli({flag, std::string(256, 'x'), "--quiet", file});
        EXPECT_EQ(tooLong.status, 2) << flag;
        EXPECT_NE(tooLong.err.find(std::string(flag) + " takes at most 255 characters (256 given)"),
                  std::string::npos)
            << tooLong.err;
        // Counted after trimming.
        const CliRun fits =
            Cli({flag, "  " + std::string(255, 'x') + "  ", "--quiet", "--convert", "never", file});
        EXPECT_EQ(fits.status, 0) << flag << fits.err;
    }
}

// A settings path that is a folder stops the run before any report or report file. A settings file
// that does not exist is only a note, and defaults are used.
TEST(Cli, UnreadableSettingsFileStopsTheRun) {
    test::TempDir dir;
    const std::string report = (dir.path() / "r.txt").string();
    const CliRun run = Cli(
        {"--settings", dir.path().string(), "--report-file", report, kFixtures + "two-crews.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Tandrel Error: Unable To Read The Settings File:\n" +
                           dir.path().string() + "\nit is a folder, not a file\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(report));

    const CliRun missing = Cli({"--settings", (dir.path() / "none.ini").string(), "--quiet",
                                "--convert", "never", kFixtures + "two-crews.csv"});
    EXPECT_EQ(missing.status, 0) << missing.err;
    EXPECT_NE(missing.err.find("not found; defaults used"), std::string::npos);
}

// A stream whose every write fails, as standard output on a full disk does.
class FullDisk : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Cli, StandardOutputThatFailsIsAnError) {
    FullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    // A failed write to standard output gives exit 1 and an error, not a silent success.
    EXPECT_EQ(cli::RunCli({"--convert", "never", kFixtures + "two-crews.csv"}, out, err), 1);
    EXPECT_NE(err.str().find("Tandrel Error: Unable To Write To Standard Output"),
              std::string::npos)
        << err.str();
}

// Runs the program itself with standard output going to `output`; returns its exit status.
struct Spawned {
    pid_t pid;
};
// `outputFd`, when given, is the descriptor standard output gets in place of `output`.
Spawned Spawn(const std::vector<std::string>& args, const std::string& output,
              const std::string& errors = "/dev/null", int outputFd = -1) {
    // argv points into these strings, so they must live until posix_spawn returns, which they do
    // as locals here.
    std::vector<std::string> all = {TANDREL_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 onto descriptor 1 gives the child a descriptor opened by the test. Otherwise the child
    // opens `output` itself, truncated.
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    // The child inherits the test's environment.
    EXPECT_EQ(posix_spawn(&pid, TANDREL_CLI, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return {pid};
}

int Wait(Spawned spawned) {
    int status = 0;
    EXPECT_EQ(waitpid(spawned.pid, &status, 0), spawned.pid);
    // A child killed by a signal reports 128 plus the signal, as shells do, so no kill can pass
    // for status 0, 1 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every write to /dev/full fails with "No space left on device"; the program must report that and
// exit 1, even for --help.
TEST(Cli, ProgramWritingToAFullDiskExitsOne) {
    test::TempDir dir;
    const std::string errors = (dir.path() / "err.txt").string();
    EXPECT_EQ(Wait(Spawn({"--convert", "never", kFixtures + "two-crews.csv"}, "/dev/full", errors)),
              1);
    EXPECT_NE(test::ReadBytes(errors).find(
                  "Tandrel Error: Unable To Write To Standard Output:\nNo space left on device"),
              std::string::npos)
        << test::ReadBytes(errors);
    EXPECT_EQ(Wait(Spawn({"--help"}, "/dev/full")), 1);
}

// Six processes append to one report file at once and write one export. Each report must land
// whole, and the export must be one run's whole file.
TEST(Cli, RunsAtOnceAddWholeReportsToOneFileAndExportWholeFiles) {
    test::TempDir dir;
    const std::string report = (dir.path() / "shared.txt").string();
    const std::string exported = (dir.path() / "means.csv").string();
    constexpr int kRuns = 6;
    // Odd runs read the day-1 file and even runs the day-2 file; the T.H. number makes each report
    // unique.
    auto args = [&](int run) {
        // Different files give different exports; the T.H. number tells the reports apart.
        return std::vector<std::string>{
            "--date",
            "2026-12-16",
            "--convert",
            "never",
            "--th",
            "RUN " + std::to_string(run),
            kExamples + (run % 2 ? "/north-ridge-day1.csv" : "/north-ridge-day2.gpk")};
    };
    std::vector<Spawned> runs;
    for (int run = 0; run < kRuns; ++run) {
        auto a = args(run);
        a.insert(a.begin(), {"--quiet", "--report-file", report, "--export", "comma:" + exported});
        runs.push_back(Spawn(a, "/dev/null"));
    }
    for (const Spawned& run : runs) EXPECT_EQ(Wait(run), 0);

    const std::string all = test::ReadBytes(report);
    // Two bytes for the leading CR LF, plus three form-feed CR LF bytes between each pair of
    // reports, plus each report and its two trailing bytes. With six runs, that is 2 + 15 + the
    // sum of (size + 2).
    size_t expectedSize = 2 + 3 * (kRuns - 1);
    for (int run = 0; run < kRuns; ++run) {
        const std::string text = Cli(args(run)).out;
        ASSERT_FALSE(text.empty());
        expectedSize += text.size() + 2;
        const size_t at = all.find(text + "\r\n");
        ASSERT_NE(at, std::string::npos) << run;
        // Each report starts either at byte 2, right after the opening CR LF, or just after a form
        // feed and CR LF.
        EXPECT_TRUE(at == 2 || all.compare(at - 3, 3, "\f\r\n") == 0) << run;
    }
    // The exact size rules out any duplicated or stray bytes.
    EXPECT_EQ(all.size(), expectedSize);
    EXPECT_EQ(all.substr(0, 2), "\r\n");

    // The export is one run's whole file.
    const std::string means = test::ReadBytes(exported);
    std::vector<std::string> wholeExports;
    // Runs 0 and 1 cover both inputs, since the input alternates by parity.
    for (int run = 0; run < 2; ++run) {
        const std::string one = (dir.path() / ("one" + std::to_string(run) + ".csv")).string();
        auto a = args(run);
        a.insert(a.begin(), {"--quiet", "--export", "comma:" + one});
        ASSERT_EQ(Cli(a).status, 0);
        wholeExports.push_back(test::ReadBytes(one));
    }
    // Whichever run wrote last, the export is one input's complete export, not a mixture.
    EXPECT_TRUE(means == wholeExports[0] || means == wholeExports[1]);
}

// An endless input read under an address-space limit must end in a Tandrel error naming the input.
// The run must not abort with an uncaught exception, and no report file may be written.
TEST(Cli, InputLargerThanMemoryIsAClearError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    test::TempDir dir;
    const std::string errors = (dir.path() / "err.txt").string();
    const std::string report = (dir.path() / "r.txt").string();
    // An input without end, read under a memory limit far below the machine's.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // 256 MB of address space, set only in the child.
        const rlimit limit{256 << 20, 256 << 20};
        setrlimit(RLIMIT_AS, &limit);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        const std::string cli = TANDREL_CLI;
        execl(cli.c_str(), cli.c_str(), "--report-file", report.c_str(), "/dev/zero",
              static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit leaves without running the test framework's exit code
        // in the child.
        _exit(127);
    }
    EXPECT_EQ(Wait({pid}), 1);
    const std::string said = test::ReadBytes(errors);
    EXPECT_NE(said.find("Tandrel Error"), std::string::npos) << said;
    EXPECT_NE(said.find("/dev/zero"), std::string::npos) << said;
    // "terminate" would come from an uncaught exception aborting the program.
    EXPECT_EQ(said.find("terminate"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(report));
#endif
}

// One layout applies to every input, and the delimited export writes means in that same layout.
TEST(Cli, PointFileLayoutSummaryAndDelimitedExport) {
    const std::string layouts = std::string(TANDREL_TEST_DATA) + "/layouts/";
    test::TempDir dir;
    const std::string exported = (dir.path() / "means.txt").string();
    const CliRun run = Cli({"--date", "2026-12-16", "--columns", "pnezd", "--delimiter",
                            "semicolon", "--decimal", "comma", "--export", "delimited:" + exported,
                            layouts + "semicolon-decimal-comma.txt", layouts + "pnezd-header.csv"});
    // The second file is not semicolon-delimited: every line is a title there, nothing is stored.
    EXPECT_EQ(run.status, 1) << run.err;
    // The summary names the layout and counts records, stored shots and skipped lines, including
    // the first skipped line.
    EXPECT_NE(run.err.find(layouts + "semicolon-decimal-comma.txt: layout PNEZD, semicolon, "
                                     "decimal comma: 6 records read, 6 shots stored, "
                                     "1 line skipped as titles or comments (first: line 1), 0 "
                                     "records without usable coordinates\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(layouts + "pnezd-header.csv: layout PNEZD, semicolon, decimal "
                                     "comma: 0 records read, 0 shots stored, 9 lines "
                                     "skipped as titles or comments (first: line 1)"),
              std::string::npos)
        << run.err;
    // The delimited export uses semicolons, decimal commas and CR LF ends.
    EXPECT_EQ(test::ReadBytes(exported),
              "101;5000,01;2000,02;800,02;IRON PIN\r\n102;5100,53;2100,23;801,2;HUB\r\n"
              "103;5200,0;2200,0;802,0;NAIL\r\n");

    // A header row the automatic layout recognises leaves nothing to say under --quiet.
    const CliRun quiet = Cli({"--quiet", "--columns", "auto", layouts + "tab-header.txt"});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");

    // Degrees in columns nobody named northing and easting: refused, with both ways out.
    const CliRun geographic = Cli({"--columns", "auto", layouts + "geographic.csv"});
    EXPECT_EQ(geographic.status, 1);
    EXPECT_EQ(geographic.out, "");
    for (const char* told :
         {"Tandrel Error: ", "look like longitude and latitude", "name the grid with --crs CODE",
          "choose their columns with --columns"})
        EXPECT_NE(geographic.err.find(told), std::string::npos) << geographic.err;
    // Named so by the user: read, with a warning; the status is unchanged.
    const CliRun asGrid = Cli({"--columns", "PNEZD", layouts + "geographic.csv"});
    EXPECT_EQ(asGrid.status, 0) << asGrid.err;
    EXPECT_NE(asGrid.err.find("Tandrel Warning: " + layouts +
                              "geographic.csv: the coordinates look like longitude and latitude"),
              std::string::npos)
        << asGrid.err;
}

// Each flag answers its own question, whatever the question's text says.
TEST(Cli, AnswersGoByQuestion) {
    // Answers are chosen by the Question value, and the title text is ignored.
    cli::CliOptions options;
    options.unitsAnswer = Answer::Cancel;
    options.slashComments = true;
    std::ostringstream err;
    cli::CliPrompts prompts(options, err);
    EXPECT_EQ(prompts.Ask(Question::UnitsMismatch, "File Format"), Answer::Cancel);
    EXPECT_EQ(prompts.Ask(Question::SlashComments, "Possible Units Problem"), Answer::Yes);
    EXPECT_EQ(prompts.Ask(Question::ExportOptionsHidden, ""), Answer::No);
    // A question with no flag is told with its text and answered No by default.
    EXPECT_NE(err.str().find("The EXPORT options are not visible: \n-> No (default)\n"),
              std::string::npos);

    // The answers follow changes made to `options` after the prompts were built.
    options.unitsAnswer.reset();
    options.slashComments = false;
    EXPECT_EQ(prompts.Ask(Question::UnitsMismatch, ""), Answer::No);
    EXPECT_EQ(prompts.Ask(Question::SlashComments, ""), Answer::No);
}

}  // namespace
}  // namespace tandrel

namespace tandrel {
namespace {

namespace fs = std::filesystem;

// Every file in the folder with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    // Regular files only, keyed by path; a link is skipped so its target is not read twice.
    // Comparing two snapshots catches any new or changed file.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink())
            files[entry.path().string()] = test::ReadBytes(entry.path());
    return files;
}

// Two outputs, or an output and an input, naming one file are refused with status 2 before
// anything is written. Devices are the exception.
TEST(Cli, AnOutputOverAnotherFileIsRefusedWithNothingWritten) {
    test::TempDir dir;
    const fs::path d = dir.path();
    const std::string job = dir.Write("job.txt", "\r\nEARLIER REPORT\r\n");
    const std::string in = dir.Write("in.csv", test::ReadBytes(kFixtures + "two-crews.csv"));
    const std::string ctl = dir.Write("ctl.csv", test::ReadBytes(kFixtures + "control.csv"));
    const std::string ini = dir.Write("Tandrel.ini", "  DefUnits=METRIC\r\n");
    const std::string link = (d / "link.csv").string();
    fs::create_symlink(in, link);
    const std::string fresh = (d / "means.csv").string();
    const std::string report = "the report file (--report-file)";
    const std::string exported = "the export (--export)";
    const std::string results = "the results file (--results-csv)";
    const std::string saved = "the settings written (--write-settings)";
    const std::string field = "the field file";

    struct Case {
        std::vector<std::string> args;
        std::string first, second, path;
    };
    // The same file is reached through a link, through a "." spelling of a file not yet made, as
    // settings both read and written, and as a control file under control mode.
    const std::vector<Case> cases = {
        {{"--report-file", job, "--export", "comma:" + job, in}, report, exported, job},
        {{"--report-file", job, "--results-csv", job, in}, report, results, job},
        {{"--report-file", job, "--write-settings", job, in}, report, saved, job},
        {{"--results-csv", in, in}, results, field, in},
        {{"--export", "comma:" + in, in}, exported, field, in},
        {{"--report-file", in, in}, report, field, in},
        {{"--write-settings", in, in}, saved, field, in},
        {{"--results-csv", link, in}, results, field, link},  // through a link
        {{"--export", "comma:" + fresh, "--export",
          "geopak-semicolon:" + (d / "." / "means.csv").string(), in},
         exported,
         exported,
         fresh},  // a file not made yet, spelt two ways
        {{"--settings", ini, "--write-settings", ini, in},
         saved,
         "the settings read (--settings)",
         ini},
        {{"--mode", "control", "--report-file", ctl, in, "-c", ctl},
         report,
         "the control file (-c)",
         ctl},
    };
    // Every refused case must leave the folder byte for byte as it was, including the earlier
    // report in job.txt.
    const auto before = FolderBytes(d);
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args);
        // The first argument identifies the failing case.
        EXPECT_EQ(run.status, 2) << c.args[1];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("tandrel-cli: " + c.first + " and " + c.second +
                               " are the same file: " + c.path),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("usage: tandrel-cli"), std::string::npos);
        EXPECT_EQ(FolderBytes(d), before) << c.args[1];
    }

    // Devices hold nothing to lose: several outputs may go there.
    EXPECT_EQ(Cli({"--quiet", "--convert", "never", "--export", "comma:/dev/null", "--results-csv",
                   "/dev/null", "--report-file", "/dev/null", in})
                  .status,
              0);
}

// The report sent to standard output must not land on an input ("tandrel-cli in.csv >> in.csv");
// elsewhere it goes on as ever.
TEST(Cli, StandardOutputOnAnInputIsAUsageError) {
    // Standard output opened for appending onto the input is seen as that input. The run is
    // refused with status 2, and the input is left untouched.
    test::TempDir dir;
    const std::string field = test::ReadBytes(kFixtures + "two-crews.csv");
    const std::string in = dir.Write("in.csv", field);
    const std::string report = (dir.path() / "report.txt").string();
    const std::string errors = (dir.path() / "err.txt").string();
    // O_APPEND mirrors a shell's ">>" redirection.
    const int fd = open(in.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    // An empty `output` is not used, because the descriptor is given.
    const int status = Wait(Spawn({"--convert", "never", in}, "", errors, fd));
    close(fd);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(test::ReadBytes(in), field);
    EXPECT_NE(test::ReadBytes(errors).find(
                  "tandrel-cli: standard output and the field file are the same file: " + in),
              std::string::npos)
        << test::ReadBytes(errors);

    // The same run with standard output going to an ordinary file succeeds.
    EXPECT_EQ(Wait(Spawn({"--convert", "never", in}, report, errors)), 0);
    EXPECT_NE(test::ReadBytes(report).find("Tandrel"), std::string::npos);
}

// One file under two spellings is loaded once, and the second is told.
TEST(Cli, AFileGivenTwiceIsLoadedOnceAndTold) {
    // in.csv and dir/./in.csv are one file. It is loaded once, so the report equals a single
    // load's report, and the warning names both spellings.
    test::TempDir dir;
    const std::string in = dir.Write("in.csv", test::ReadBytes(kFixtures + "two-crews.csv"));
    const std::string again = (dir.path() / "." / "in.csv").string();
    const CliRun twice = Cli({"--convert", "never", in, again});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(twice.out, Cli({"--convert", "never", in}).out);
    EXPECT_NE(twice.err.find("Tandrel Warning: " + again + ": the same file as " + in +
                             ", already loaded, so not loaded again\n"),
              std::string::npos)
        << twice.err;
}

// Under a file-size limit (ulimit -f) the writes past it fail like a full disk: the report file
// is taken back to what it held, no temporary is left beside the export, and the run exits 1.
TEST(Cli, AFileSizeLimitIsAFailedWriteNotAKill) {
    // A file-size limit makes writes past it fail.
    test::TempDir dir;
    const fs::path work = dir.path() / "work";
    fs::create_directory(work);
    const std::string report = (work / "report.txt").string();
    std::ofstream(report, std::ios::binary) << "\r\nEARLIER REPORT\r\n";
    const std::string in = (work / "in.csv").string();
    {
        // Sixty points with two shots each that differ slightly in easting, enough for a report
        // and an export larger than the limit allows.
        std::ofstream points(in, std::ios::binary);
        for (int point = 1; point <= 60; ++point)
            points << point << ",5000." << point << ",6000,900,PIN\r\n"
                   << point << ",5000." << point << "1,6000,900,PIN\r\n";
    }
    const std::string exported = (work / "means.csv").string();
    const std::string errors = (dir.path() / "err.txt").string();
    const auto before = FolderBytes(work);
    const std::vector<std::vector<std::string>> runs = {
        {"--report-file", report, in},
        {"--export", "comma:" + exported, in},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0]);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Room for the earlier report and the input, not for a whole new report or export.
            const rlimit limit{400, 400};
            // By default, a write past RLIMIT_FSIZE raises SIGXFSZ, which kills the process. Wait
            // would then give 128 plus the signal, so exit 1 shows the limit was met as a failed
            // write.
            setrlimit(RLIMIT_FSIZE, &limit);
            const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            const int out = open("/dev/null", O_WRONLY);
            dup2(out, 1);
            std::vector<std::string> all = {TANDREL_CLI, "--quiet", "--convert", "never"};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(TANDREL_CLI, argv.data());
            _exit(127);
        }
        EXPECT_EQ(Wait({pid}), 1) << test::ReadBytes(errors);
        EXPECT_NE(test::ReadBytes(errors).find("Tandrel Error"), std::string::npos)
            << test::ReadBytes(errors);
        // Unchanged means the report file was put back and no temporary or partial export was
        // left.
        EXPECT_EQ(FolderBytes(work), before);
    }
}

// A reader of standard output that stops early (| head -c 100) ends neither the run nor the
// files it was asked to write.
TEST(Cli, AClosedPipeLeavesTheExportAndResultsComplete) {
    // The reader closes the pipe after 100 bytes. The report then fails on standard output with
    // exit 1, but the export and results file are written in full.
    test::TempDir dir;
    // Enough points that the report fills the pipe long before it is written out.
    std::string big;
    // 6000 shots make a report far larger than a pipe holds.
    for (int point = 1; point <= 3000; ++point)
        for (int shot = 0; shot < 2; ++shot)
            big += std::to_string(point) + "," + std::to_string(1000 + point) + "." +
                   std::to_string(shot) + ",2000.00,800.0" + std::to_string(shot) + ",PIN\r\n";
    const std::string in = dir.Write("big.csv", big);
    auto args = [&](const std::string& tag) {
        return std::vector<std::string>{"--convert",
                                        "never",
                                        "--date",
                                        "2026-12-16",
                                        "--export",
                                        "comma:" + (dir.path() / (tag + ".csv")).string(),
                                        "--results-csv",
                                        (dir.path() / (tag + "-results.csv")).string(),
                                        in};
    };
    // A reference run without the pipe gives the expected export and results.
    auto quiet = args("whole");
    quiet.insert(quiet.begin(), "--quiet");
    ASSERT_EQ(Cli(quiet).status, 0);

    int ends[2];
    // Neither end may stay open in the program: it would be a reader of its own output.
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const std::string errors = (dir.path() / "err.txt").string();
    // Spawn's dup2 onto descriptor 1 clears close-on-exec on the copy, so the child still writes
    // to the pipe.
    const Spawned run = Spawn(args("piped"), "", errors, ends[1]);
    // The test's copy of the write end is closed, so the child holds the only one.
    close(ends[1]);
    char first[100];
    size_t got = 0;
    // Reads until 100 bytes arrive, or until end of file or an error.
    while (got < sizeof first) {
        const ssize_t n = read(ends[0], first + got, sizeof first - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // Closing the only reader makes the child's next writes to standard output fail.
    close(ends[0]);
    EXPECT_EQ(got, sizeof first);
    // Exit 1, not 128 plus a signal: a broken pipe is a failed write, not a kill.
    EXPECT_EQ(Wait(run), 1);
    EXPECT_NE(test::ReadBytes(errors).find("Tandrel Error: Unable To Write To Standard Output"),
              std::string::npos)
        << test::ReadBytes(errors);
    EXPECT_EQ(test::ReadBytes(dir.path() / "piped.csv"), test::ReadBytes(dir.path() / "whole.csv"));
    EXPECT_EQ(test::ReadBytes(dir.path() / "piped-results.csv"),
              test::ReadBytes(dir.path() / "whole-results.csv"));
}

// The cells of a CSV text, row by row, quotes undone.
std::vector<std::vector<std::string>> CsvCells(const std::string& text) {
    // Starts with one row holding one empty cell. Inside quotes, a doubled quote gives one quote;
    // outside them, a comma starts a cell and CR LF starts a row. For example, a,"b""c"<CR LF>
    // gives the row [a, b"c].
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& cell = rows.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            cell += c;
        }
    }
    // A trailing CR LF leaves an empty last row, which is dropped.
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

// Point names and descriptions that begin like spreadsheet formulas must be written with an
// apostrophe in front, while numbers stay bare.
TEST(Cli, NoTextCellOfTheResultsFileRunsInASpreadsheet) {
    test::TempDir dir;
    const std::string in =
        dir.Write("hostile.csv",
                  "=1+2,1012.34,2000.00,800.01,=HYPERLINK(\"http://x.example/\")\r\n"
                  "=1+2,1012.35,2000.01,800.02,@SUM(A1)\r\n"
                  "+cmd|' /C calc'!A0,1000.00,2000.00,800.00,\t=cmd\r\n"
                  "+cmd|' /C calc'!A0,1000.01,2000.00,800.00,-2+3\r\n"
                  "@7,1000.00,2000.00,5.5,+PIN\r\n"
                  "@7,1000.02,2000.00,5.5,PIN\r\n"
                  "-8,1000.00,2000.00,5.5,-PIN\r\n");
    const std::string csv = (dir.path() / "results.csv").string();
    const CliRun run = Cli({"--quiet", "--convert", "never", "--results-csv", csv, in});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = test::ReadBytes(csv);
    const auto rows = CsvCells(text);
    // Eight rows, counting the header.
    ASSERT_EQ(rows.size(), 8u) << text;
    for (const auto& row : rows) {
        for (const std::string& cell : row) {
            if (cell.empty()) continue;
            char* end = nullptr;
            // A cell that strtod reads to its end is a number, so it may start with a minus sign.
            std::strtod(cell.c_str(), &end);
            if (*end == '\0') continue;  // a number stays a number, a negative one too
            // No text cell may begin with a character that starts a formula or a tab or carriage
            // return.
            EXPECT_EQ(std::string_view("=+-@\t\r").find(cell[0]), std::string_view::npos)
                << cell << "\n"
                << text;
        }
    }
    // Text is kept whole behind its apostrophe; numbers are written bare.
    EXPECT_NE(text.find("\"'=1+2\",\"'=HYPERLINK(\"\"http://x.example/\"\")\""), std::string::npos)
        << text;
    EXPECT_NE(text.find(",0.0,-0.005,0.0,0.005,"), std::string::npos) << text;  // negative dE
    // A description starting with a tab keeps the tab behind its apostrophe.
    EXPECT_NE(text.find("\"'\t=cmd\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"'@7\",\"'+PIN\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"'-8\",\"'-PIN\""), std::string::npos) << text;
}

TEST(Cli, ControlCharactersFromAFileNeverReachTheTerminal) {
    test::TempDir dir;
    // Escape and bell bytes to be placed in a title line, in prefixes and in descriptions.
    const std::string esc = "\x1B]2;owned\x07\x1B[2J";
    // No header row: the message quotes the first line.
    const std::string titled = dir.Write("titled.txt", esc + "title\r\n1;100;200;10\r\n");
    // Prefixes and descriptions with escapes.
    const std::string prefixed =
        dir.Write("prefixed.csv",
                  "\x1B[2JA1,100,200,10,PIN\x1B[2J\x07X\r\n\x1B[2JA1,100.01,200,10,"
                  "PIN\r\nB\x1B[31m2,300,400,20,HUB\r\nB\x1B[31m2,300,400,20,HUB\r\n");
    CliRun run = Cli({"--columns", "auto", titled});
    // Each control byte is shown on standard error as \x followed by its hex code.
    EXPECT_NE(run.err.find("The First Line Is: \\x1B]2;owned\\x07\\x1B[2Jtitle"), std::string::npos)
        << run.err;
    std::string said = run.err;
    run = Cli({"--convert", "never", prefixed});
    EXPECT_EQ(run.status, 0) << run.err;
    // The prefixes list is escaped the same way.
    EXPECT_NE(run.err.find("prefixes: \\x1B[, B\\x1B["), std::string::npos) << run.err;
    said += run.err;
    // Across both runs, no byte below 0x20 and no DEL reaches standard error, except line feeds.
    for (const char c : said)
        EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 || c == 0x7F) && c != '\n')
            << "byte " << int(c) << " in:\n"
            << said;
    // The report keeps its bytes, except on a terminal.
    EXPECT_NE(run.out.find("PIN\x1B[2J\x07X"), std::string::npos);
    std::ostringstream out, err;
    // The fourth argument makes RunCli treat the output as a terminal. Control bytes then become
    // '?', while the CR LF line ends stay.
    ASSERT_EQ(cli::RunCli({"--convert", "never", prefixed}, out, err, true), 0);
    EXPECT_EQ(out.str().find('\x1B'), std::string::npos);
    EXPECT_NE(out.str().find("PIN?[2J?X"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\r\n"), std::string::npos);
}

// A name cannot start a message line of its own, reorder what is said or fill the terminal.
TEST(Cli, NamesInMessagesShowLineFeedsAndHiddenCharactersAndAreCut) {
    test::TempDir dir;
    const std::string shots = "A1,100,200,10,PIN\r\nA1,100.01,200,10,PIN\r\n";
    // A file name holding a line feed followed by text shaped like an error line.
    const std::string forged = dir.Write("day\nTandrel Error: forged.csv", shots);
    const std::string reversed = dir.Write(
        "crew\xE2\x80\xAE"
        "vsc.csv",
        shots);
    const std::string csi = dir.Write(
        "c1\xC2\x9B"
        "2J.csv",
        shots);
    CliRun run = Cli({forged, reversed, csi});
    EXPECT_EQ(run.status, 0) << run.err;
    // The line feed is shown as \x0A, so no message line begins with the forged text.
    EXPECT_NE(run.err.find("day\\x0ATandrel Error: forged.csv: "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("\nTandrel Error"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("crew\\u202Evsc.csv: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("c1\\u009B2J.csv: "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("\xE2\x80\xAE"), std::string::npos);
    EXPECT_EQ(run.err.find("\xC2\x9B"), std::string::npos);

    // A name of 100,000 characters is quoted by its first few hundred.
    const std::string longName = (dir.path() / std::string(100000, 'n')).string();
    run = Cli({longName});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nnn...\n"), std::string::npos) << run.err.size();
    EXPECT_LT(run.err.size(), 2000u);
}

}  // namespace
}  // namespace tandrel
