#include "framework/entities/detail/SmallObjectPool.h"

#include <new>

namespace Core::Detail {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UsePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UsePool = false;
#else
constexpr bool UsePool = true;
#endif
#else
constexpr bool UsePool = true;
#endif
}  // namespace

SmallObjectPool::~SmallObjectPool() {
    for (void* slab : slabs)
        ::operator delete(slab);
}

void* SmallObjectPool::Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > MaxBlockSize) return ::operator new(size);
    const std::size_t sizeClass = (size - 1) / Granularity;
    if (!freeLists[sizeClass]) Refill(sizeClass);
    FreeBlock* block = freeLists[sizeClass];
    freeLists[sizeClass] = block->next;
    return block;
}

void SmallObjectPool::Deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > MaxBlockSize) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = (size - 1) / Granularity;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[sizeClass];
    freeLists[sizeClass] = freed;
}

void SmallObjectPool::Refill(std::size_t sizeClass) {
    const std::size_t blockSize = (sizeClass + 1) * Granularity;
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

SmallObjectPool& SmallObjectPool::Shared() {
    // Never destroyed: objects in static storage may be freed after it would be.
    static auto* pool = new SmallObjectPool();
    return *pool;
}

void* PooledNew(std::size_t size) {
    if constexpr (!UsePool) return ::operator new(size);
    return SmallObjectPool::Shared().Allocate(size);
}

void PooledDelete(void* block, std::size_t size) noexcept {
    if constexpr (!UsePool) {
        ::operator delete(block);
        return;
    }
    SmallObjectPool::Shared().Deallocate(block, size);
}

}  // namespace Core::Detail
