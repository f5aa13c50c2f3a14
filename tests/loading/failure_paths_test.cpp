// What the program promises whatever a file holds or the disk does: no crash, no half-loaded file,
// a clear message, nothing already saved lost.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "export/export_points.h"
#include "loading/file_loading.h"
#include "report/computation.h"
#include "report/report_file.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// Prompts that run an action when a question is asked, in the middle of a load.
class PromptsWithAction : public test::ScriptedPrompts {
  public:
    // Set by a test before loading; when it is empty, Ask behaves exactly like the scripted
    // prompts.
    std::function<void()> onAsk;
    Answer Ask(Question question, const std::string& text) override {
        // The action runs before delegating, so it happens while the load waits on the question,
        // after the bytes were read and before the answer is used.
        if (onAsk) onAsk();
        return test::ScriptedPrompts::Ask(question, text);
    }
};

TEST(FailurePaths, FileRemovedWhileItIsBeingLoaded) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    PromptsWithAction prompts;
    const std::string path = dir.Write("slash.txt", "1,5000,6000,900/A\n1,5000.1,6000,900/B\n");
    prompts.onAsk = [&] { std::filesystem::remove(path); };  // during the "/" question
    // The bytes read once are the file: it loads whole, or not at all.
    EXPECT_EQ(LoadCoordinateFile(session, prompts, {path}).status, LoadStatus::Loaded);
    // Both records are counted although the file is gone when the answer returns.
    EXPECT_EQ(session.Store[1].ShotCount, 2);
}

TEST(FailurePaths, OneHundredMegabyteLine) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    // A 100,000,000-byte line with no comma and no line end, which no format accepts.
    std::string huge(100 * 1000 * 1000, 'x');
    EXPECT_EQ(test::LoadText(session, prompts, dir, "words.txt", huge).status,
              LoadStatus::Unrecognized);
    huge.replace(0, 16, "7,5000,6000,900,");  // one record with a 100 MB description
    EXPECT_EQ(test::LoadText(session, prompts, dir, "long.csv", huge).status, LoadStatus::Loaded);
    // The description keeps all 99,999,984 bytes after the 16-character prefix, so nothing is cut
    // at a field or line limit.
    EXPECT_EQ(test::FieldShot(session, session.Store[1].PointNumber).Description.size(),
              huge.size() - 16);
}

TEST(FailurePaths, ReadOnlyReportFileIsToldAndKept) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    session.ReportText = "R\r\n";
    std::string path = dir.Write("report.txt", "OLD");
    // The owner may only read, so opening for writing fails for an ordinary user.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    if (geteuid() == 0) path = "/proc/version";  // root writes through file permissions
    const std::string before = test::ReadBytes(path);
    session.ReportFileName = path;
    std::string reason;
    EXPECT_FALSE(WriteReportFile(session, reason));
    EXPECT_FALSE(reason.empty());
    // The old bytes are untouched, so the file is not emptied before the write is known to work.
    EXPECT_EQ(test::ReadBytes(path), before);
}

TEST(FailurePaths, EightBitDescriptionsPassThrough) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    // Bytes above 0x7F that must come out byte for byte in the report and the export.
    const std::string description =
        "Borne \xe9tal\xe9"
        "e \xb0N \xff";
    test::LoadText(session, prompts, dir, "latin.csv",
                   "1,5000,6000,900," + description + "\r\n1,5000.1,6000,900\r\n");
    RunComputation(session, prompts, "");
    EXPECT_NE(session.ReportText.find(description), std::string::npos);
    const std::string out = (dir.path() / "out.csv").string();
    ASSERT_TRUE(ExportPoints(session, prompts, "comma", out));
    // Preceded by the comma, so the bytes land as the description field.
    EXPECT_NE(test::ReadBytes(out).find("," + description), std::string::npos);
}

TEST(FailurePaths, LargeInputsDoNotWrap) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    // Never, so no units question is asked and the values stay as written.
    session.Options.ConversionPolicy = ConversionPolicy::Never;
    test::ScriptedPrompts prompts;
    std::string text;
    // The text below is about 3 MB (100,000 lines near 20 bytes, 40,000 near 26), so 4 MiB avoids
    // repeated growth.
    text.reserve(4 << 20);
    for (int i = 1; i <= 100000; ++i)
        text += std::to_string(i) + "," + std::to_string(5000 + i % 1000) + ",6000,900\n";
    for (int i = 0; i < 40000; ++i)
        text += "999999," + std::string(i % 2 ? "5000.02" : "5000") + ",6000,900\n";
    ASSERT_EQ(test::LoadText(session, prompts, dir, "big.csv", text).status, LoadStatus::Loaded);
    // 40,000 exceeds 32,767 and 100,001 exceeds 65,535, so a count kept in 16 bits would show
    // here.
    EXPECT_EQ(session.Store.PointCount(), 100001);
    const PointRecord& many = test::PointNamed(session, "999999");
    EXPECT_EQ(many.ShotCount, 40000);

    session.Options.IncPStat = true;
    const std::string reportFile = (dir.path() / "report.txt").string();
    ASSERT_TRUE(RunComputation(session, prompts, reportFile).reportFileWritten);
    EXPECT_NEAR(test::ReferenceNamed(session, "999999").X, 5000.01, 1e-6);
    EXPECT_EQ(session.Last.HorClosureCount, 40000);
    EXPECT_NE(session.ReportText.find("Horizontal (40000 shots):"), std::string::npos);
    const std::string out = (dir.path() / "out.csv").string();
    ASSERT_TRUE(ExportPoints(session, prompts, "comma", out));
    const std::string exported = test::ReadBytes(out);
    // The mean of point 999999 as a whole CRLF-delimited line.
    EXPECT_NE(exported.find("\r\n999999,5000.01,6000.0,900.0\r\n"), std::string::npos);
    EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 100001);
}

#if !defined(__SANITIZE_ADDRESS__)
// Address space a little above what the process uses now, so that a load runs out part-way.
void LimitMemoryToCurrentPlus(size_t extra) {
    // VmSize is given in kB, so "VmSize:   123456 kB" gives 123456 × 1024 bytes; std::stoul skips
    // the spaces and stops at " kB".
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t used = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) used = std::stoul(line.substr(7)) * 1024;
    // Soft and hard limits are both set, so they cannot be raised again; with no VmSize line, used
    // stays 0 and the limit is extra alone.
    const rlimit limit{used + extra, used + extra};
    setrlimit(RLIMIT_AS, &limit);
}
#endif

TEST(FailurePaths, RunningOutOfMemoryWhileLoadingKeepsNoFileHalfLoaded) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    test::TempDir dir;
    std::string text;
    for (int i = 1; i <= 400000; ++i)
        text += std::to_string(i) + ",5000,6000,900,a description of the point\n";
    const std::string big = dir.Write("big.csv", text);
    const std::string small = dir.Write("small.csv", "1,5000,6000,900\n");
    // The limit cannot be undone, so it is set only in a forked child.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // In a process of its own: only this load meets the limit. Exit codes tell the parent.
        Session session = test::DefaultSession();
        session.Options.ConversionPolicy = ConversionPolicy::Never;
        test::ScriptedPrompts prompts;
        // A file is already loaded, so the checks below show that running out takes out every
        // file, not only the one being read.
        if (LoadCoordinateFile(session, prompts, {small}).status != LoadStatus::Loaded) _exit(10);
        // Twice the roughly 19 MB text is below 64 MiB, so the limit is 64 MiB above what the
        // child already uses.
        LimitMemoryToCurrentPlus(std::max<size_t>(text.size() * 2, 64 << 20));
        const LoadStatus status = LoadCoordinateFile(session, prompts, {big}).status;
        if (status != LoadStatus::OutOfMemory) _exit(11);
        if (!session.Store.Empty() || session.Files.FileCount != 0) _exit(12);
        if (prompts.messages.size() != 1 ||
            prompts.messages[0].text != "Not Enough Memory To Load:\r\n" + big +
                                            "\r\nEvery file has been taken out of memory.")
            _exit(13);
        // _exit skips exit handlers and the stdio buffers inherited from the parent, so the child
        // prints no second test report.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A crash shows as not exited; otherwise codes 10 to 13 name the first failed check.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
}  // namespace tandrel
