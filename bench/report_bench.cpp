// The detailed report's point listing of 1,000,000 shots over 100,000 points, formatted on one
// thread and on two.
#include <benchmark/benchmark.h>

#include <limits>
#include <random>

#include "model/add_shot.h"
#include "model/session.h"
#include "report/computation.h"
#include "report/page_layout.h"
#include "report/point_listing.h"
#include "report/report_header.h"

namespace {

// Seeded, so every run lists the same points.
const tandrel::Session& AnalysedSession() {
    static tandrel::Session session = [] {
        tandrel::Session s;
        tandrel::AssignStartupDefaults(s);
        std::mt19937_64 random(20261216);
        std::uniform_real_distribution<double> noise(-0.02, 0.02);
        for (int32_t point = 1; point <= 100000; ++point) {
            for (int shot = 0; shot < 10; ++shot) {
                tandrel::ReadShot read;
                read.PointNumber = std::to_string(point);
                read.X = 500000.0 + point * 1.5 + noise(random);
                read.Y = 1800000.0 + point * 0.7 + noise(random);
                read.Z = 800.0 + point % 100 + noise(random);
                read.Description = "IRON PIN FOUND";
                tandrel::AddShot(s, read);
            }
        }
        s.Options.IncPStat = true;
        tandrel::AnalyzeForReport(s);
        return s;
    }();
    return session;
}

void BM_PointListing(benchmark::State& state) {
    const tandrel::Session& session = AnalysedSession();
    const int32_t twoThreadsFrom = state.range(0) == 2 ? 1 : std::numeric_limits<int32_t>::max();
    const tandrel::PageHeader header = tandrel::BuildReportHeader(HeaderSourcesOf(session));
    for (auto _ : state) {
        std::string text;
        text.reserve(150u << 20);
        tandrel::ReportPages pages(text, header);
        pages.NewPage(true);
        tandrel::AppendPointListings(ListingSourcesOf(session), pages, twoThreadsFrom);
        benchmark::DoNotOptimize(text.data());
    }
}

// Argument: the threads.
BENCHMARK(BM_PointListing)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
