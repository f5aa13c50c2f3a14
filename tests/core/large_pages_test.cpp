#include "core/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>

namespace tandrel {
namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

// A big table lies on whole large pages, so none of it falls back to small ones at its ends; a
// small one is an ordinary block. Every block holds what is written into it to its last byte.
TEST(LargePages, BigBlocksStartOnALargePage) {
    for (const size_t bytes : {size_t{100}, size_t{64} << 10, size_t{1} << 20,
                               (size_t{3} << 20) + 5, size_t{9} << 20}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(AllocateLarge(bytes));
        ASSERT_NE(block, nullptr);
        if (bytes >= (size_t{1} << 20)) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kLargePage, 0u);
        }
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[0], 0xA5);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        FreeLarge(block, bytes);
    }
}

// A table that grows past the size where its blocks change kind keeps its rows.
TEST(LargePages, TableGrowingIntoLargePagesKeepsItsRows) {
    LargeTable<int64_t> table;
    for (int64_t i = 0; i < 400000; ++i) table.push_back(i);
    ASSERT_EQ(table.size(), 400000u);
    EXPECT_EQ(std::accumulate(table.begin(), table.end(), int64_t{0}), int64_t{399999} * 400000 / 2);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(table.data()) % kLargePage, 0u);
}

}  // namespace
}  // namespace tandrel
