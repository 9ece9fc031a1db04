/*
 * Fills the pool's free lists by cutting a whole slab into equal blocks for one size class, and
 * returns the slabs to the heap only when the pool is destroyed.
 */
#include "framework/entities/detail/SmallObjectPool.h"

namespace Core::Detail {

SmallObjectPool::~SmallObjectPool() {
    for (void* slab : slabs)
        ::operator delete(slab);
}

void SmallObjectPool::Refill(std::size_t sizeClass) {
    // Size class 2 has blocks of 48 bytes: a slab of 65536 gives 1365 of them and leaves 16 bytes
    // unused.
    const std::size_t blockSize = (sizeClass + 1) * Granularity;
    // Room is made before the slab is allocated, so push_back cannot throw and leak it.
    slabs.reserve(slabs.size() + 1);
    auto* slab = static_cast<std::byte*>(::operator new(SlabSize));
    slabs.push_back(slab);
    // Linked front to back, so consecutive objects sit next to each other.
    const std::size_t count = SlabSize / blockSize;
    FreeBlock* head = freeLists[sizeClass];
    for (std::size_t i = count; i > 0; --i) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + (i - 1) * blockSize);
        block->next = head;
        head = block;
    }
    freeLists[sizeClass] = head;
}

}  // namespace Core::Detail
