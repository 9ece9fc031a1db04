#pragma once

#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PARAVAULT_TIMER_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARAVAULT_TIMER_POOL_POISONS 1
#endif
#endif
#if defined(PARAVAULT_TIMER_POOL_POISONS)
#include <sanitizer/asan_interface.h>
#endif

namespace Project {

// The memory of one timer list's nodes: blocks of one size carved from slabs that the pool owns.
// The first slab holds one block and each next one twice as many, up to slabs of 2 MB, which are
// aligned to 2 MB and asked to be backed by huge pages where the system allows it: a list of a
// million timers walks its nodes in a few dozen pages instead of twelve thousand, and its leaves
// lie apart from the timers themselves. A freed block goes to a free list and is reused first;
// the slabs are given back at once by Release, which the list calls whenever it empties, so a
// burst of timers keeps no memory after it. Under AddressSanitizer a block is poisoned while it
// is free, so a node used after it left the tree is still reported.
class TimerNodePool {
public:
    static constexpr std::size_t BlockAlignment = 64;
    static constexpr std::size_t LargeSlabBytes = std::size_t{2} << 20;

    // `blockSize` is rounded up to BlockAlignment.
    explicit TimerNodePool(std::size_t blockSize);
    ~TimerNodePool();
    TimerNodePool(const TimerNodePool&) = delete;
    TimerNodePool& operator=(const TimerNodePool&) = delete;

    // A block of BlockSize() bytes aligned to BlockAlignment; throws std::bad_alloc.
    void* Allocate() {
        if (freeBlocks != nullptr) return TakeFree();
        if (unused == unusedEnd) AddSlab();
        void* block = unused;
        unused += blockSize;
        Unpoison(block, blockSize);
        return block;
    }
    // Returns a block of this pool for reuse.
    void Free(void* block) noexcept {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = freeBlocks;
        freeBlocks = freed;
        Poison(block, blockSize);
    }
    // Gives every slab back. Only when no block is in use: the blocks still given out go too.
    void Release() noexcept;

    std::size_t BlockSize() const { return blockSize; }
    // The bytes of all slabs held.
    std::size_t ReservedBytes() const { return reservedBytes; }
    std::size_t SlabCount() const { return slabs.size(); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        void* memory;
        std::size_t bytes;
        bool large;
    };

    void* TakeFree() {
        FreeBlock* block = freeBlocks;
        Unpoison(block, blockSize);
        freeBlocks = block->next;
        return block;
    }
    void AddSlab();
    static void Poison([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(PARAVAULT_TIMER_POOL_POISONS)
        ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
    }
    static void Unpoison([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(PARAVAULT_TIMER_POOL_POISONS)
        ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
    }

    std::size_t blockSize;
    FreeBlock* freeBlocks = nullptr;
    // The part of the newest slab not given out yet.
    char* unused = nullptr;
    char* unusedEnd = nullptr;
    std::size_t lastSlabBlocks = 0;
    std::size_t reservedBytes = 0;
    std::vector<Slab> slabs;
};

}  // namespace Project
