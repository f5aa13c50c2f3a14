// Inputs the fuzzers once found faults with, run again through the same scenario.
#include <gtest/gtest.h>

#include <filesystem>

#include "load_file_scenario.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(FuzzRegressions, LoadComputeAndExportSurviveEveryFinding) {
    const auto folder = std::filesystem::path(TANDREL_TEST_DATA) / "fuzz-regressions" / "load_file";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = test::ReadBytes(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        fuzz::RunLoadFileScenario(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++count;
    }
    EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace tandrel
