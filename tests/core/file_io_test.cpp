// Appending and replacing files whatever the target is, and with other runs at work on it.
#include "core/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "support/test_support.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;

// Writes "\f\r\n" before a report in a file that already has content, starts a new file or a
// stream with "\r\n", and ends the report with "\r\n". So "OLD\r\n" becomes
// "OLD\r\n\f\r\nNEW\r\n", and a file that does not yet exist becomes "\r\nNEW\r\n".
bool Append(const std::string& path, const std::string& report, std::string& reason) {
    return AppendOrCreateFile(path, "\f\r\n", "\r\n", {report, "\r\n"}, reason);
}

// Lists the folder's entries whose names begin with ".tandrel-"; rfind from position 0 matches
// only at the start of the name.
std::vector<std::string> LeftoverTemporaries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".tandrel-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// Reads a named pipe to its end on a thread of its own while the write runs.
class PipeReader {
  public:
    // The thread starts in the constructor, which works because bytes_ is declared before thread_
    // and so already exists when the thread writes it. Finish must be called before the reader is
    // destroyed, since destroying a joinable std::thread terminates the program.
    explicit PipeReader(const std::string& path)
        : thread_([this, path] { bytes_ = test::ReadBytes(path); }) {}
    std::string Finish() {
        thread_.join();
        return bytes_;
    }

  private:
    std::string bytes_;
    std::thread thread_;
};

fs::perms Mode(const std::string& path) {
    return fs::status(path).permissions();
}

// Every kind of target, replaced and appended to. `write` is the name given to the program; `read`
// is where its bytes must end up.
TEST(FileTargets, EveryKindReplacedAndAppended) {
    struct Case {
        const char* kind;
        std::function<std::string(const test::TempDir&)> make;  // returns the name written to
        std::string read;                                       // relative to the folder
        // The expected result, the same for replacing and for appending.
        bool succeeds;
        std::string replaced;  // what `read` holds afterwards
        std::string appended;
    };
    const std::string old = "OLD\r\n";
    const std::vector<Case> cases = {
        {"regular", [&](auto& d) { return d.Write("r.txt", old); }, "r.txt", true, "NEW",
         old + "\f\r\nNEW\r\n"},
        {"symlink",
         [&](auto& d) {
             // The link is relative and so resolves inside the folder; the write must change
             // real.txt and leave link.txt a link.
             d.Write("real.txt", old);
             fs::create_symlink("real.txt", d.path() / "link.txt");
             return (d.path() / "link.txt").string();
         },
         "real.txt", true, "NEW", old + "\f\r\nNEW\r\n"},
        {"dangling symlink",
         [&](auto& d) {
             // made.txt does not exist yet. The write must create it at the link's target, so an
             // append starts it with the new-file "\r\n".
             fs::create_symlink(d.path() / "made.txt", d.path() / "link.txt");
             return (d.path() / "link.txt").string();
         },
         "made.txt", true, "NEW", "\r\nNEW\r\n"},
        {"device", [&](auto&) { return std::string("/dev/null"); }, "", true, "", ""},
        {"read-only",
         [&](auto& d) {
             const std::string path = d.Write("ro.txt", old);
             // With no write bit left the file is read-only, so both operations must fail, leave
             // "OLD\r\n" untouched and give a reason that says "read-only".
             fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
             return path;
         },
         "ro.txt", false, old, old},
        {"folder",
         [&](auto& d) {
             fs::create_directory(d.path() / "sub");
             return (d.path() / "sub").string();
         },
         "", false, "", ""},
        {"leftover temporary name",
         [&](auto& d) {
             // A link already sits at the name t.txt + ".tandrel-new" and points at victim.txt.
             // The write must not go through it: victim.txt keeps "VICTIM".
             d.Write("victim.txt", "VICTIM");
             const std::string path = d.Write("t.txt", old);
             fs::create_symlink(d.path() / "victim.txt", path + ".tandrel-new");
             return path;
         },
         "t.txt", true, "NEW", old + "\f\r\nNEW\r\n"},
    };
    // Each case runs twice, once replacing and once appending, each time in a fresh folder.
    for (const bool replace : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (replace ? ", replace" : ", append"));
            test::TempDir dir;
            const std::string name = c.make(dir);
            // Recorded before the write, so the check after it proves that a link stayed a link
            // and a plain name was not turned into one.
            const bool wasLink = fs::is_symlink(fs::symlink_status(name));
            std::string reason;
            const bool ok =
                replace ? ReplaceFile(name, "NEW", reason) : Append(name, "NEW", reason);
            EXPECT_EQ(ok, c.succeeds) << reason;
            if (!c.succeeds) {
                EXPECT_FALSE(reason.empty());
            }
            // An empty read means there is no file in the folder to check, as for /dev/null and
            // for the folder.
            if (!c.read.empty()) {
                EXPECT_EQ(test::ReadBytes(dir.path() / c.read), replace ? c.replaced : c.appended);
            }
            EXPECT_EQ(fs::is_symlink(fs::symlink_status(name)), wasLink);
            if (std::string(c.kind) == "device") {
                EXPECT_TRUE(fs::is_character_file(name));
            }
            if (std::string(c.kind) == "folder") {
                EXPECT_NE(reason.find("folder"), std::string::npos) << reason;
            }
            if (std::string(c.kind) == "read-only") {
                EXPECT_NE(reason.find("read-only"), std::string::npos) << reason;
            }
            if (std::string(c.kind) == "leftover temporary name") {
                EXPECT_EQ(test::ReadBytes(dir.path() / "victim.txt"), "VICTIM");
            }
            const auto left = LeftoverTemporaries(dir.path());
            // left.front() is evaluated only when the expectation fails, that is, only when left
            // is not empty.
            EXPECT_TRUE(left.empty()) << left.front();
        }
    }
}

TEST(FileTargets, NamedPipeIsWrittenNotReplaced) {
    for (const bool replace : {true, false}) {
        test::TempDir dir;
        const std::string path = (dir.path() / "pipe").string();
        // Opening a named pipe blocks until the other end is opened too, so the reader runs on its
        // own thread while the write opens the pipe here.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        PipeReader reader(path);
        std::string reason;
        EXPECT_TRUE(replace ? ReplaceFile(path, "NEW", reason) : Append(path, "NEW", reason))
            << reason;
        // Appending to a pipe sees no earlier content, so it writes the new-file opening "\r\n"
        // before the report; replacing writes the bytes just as they are.
        EXPECT_EQ(reader.Finish(), replace ? "NEW" : "\r\nNEW\r\n");
        EXPECT_TRUE(fs::is_fifo(path));
    }
}

// "> out.txt" behind /dev/stdout: the export goes after the report already written there, into
// the same file, which is neither replaced (the report would be lost with the old file) nor
// written again from its start.
TEST(FileTargets, OwnOutputRedirectedToAFileIsWrittenThrough) {
    test::TempDir dir;
    const std::string path = dir.Write("out.txt", "");
    // The descriptor is opened without O_APPEND and has written 7 bytes, so its offset is 7. Both
    // /dev/fd/N and /proc/self/fd/N name this same open file.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "REPORT;", 7), 7);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string n = std::to_string(fd);
    std::string reason;
    EXPECT_TRUE(ReplaceFile("/dev/fd/" + n, "EXPORT;", reason)) << reason;
    EXPECT_TRUE(ReplaceFile("/proc/self/fd/" + n, "SECOND;", reason)) << reason;
    EXPECT_TRUE(Append("/dev/fd/" + n, "APPENDED", reason)) << reason;
    ::close(fd);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode shows that the file was written through, not swapped for a renamed new file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Each replacement continues at the descriptor's offset instead of starting the file again.
    // The append adds the same "\r\n" opening a pipe gets, not the "\f\r\n" separator.
    EXPECT_EQ(test::ReadBytes(path), "REPORT;EXPORT;SECOND;\r\nAPPENDED\r\n");
}

TEST(FileTargets, ReplacedFileKeepsItsPermissionsAndALongNameFits) {
    test::TempDir dir;
    const std::string path = dir.Write("secret.txt", "OLD");
    // The mode is 0600 before the write and must be exactly 0600 after the replacement.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    std::string reason;
    ASSERT_TRUE(ReplaceFile(path, "NEW", reason)) << reason;
    EXPECT_EQ(Mode(path), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::ReadBytes(path), "NEW");

    // The name is 246 n's plus ".txt", 250 bytes, close to the common limit of 255 bytes for one
    // name. Adding a suffix such as ".tandrel-new" would pass that limit, yet the replacement must
    // still succeed.
    const std::string longName = (dir.path() / (std::string(246, 'n') + ".txt")).string();
    EXPECT_TRUE(ReplaceFile(longName, "LONG", reason)) << reason;
    EXPECT_EQ(test::ReadBytes(longName), "LONG");
}

TEST(FileTargets, AppendAfterAReportCutShortStartsOnANewLine) {
    test::TempDir dir;
    // The last report stops mid-line at "TWO CUT SH". The append first adds the missing "\r\n",
    // then the usual "\f\r\n", then the report and its closing "\r\n", so the file ends with two
    // line ends.
    const std::string path = dir.Write("r.txt", "\r\nONE\r\n\r\n\f\r\nTWO CUT SH");
    std::string reason;
    ASSERT_TRUE(Append(path, "THREE\r\n", reason)) << reason;
    EXPECT_EQ(test::ReadBytes(path), "\r\nONE\r\n\r\n\f\r\nTWO CUT SH\r\n\f\r\nTHREE\r\n\r\n");
}

// A report of `lines` lines, each naming its writer, so that a mixed report shows.
std::string NamedReport(int writer, int round, int lines) {
    // Every line names its writer and round, so a report that is mixed with another or cut short
    // equals no expected report.
    const std::string line =
        "writer " + std::to_string(writer) + " round " + std::to_string(round) + " ....\r\n";
    std::string text;
    for (int i = 0; i < lines; ++i) text += line;
    return text;
}

// Runs `work(child)` in `count` processes at once and waits for all; each must exit 0.
void InProcesses(int count, const std::function<bool(int)>& work) {
    std::vector<pid_t> children;
    for (int child = 0; child < count; ++child) {
        // The child runs work and leaves through _exit, which skips the parent's exit handlers and
        // gtest teardown. A failure in the child shows only through its exit code.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ::_exit(work(child) ? 0 : 1);
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child killed by a signal fails WIFEXITED, so it counts as a failure like a nonzero
        // exit.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST(FileTargets, ProcessesAppendingAtOnceEachAddOneWholeReport) {
    test::TempDir dir;
    const std::string path = (dir.path() / "shared.txt").string();
    // 8 writers of 4 rounds give 32 reports. Each has 200, 1700 or 3200 lines, chosen by (writer +
    // round) % 3.
    constexpr int kWriters = 8, kRounds = 4;
    InProcesses(kWriters, [&](int writer) {
        std::string reason;
        for (int round = 0; round < kRounds; ++round)
            // Reports of different sizes, some larger than one write of a pipe or a page.
            if (!Append(path, NamedReport(writer, round, 200 + 1500 * ((writer + round) % 3)),
                        reason))
                return false;
        return true;
    });
    const std::string all = test::ReadBytes(path);
    // The file opens with the new-file "\r\n", and the reports follow separated by "\f\r\n". The
    // trailing "\r\n" Append adds is stripped before counting, so "\r\nA\r\n\f\r\nB\r\n" yields A
    // and B.
    ASSERT_EQ(all.substr(0, 2), "\r\n");
    std::map<std::string, int> seen;
    size_t start = 2;
    while (start < all.size()) {
        size_t end = all.find("\f\r\n", start);
        if (end == std::string::npos) end = all.size();
        const std::string report = all.substr(start, end - start);
        ASSERT_GE(report.size(), 2u);
        ++seen[report.substr(0, report.size() - 2)];
        start = end + 3;
    }
    // 32 distinct reports, each seen once, show that none was interleaved, lost or duplicated.
    ASSERT_EQ(seen.size(), static_cast<size_t>(kWriters * kRounds));
    for (int writer = 0; writer < kWriters; ++writer)
        for (int round = 0; round < kRounds; ++round)
            EXPECT_EQ(seen[NamedReport(writer, round, 200 + 1500 * ((writer + round) % 3))], 1)
                << writer << "/" << round;
}

TEST(FileTargets, ProcessesReplacingAtOnceLeaveOneWholeFile) {
    test::TempDir dir;
    const std::string path = (dir.path() / "export.txt").string();
    constexpr int kWriters = 8;
    InProcesses(kWriters, [&](int writer) {
        std::string reason;
        for (int round = 0; round < 4; ++round)
            if (!ReplaceFile(path, NamedReport(writer, 0, 3000), reason)) return false;
        return true;
    });
    const std::string content = test::ReadBytes(path);
    bool whole = false;
    // The file must equal one writer's whole report, never a mix of two, and no temporary may be
    // left behind.
    for (int writer = 0; writer < kWriters; ++writer)
        whole = whole || content == NamedReport(writer, 0, 3000);
    EXPECT_TRUE(whole) << content.substr(0, 200);
    EXPECT_TRUE(LeftoverTemporaries(dir.path()).empty());
}

TEST(FileTargets, AppendKilledPartWayKeepsTheEarlierReports) {
    test::TempDir dir;
    const std::string path = (dir.path() / "r.txt").string();
    std::string reason;
    ASSERT_TRUE(Append(path, "EARLIER ONE\r\n", reason)) << reason;
    ASSERT_TRUE(Append(path, "EARLIER TWO\r\n", reason)) << reason;
    const std::string earlier = test::ReadBytes(path);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string r;
        // The child appends 64 MiB, which is large enough to be caught part way through.
        Append(path, std::string(64 << 20, 'x'), r);
        ::_exit(0);
    }
    // Kill it once it has begun to write (or after it is done: the promises are the same).
    int status = 0;
    // Waits until the file has grown past the earlier reports or the child has already ended, then
    // kills it.
    while (fs::file_size(path) == earlier.size() && ::waitpid(pid, &status, WNOHANG) == 0)
        std::this_thread::yield();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);

    const std::string after = test::ReadBytes(path);
    ASSERT_GE(after.size(), earlier.size());
    // However much of the big report got written, the earlier reports must still open the file
    // unchanged.
    EXPECT_EQ(after.substr(0, earlier.size()), earlier);
    ASSERT_TRUE(Append(path, "NEXT\r\n", reason)) << reason;
    const std::string last = test::ReadBytes(path);
    const std::string tail = "\f\r\nNEXT\r\n\r\n";
    ASSERT_EQ(last.substr(last.size() - tail.size()), tail);
    // Whatever the killed write left behind, the next append starts on a new line: the byte before
    // its "\f\r\n" is '\n'.
    EXPECT_EQ(last[last.size() - tail.size() - 1], '\n');
}

// A write that stops part way (a full disk, a file-size limit) takes back the part it wrote:
// the file ends with the earlier reports, as before the run.
TEST(FileTargets, AppendStoppedPartWayIsTakenBack) {
    test::TempDir dir;
    const std::string path = (dir.path() / "r.txt").string();
    std::string reason;
    ASSERT_TRUE(Append(path, "EARLIER\r\n", reason)) << reason;
    const std::string earlier = test::ReadBytes(path);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 << 10, 64 << 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string r;
        const bool appended = Append(path, std::string(1 << 20, 'x'), r);
        ::_exit(appended ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the append under the limit said it succeeded";
    const std::string after = test::ReadBytes(path);
    // The file must be exactly as before, with every byte of the stopped write removed.
    EXPECT_EQ(after.size(), earlier.size());
    EXPECT_TRUE(after == earlier);
}

// Both holders of a file's bytes: a string, and the buffer a load reads into without clearing.
template <typename Bytes>
void ExpectRefusalsAndReading() {
    test::TempDir dir;
    const std::string sparse = (dir.path() / "sparse.txt").string();
    std::ofstream(sparse).close();
    // resize_file makes a sparse 1 TiB file without using the disk. The read must refuse it by its
    // size, with a reason that says "too large".
    fs::resize_file(sparse, uintmax_t(1) << 40);  // a terabyte of nothing
    Bytes bytes;
    std::string reason;
    EXPECT_FALSE(ReadFileBytes(sparse, bytes, reason));
    EXPECT_NE(reason.find("too large"), std::string::npos) << reason;

    // A stream without end stops at the limit.
    EXPECT_FALSE(ReadFileBytes("/dev/zero", bytes, reason, nullptr, 1 << 20));
    // /dev/zero never ends, so the 1 MiB limit passed last stops the read. Nothing is kept in
    // bytes when the read is refused.
    EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
    EXPECT_EQ(bytes.size(), 0u);

    // A pipe is read to its end, the room grown as it comes: nothing read before is lost.
    std::string sent;
    // About 200 KB of numbers, so the pipe delivers the text in many pieces.
    for (int i = 0; sent.size() < 200000; ++i) sent += std::to_string(i) + ',';
    const std::string pipe = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening the pipe for writing blocks until ReadFileBytes opens it for reading, so the writer
    // runs on its own thread.
    std::thread writer([&] { std::ofstream(pipe) << sent; });
    EXPECT_TRUE(ReadFileBytes(pipe, bytes, reason)) << reason;
    writer.join();
    EXPECT_TRUE(std::string_view(bytes) == sent);

    // failure sorts the refusals: Missing for a name that does not exist, Other for a folder, and
    // TooLarge for the sparse file.
    ReadFailure failure = ReadFailure::None;
    EXPECT_FALSE(ReadFileBytes((dir.path() / "none").string(), bytes, reason, &failure));
    EXPECT_EQ(failure, ReadFailure::Missing);
    EXPECT_FALSE(ReadFileBytes(dir.path().string(), bytes, reason, &failure));
    EXPECT_EQ(failure, ReadFailure::Other);
    EXPECT_FALSE(ReadFileBytes(sparse, bytes, reason, &failure));
    EXPECT_EQ(failure, ReadFailure::TooLarge);
}

TEST(FileTargets, InputLargerThanTheLimitIsRefusedWithTheReason) {
    // The same checks run with a std::string and with a FileBytes as the holder.
    ExpectRefusalsAndReading<std::string>();
    ExpectRefusalsAndReading<FileBytes>();
}

// A big file (read in two halves side by side) comes back whole and in order, in either holder.
TEST(FileTargets, ABigFileIsReadWholeAndInOrder) {
    test::TempDir dir;
    const std::string path = (dir.path() / "big.csv").string();
    std::string written;
    // Rows are added until the text reaches at least 9 MiB and 7 bytes.
    for (int i = 0; written.size() < (size_t{9} << 20) + 7; ++i)
        written += std::to_string(i) + ",5000.000,6000.000\r\n";
    std::ofstream(path, std::ios::binary) << written;
    std::string reason;
    FileBytes held;
    ASSERT_TRUE(ReadFileBytes(path, held, reason)) << reason;
    EXPECT_TRUE(held.View() == written);
    std::string text;
    ASSERT_TRUE(ReadFileBytes(path, text, reason)) << reason;
    EXPECT_TRUE(text == written);
}

// The marks a text file opens with are skipped, the text after them kept whole.
TEST(FileTargets, TextReadIntoTheLoadBufferSkipsTheByteOrderMarks) {
    test::TempDir dir;
    const std::string path = (dir.path() / "marked.csv").string();
    // Two three-byte marks in a row, so skipping only the first would leave three stray bytes
    // before "1,2,3".
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF\xEF\xBB\xBF"
                                          << "1,2,3\r\n";
    FileBytes bytes;
    std::string reason;
    ASSERT_TRUE(ReadTextFile(path, bytes, reason)) << reason;
    EXPECT_EQ(bytes.View(), "1,2,3\r\n");
}

}  // namespace
}  // namespace tandrel
