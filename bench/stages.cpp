// One stage of Tandrel's own work on a file, timed inside the process:
//   stages load|all sorted|unsorted FILE OUTDIR
// "all" is load, compute, the detailed report written to a report file and a comma export.
// Prints the seconds and the peak resident memory in MB.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/prompts.h"
#include "export/export_points.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "report/computation.h"

namespace {

class Silent : public tandrel::Prompts {
  public:
    tandrel::Answer Ask(tandrel::Question, const std::string&) override {
        return tandrel::Answer::No;
    }
    void ShowMessage(const std::string& title, const std::string& text,
                     tandrel::MessageIcon) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    std::optional<std::string> ChoosePrefixes(const std::string&,
                                              const std::vector<std::string>&) override {
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const std::string stage = argv[1];
    const std::string out = argv[4];
    const auto start = std::chrono::steady_clock::now();
    tandrel::Session session;
    tandrel::AssignStartupDefaults(session);
    session.Options.SortByPN = std::string(argv[2]) == "sorted";
    Silent prompts;
    if (tandrel::LoadCoordinateFile(session, prompts, {argv[3]}).status !=
        tandrel::LoadStatus::Loaded)
        return 1;
    if (stage == "all") {
        std::remove((out + "/report.txt").c_str());
        tandrel::TakeComputeOptions(session, tandrel::ControlsFromOptions(session));
        tandrel::RunComputation(session, prompts, out + "/report.txt");
        if (!tandrel::ExportPoints(session, prompts, "comma", out + "/means.csv")) return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.6f %.1f\n", seconds, usage.ru_maxrss / 1024.0);
    return 0;
}
