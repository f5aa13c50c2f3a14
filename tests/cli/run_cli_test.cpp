#include "cli/run_cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_prompts.h"
#include "report/computation.h"
#include "settings/settings_file.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

const std::string kExamples = TANDREL_EXAMPLES;
const std::string kFixtures = std::string(TANDREL_TEST_DATA) + "/fixtures/";

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = cli::RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Cli, UsageErrorsExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", "a.csv"},
        {"--mode", "sideways", "a.csv"},
        {"--limits", "0.1", "a.csv"},
        {"--date", "2026-13-01", "a.csv"},
        {"--export", "pdf:x", "a.csv"},
        {"-c", "ctl.csv", "a.csv"},                             // control file in field mode
        {"--mode", "control", "--export", "comma:x", "a.csv"},  // export in control mode
        {"--report-file"},
    };
    for (const auto& args : cases) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.err.find("usage: tandrel-cli"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

TEST(Cli, HelpAndVersion) {
    EXPECT_EQ(Cli({"--version"}).out, "Tandrel 2.4.2\n");
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--answer-units yes|no|cancel"), std::string::npos);
}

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
    EXPECT_NE(run.out.find("Files:F-two-crews.csv+C-control.csv"), std::string::npos);
}

TEST(Cli, QuestionsAreAnsweredAndTold) {
    test::TempDir dir;
    const std::string low = dir.Write("low.csv", "1,50,60,90\n1,50.01,60,90\n");
    CliRun run = Cli({"--quiet", low});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("Possible Units Problem: The units in " + low), std::string::npos);
    EXPECT_NE(run.err.find("-> No (default)"), std::string::npos);

    run = Cli({"--answer-units", "cancel", low});
    EXPECT_EQ(run.status, 1);  // skipped by the answer: nothing left to compute
    EXPECT_EQ(run.out, "");

    const std::string slash =
        dir.Write("slash.txt", "PT1,5000,6000,900/RIM\nPT1,5000,6000,900/X\n");
    run = Cli({"--slash-comments", "yes", "--discard-prefixes", "pt", "--no-file-list", slash});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("File Format: This appears to be"), std::string::npos);
    EXPECT_NE(run.err.find("-> Yes\n"), std::string::npos);
    EXPECT_NE(run.err.find("-> Discard Selected Prefixes: pt"), std::string::npos);
    EXPECT_NE(run.out.find("       1          RIM"), std::string::npos) << run.out;
}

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

    const CliRun none = Cli({(dir.path() / "nope.csv").string()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
}

TEST(Cli, ExportsAndReportFile) {
    test::TempDir dir;
    const std::string report = (dir.path() / "day.txt").string();
    const std::string comma = (dir.path() / "means.csv").string();
    const std::string geopak = (dir.path() / "means.gpk").string();
    const CliRun run = Cli({"--quiet", "--report-file", report, "--export", "comma:" + comma,
                            "--export", "geopak-slash:" + geopak, "--export-decimals", "2",
                            kExamples + "/north-ridge-day1.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(test::ReadBytes(report).substr(0, 2), "\r\n");
    const std::string means = test::ReadBytes(comma);
    EXPECT_EQ(means.rfind("$ North Ridge Subdivision", 0), 0u);
    EXPECT_NE(means.find("\r\n101,512340.22,1803222.51,842.12,IRON PIN FOUND,IPF\r\n"),
              std::string::npos);
    EXPECT_NE(test::ReadBytes(geopak).find("101,512340.22,1803222.51,842.12,IPF/IRON PIN FOUND"),
              std::string::npos);

    const CliRun bad =
        Cli({"--quiet", "--export", "comma:" + (dir.path() / "no" / "x.csv").string(),
             kExamples + "/north-ridge-day1.csv"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Unable To Write The Export File"), std::string::npos);
}

TEST(Cli, WriteSettingsRoundTrip) {
    test::TempDir dir;
    const std::string path = (dir.path() / "Tandrel.ini").string();
    const CliRun run = Cli({"--quiet", "--write-settings", path, "--units", "metric", "--limits",
                            "0.2,0.05", "--decimals", "4,2", "--report-format", "brief", "--sp",
                            "  77  ", kFixtures + "two-crews.csv", "--convert", "never"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = test::ReadBytes(path);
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

    const CliRun unwritable = Cli({"--quiet", "--write-settings", dir.path().string(),
                                   kFixtures + "two-crews.csv", "--convert", "never"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("Unable To Write The Settings File"), std::string::npos);
}

TEST(Cli, PhotoFormatForcesLimitsAndNothingStoredIsTold) {
    test::TempDir dir;
    const CliRun run = Cli({"--report-format", "photo-brief", "--no-limits", "--convert", "never",
                            kFixtures + "two-crews.csv", dir.Write("empty.csv", "1,0,0,0\n")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("(Photo Control Maximum Errors:"), std::string::npos);
    EXPECT_NE(run.err.find("No valid point"), std::string::npos);
}

// Each flag answers its own question, whatever the question's text says.
TEST(Cli, AnswersGoByQuestion) {
    cli::CliOptions options;
    options.unitsAnswer = Answer::Cancel;
    options.slashComments = true;
    std::ostringstream err;
    cli::CliPrompts prompts(options, err);
    EXPECT_EQ(prompts.Ask(Question::UnitsMismatch, "File Format"), Answer::Cancel);
    EXPECT_EQ(prompts.Ask(Question::SlashComments, "Possible Units Problem"), Answer::Yes);
    EXPECT_EQ(prompts.Ask(Question::ExportOptionsHidden, ""), Answer::No);
    EXPECT_NE(err.str().find("The EXPORT options are not visible: \n-> No (default)\n"),
              std::string::npos);

    options.unitsAnswer.reset();
    options.slashComments = false;
    EXPECT_EQ(prompts.Ask(Question::UnitsMismatch, ""), Answer::No);
    EXPECT_EQ(prompts.Ask(Question::SlashComments, ""), Answer::No);
}

}  // namespace
}  // namespace tandrel
