#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace Core::Detail {

// Free lists of small blocks in size classes of 16 bytes, carved from 64 KB slabs. Entities and
// components are made and dropped by the hundred thousand when a game is created or loaded;
// taking their memory from here instead of one heap allocation each removes most of the
// allocator's work. A freed block is reused by the next object of its class; slabs are kept for
// the pool's lifetime. Main thread only, like everything that makes entities.
class SmallObjectPool {
public:
    static constexpr std::size_t Granularity = 16;
    static constexpr std::size_t MaxBlockSize = 512;
    static constexpr std::size_t SlabSize = 64 * 1024;

    SmallObjectPool() = default;
    ~SmallObjectPool();
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    // Blocks above MaxBlockSize come from the global heap.
    void* Allocate(std::size_t size) {
        if (size == 0) size = 1;
        if (size > MaxBlockSize) return ::operator new(size);
        const std::size_t sizeClass = (size - 1) / Granularity;
        if (!freeLists[sizeClass]) Refill(sizeClass);
        FreeBlock* block = freeLists[sizeClass];
        freeLists[sizeClass] = block->next;
        return block;
    }
    // `size` must be the size the block was allocated with.
    void Deallocate(void* block, std::size_t size) noexcept {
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

    // Slabs taken from the heap so far.
    std::size_t SlabCount() const { return slabs.size(); }

    // The pool of entities and components. Under AddressSanitizer the class allocation functions
    // go to the global heap instead, so that the sanitizer still sees every object's lifetime.
    static SmallObjectPool& Shared() {
        // Never destroyed: objects in static storage may be freed after it would be.
        if (!shared) shared = new SmallObjectPool();
        return *shared;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t ClassCount = MaxBlockSize / Granularity;

    void Refill(std::size_t sizeClass);

    std::array<FreeBlock*, ClassCount> freeLists{};
    std::vector<void*> slabs;
    inline static SmallObjectPool* shared = nullptr;
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UsePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UsePool = false;
#else
inline constexpr bool UsePool = true;
#endif
#else
inline constexpr bool UsePool = true;
#endif

// Class-level allocation functions that route an object through the shared pool; a class with a
// virtual destructor gets the size of its most derived class back on deletion.
inline void* PooledNew(std::size_t size) {
    if constexpr (!UsePool) return ::operator new(size);
    return SmallObjectPool::Shared().Allocate(size);
}
inline void PooledDelete(void* block, std::size_t size) noexcept {
    if constexpr (!UsePool) {
        ::operator delete(block);
        return;
    }
    SmallObjectPool::Shared().Deallocate(block, size);
}

}  // namespace Core::Detail
