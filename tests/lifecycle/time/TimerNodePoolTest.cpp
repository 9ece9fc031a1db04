#include "lifecycle/time/TimerNodePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Project::TimerNodePool;

// Enough blocks to fill the small slabs and three large ones; each block is written whole and
// must still hold its own bytes afterwards, so overlapping blocks show.
TEST(TimerNodePoolTest, BlocksAreApartAlignedAndReusedUntilReleased) {
    TimerNodePool pool(2100);
    ASSERT_EQ(pool.BlockSize(), 2112u);
    EXPECT_EQ(pool.ReservedBytes(), 0u);
    const std::size_t count = 3000;
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        auto* block = static_cast<unsigned char*>(pool.Allocate());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % TimerNodePool::BlockAlignment, 0u);
        std::memset(block, static_cast<int>(i % 251), pool.BlockSize());
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* block = blocks[i];
        ASSERT_EQ(block[0], i % 251) << i;
        ASSERT_EQ(block[pool.BlockSize() - 1], i % 251) << i;
    }
    const std::size_t reserved = pool.ReservedBytes();
    EXPECT_GE(reserved, count * pool.BlockSize());
    EXPECT_GE(reserved, 3 * TimerNodePool::LargeSlabBytes);

    // Freed blocks come back before any new memory is taken.
    std::set<unsigned char*> freed;
    for (std::size_t i = 0; i < count; i += 2) {
        pool.Free(blocks[i]);
        freed.insert(blocks[i]);
    }
    std::set<unsigned char*> reused;
    for (std::size_t i = 0; i < freed.size(); ++i)
        reused.insert(static_cast<unsigned char*>(pool.Allocate()));
    EXPECT_EQ(reused, freed);
    EXPECT_EQ(pool.ReservedBytes(), reserved);

    pool.Release();
    EXPECT_EQ(pool.ReservedBytes(), 0u);
    EXPECT_EQ(pool.SlabCount(), 0u);
    // A released pool starts again from its smallest slab.
    auto* again = static_cast<unsigned char*>(pool.Allocate());
    std::memset(again, 1, pool.BlockSize());
    EXPECT_EQ(pool.ReservedBytes(), pool.BlockSize());
}

#if defined(PARAVAULT_TIMER_POOL_POISONS)
// The sanitizer sees a block's life: reading one that is free, or not given out yet, is reported.
TEST(TimerNodePoolTest, FreeAndUnusedBlocksArePoisoned) {
    TimerNodePool pool(256);
    std::vector<char*> blocks;
    for (int i = 0; i < 6; ++i)
        blocks.push_back(static_cast<char*>(pool.Allocate()));
    for (char* block : blocks) {
        EXPECT_EQ(__asan_region_is_poisoned(block, pool.BlockSize()), nullptr);
    }
    // The newest slab holds eight blocks; the last two are not given out yet.
    EXPECT_TRUE(__asan_address_is_poisoned(blocks[5] + pool.BlockSize()));
    pool.Free(blocks[2]);
    EXPECT_TRUE(__asan_address_is_poisoned(blocks[2]));
    EXPECT_TRUE(__asan_address_is_poisoned(blocks[2] + pool.BlockSize() - 1));
    EXPECT_EQ(pool.Allocate(), blocks[2]);
    EXPECT_EQ(__asan_region_is_poisoned(blocks[2], pool.BlockSize()), nullptr);
}
#endif

}  // namespace
