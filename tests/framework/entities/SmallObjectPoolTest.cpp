#include "framework/entities/detail/SmallObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Core::Detail::SmallObjectPool;

TEST(SmallObjectPoolTest, BlocksAreDistinctAlignedAndReusedWithinTheirSizeClass) {
    SmallObjectPool pool;
    std::vector<void*> blocks;
    std::set<void*> distinct;
    for (std::size_t size : {1u, 16u, 17u, 40u, 48u, 200u, 512u}) {
        for (int i = 0; i < 100; ++i) {
            void* block = pool.Allocate(size);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, 0xAB, size);  // the whole size is usable
            blocks.push_back(block);
            distinct.insert(block);
        }
    }
    EXPECT_EQ(distinct.size(), blocks.size());
    // One slab per size class used so far: 16, 32, 48, 208 and 512 bytes.
    EXPECT_EQ(pool.SlabCount(), 5u);

    // A freed block comes back for the next object of its class (17 and 32 bytes share one),
    // never for another class.
    void* freed = blocks[150];  // a 17-byte block
    pool.Deallocate(freed, 17);
    EXPECT_NE(pool.Allocate(48), freed);
    EXPECT_EQ(pool.Allocate(32), freed);

    // A class runs on past its first slab.
    const std::size_t slabs = pool.SlabCount();
    const std::size_t perSlab = SmallObjectPool::SlabSize / 64;
    for (std::size_t i = 0; i < perSlab + 1; ++i)
        distinct.insert(pool.Allocate(64));
    EXPECT_EQ(pool.SlabCount(), slabs + 2);
    EXPECT_EQ(distinct.size(), blocks.size() + perSlab + 1);
}

TEST(SmallObjectPoolTest, LargeBlocksComeFromTheHeap) {
    SmallObjectPool pool;
    void* large = pool.Allocate(SmallObjectPool::MaxBlockSize + 1);
    std::memset(large, 0, SmallObjectPool::MaxBlockSize + 1);
    EXPECT_EQ(pool.SlabCount(), 0u);
    pool.Deallocate(large, SmallObjectPool::MaxBlockSize + 1);
    pool.Deallocate(nullptr, 16);
}

}  // namespace
