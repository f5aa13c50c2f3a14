// Two names for one file, whichever way the user spelt them.
#include "core/output_clash.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;

// The test fills a temporary folder with a file, a copy with the same bytes, a hard link, a file
// symlink, a symlink to a file not yet made and a folder symlink. SameFile must therefore go by
// the file each name reaches, not by spelling or content.
TEST(OutputClash, OneFileUnderEveryName) {
    test::TempDir dir;
    const fs::path d = dir.path();
    const std::string data = dir.Write("data.csv", "1,2,3,4\r\n");
    const std::string other = dir.Write("other.csv", "1,2,3,4\r\n");  // same bytes, own file
    fs::create_directory(d / "sub");
    fs::create_hard_link(data, d / "hard.csv");
    fs::create_symlink(data, d / "soft.csv");
    fs::create_symlink("missing.txt", d / "dangling.txt");  // leads to a file not made yet
    fs::create_directory_symlink(d / "sub", d / "sublink");
    const fs::path here = fs::current_path();
    // The working folder moves into the temporary folder so that the relative names "data.csv" and
    // "./missing.txt" reach its files; the last step of the test moves it back.
    fs::current_path(d);

    struct Case {
        std::string a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {data, data, true},
        {data, "data.csv", true},  // relative to the working folder
        {data, (d / "sub" / ".." / "data.csv").string(), true},
        {data, (d / "hard.csv").string(), true},
        {data, (d / "soft.csv").string(), true},
        {data, other, false},
        {(d / "missing.txt").string(), "./missing.txt", true},
        {(d / "missing.txt").string(), (d / "dangling.txt").string(), true},
        {(d / "sub" / "new.txt").string(), (d / "sublink" / "new.txt").string(), true},
        {(d / "new.txt").string(), (d / "sub" / "new.txt").string(), false},
        {data, (d / "missing.txt").string(), false},
        {"/dev/null", "/dev/null", false},  // a device keeps nothing to lose
        {"", "", false},
    };
    // Each pair is checked in both orders, so SameFile must give the same answer whichever name
    // comes first.
    for (const Case& c : cases) {
        EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameFile(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
    fs::current_path(here);
}

TEST(OutputClash, OutputsAgainstOutputsAndInputs) {
    test::TempDir dir;
    const std::string in = dir.Write("in.csv", "1,2,3,4\r\n");
    const std::string report = (dir.path() / "job.txt").string();
    const std::string means = (dir.path() / "means.csv").string();

    EXPECT_FALSE(FindFileClash({{"report", report}, {"export", means}}, {{"field", in}}));

    // Two outputs on one path give a single clash, with the earlier role as first and the later
    // role as second.
    auto clash = FindFileClash({{"report", report}, {"export", means}, {"results", report}},
                               {{"field", in}});
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->first.role, "report");
    EXPECT_EQ(clash->second.role, "results");

    // Here the report lands on the settings input and the export lands on the field input, yet
    // only one clash comes back.
    clash =
        FindFileClash({{"report", report}, {"export", in}}, {{"settings", report}, {"field", in}});
    ASSERT_TRUE(clash);  // the report over the settings read comes first
    EXPECT_EQ(clash->first.role, "report");
    EXPECT_EQ(clash->second.role, "settings");

    // Inputs may name one file twice: reading destroys nothing.
    EXPECT_FALSE(FindFileClash({{"export", means}}, {{"field", in}, {"control", in}}));
}

}  // namespace
}  // namespace tandrel
