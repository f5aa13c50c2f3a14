// Intake speed of the shot store.
#include <benchmark/benchmark.h>

#include "model/add_shot.h"
#include "model/session.h"

namespace {

void AddDistinctPoints(benchmark::State& state, bool sorted, bool shuffled) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        tandrel::Session session;
        tandrel::AssignStartupDefaults(session);
        session.Options.SortByPN = sorted;
        uint64_t scramble = 88172645463325252ull;
        for (int32_t i = 1; i <= count; ++i) {
            int64_t number = i;
            if (shuffled) {
                scramble ^= scramble << 13;
                scramble ^= scramble >> 7;
                scramble ^= scramble << 17;
                number = static_cast<int64_t>(scramble % 100000000);
            }
            tandrel::ReadShot shot;
            shot.PointNumber = std::to_string(number);
            shot.X = 5000;
            shot.Y = 6000;
            shot.Z = 900;
            tandrel::AddShot(session, shot);
        }
        benchmark::DoNotOptimize(session.Store.PointCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_AddShotSorted(benchmark::State& state) {
    AddDistinctPoints(state, true, false);
}
void BM_AddShotSortedShuffled(benchmark::State& state) {
    AddDistinctPoints(state, true, true);
}
void BM_AddShotUnsorted(benchmark::State& state) {
    AddDistinctPoints(state, false, false);
}

BENCHMARK(BM_AddShotSorted)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddShotSortedShuffled)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddShotUnsorted)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
