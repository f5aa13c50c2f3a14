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

// A store of `shots` shots over shots / 10 points, filed in scrambled point order.
tandrel::ShotStore ScrambledStore(int32_t shots) {
    tandrel::ShotStore store;
    const int32_t points = shots / 10;
    for (int32_t i = 1; i <= points; ++i) store.Create(std::to_string(i), true);
    uint64_t scramble = 88172645463325252ull;
    for (int32_t k = 0; k < shots; ++k) {
        scramble ^= scramble << 13;
        scramble ^= scramble >> 7;
        scramble ^= scramble << 17;
        const auto point = static_cast<int32_t>(scramble % static_cast<uint64_t>(points)) + 1;
        store.AddShot(point, 5000, 6000, 900, "IRON PIN FOUND", {0, k + 1}, false);
    }
    return store;
}

// Grouping the field shots by point, made again after one more shot is filed.
void BM_GroupShots(benchmark::State& state) {
    tandrel::ShotStore store = ScrambledStore(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        store.AddShot(1, 5000, 6000, 900, "", {0, 0}, false);
        benchmark::DoNotOptimize(store.ShotsOf(1).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The sorted list order, made again after one more point is created.
void BM_SortedListOrder(benchmark::State& state) {
    tandrel::ShotStore store = ScrambledStore(static_cast<int32_t>(state.range(0)));
    int32_t created = 0;
    for (auto _ : state) {
        store.Create("N" + std::to_string(++created), true);
        benchmark::DoNotOptimize(store.ListOrder().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) / 10);
}

BENCHMARK(BM_AddShotSorted)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddShotSortedShuffled)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddShotUnsorted)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupShots)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedListOrder)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
