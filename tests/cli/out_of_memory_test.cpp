// Memory running out at any allocation of a batch run: the run stops with a message that names
// what failed and exactly the files already written, so that a second run does not add the
// report twice unknowingly. Every allocation of this program goes through the counter below.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/run_cli.h"
#include "support/test_support.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<long> failAt{0};  // the allocation, counted from 1, that fails; 0: none

}  // namespace

void* operator new(std::size_t size) {
    const long count = ++allocations;
    if (count == failAt.load()) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement pair itself: what the new above takes from malloc goes back to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace tandrel {
namespace {

namespace fs = std::filesystem;

// Standard error into room taken beforehand, so that telling a failure never itself needs memory.
class ReservedText : public std::streambuf {
  public:
    ReservedText() { text_.reserve(1 << 20); }
    const std::string& text() const { return text_; }

  protected:
    int_type overflow(int_type c) override {
        if (text_.size() == text_.capacity()) return traits_type::eof();
        text_ += traits_type::to_char_type(c);
        return c;
    }

  private:
    std::string text_;
};

struct Outcome {
    int status;
    std::string err;
};

// One run with the `fail`-th allocation failing; `count` gets the number the run made.
Outcome RunFailing(const std::vector<std::string>& args, long fail, long* count = nullptr) {
    std::ostringstream out;
    ReservedText err;
    std::ostream errStream(&err);
    allocations = 0;
    failAt = fail;
    const int status = cli::RunCli(args, out, errStream);
    failAt = 0;
    if (count) *count = allocations;
    return {status, err.text()};
}

TEST(CliOutOfMemory, TheMessageNamesEveryFileAlreadyWritten) {
    test::TempDir dir;
    const std::string input = std::string(TANDREL_TEST_DATA) + "/fixtures/two-crews.csv";
    const fs::path folder = dir.path() / "out";
    struct Output {
        std::string flag, path, told;
    };
    const std::vector<Output> outputs = {
        {"--write-settings", (folder / "saved.ini").string(), "the settings file "},
        {"--report-file", (folder / "job.txt").string(), "the report, added to "},
        {"--export", (folder / "means.csv").string(), "the export "},
        {"--results-csv", (folder / "results.csv").string(), "the results file "},
    };
    std::vector<std::string> args = {"--quiet", "--convert", "never", "--limits", "0.15,0.1"};
    for (const Output& o : outputs) {
        args.push_back(o.flag);
        args.push_back(o.flag == "--export" ? "comma:" + o.path : o.path);
    }
    args.push_back(input);

    fs::create_directory(folder);
    long total = 0;
    ASSERT_EQ(RunFailing(args, 0, &total).status, 0);
    ASSERT_GT(total, 100);

    // Allocations spread evenly over the whole run (every one when the run makes few).
    int stopped = 0;
    const long stride = std::max(1L, total / 1500);
    for (long fail = 1; fail <= total; fail += stride) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        const Outcome run = RunFailing(args, fail);
        if (run.err.find("Not Enough Memory") == std::string::npos) continue;
        ++stopped;
        EXPECT_EQ(run.status, 1) << fail << ":\n" << run.err;
        const size_t note = run.err.find("Already written: ");
        const bool nothing = run.err.find("\nNothing was written.\n") != std::string::npos;
        EXPECT_NE(note == std::string::npos, !nothing) << fail << ":\n" << run.err;
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().rfind(".tandrel-", 0), 0u)
                << fail << ": a temporary file left behind";
        for (const Output& o : outputs) {
            const bool told = note != std::string::npos &&
                              run.err.find(o.told + o.path, note) != std::string::npos;
            EXPECT_EQ(fs::exists(o.path), told) << fail << ": " << o.path << ":\n" << run.err;
        }
    }
    EXPECT_GT(stopped, 10);
}

}  // namespace
}  // namespace tandrel
