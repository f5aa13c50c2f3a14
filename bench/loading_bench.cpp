// Loading a large comma-delimited file: 1,000,000 shots over 100,000 points.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/prompts.h"
#include "loading/file_loading.h"
#include "model/session.h"

namespace {

class SilentPrompts : public tandrel::Prompts {
  public:
    tandrel::Answer Ask(tandrel::Question, const std::string&) override {
        return tandrel::Answer::No;
    }
    void ShowMessage(const std::string&, const std::string&, tandrel::MessageIcon) override {}
    std::optional<std::string> ChoosePrefixes(const std::string&,
                                              const std::vector<std::string>&) override {
        return std::nullopt;
    }
};

// Seeded, so every run measures the same file.
std::string MakeFieldFile(int shots, int points, bool shuffled) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tandrel-bench-" + std::to_string(shots) + (shuffled ? "u" : "s") + ".csv");
    if (std::filesystem::exists(path)) return path.string();
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> noise(-0.02, 0.02);
    std::ofstream out(path, std::ios::binary);
    out << "$ benchmark field file\r\n";
    char line[160];
    for (int i = 0; i < shots; ++i) {
        const int point =
            shuffled ? static_cast<int>(random() % points) + 1 : i * points / shots + 1;
        const int len = std::snprintf(line, sizeof line, "%d,%.3f,%.3f,%.3f,IRON PIN,IP\r\n", point,
                                      500000.0 + point * 1.5 + noise(random),
                                      1800000.0 + point * 0.7 + noise(random),
                                      800.0 + (point % 100) + noise(random));
        out.write(line, len);
    }
    return path.string();
}

void LoadFile(benchmark::State& state, bool shuffled) {
    const std::string path = MakeFieldFile(static_cast<int>(state.range(0)),
                                           static_cast<int>(state.range(0) / 10), shuffled);
    SilentPrompts prompts;
    for (auto _ : state) {
        tandrel::Session session;
        tandrel::AssignStartupDefaults(session);
        const auto result = tandrel::LoadCoordinateFile(session, prompts, {path});
        if (result.status != tandrel::LoadStatus::Loaded) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(session.Store.PointCount());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_LoadCommaDelimitedSorted(benchmark::State& state) {
    LoadFile(state, false);
}
void BM_LoadCommaDelimitedShuffled(benchmark::State& state) {
    LoadFile(state, true);
}

BENCHMARK(BM_LoadCommaDelimitedSorted)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCommaDelimitedShuffled)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
