#include "lifecycle/time/TimerNodePool.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Project {

namespace {

constexpr std::size_t LargeBytes = TimerNodePool::LargeSlabBytes;

// A large slab: LargeBytes aligned to LargeBytes, so that the kernel can back it with huge pages.
void* AllocateLarge() {
#if defined(__linux__)
    // Twice the size, then the parts before and after the aligned middle go back.
    const std::size_t span = 2 * LargeBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + LargeBytes - 1) & ~(std::uintptr_t{LargeBytes} - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t alignedEnd = aligned + LargeBytes;
    if (start + span > alignedEnd)
        munmap(reinterpret_cast<void*>(alignedEnd), start + span - alignedEnd);
    auto* memory = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    // Only advice: where huge pages are off or used up the slab keeps small pages.
    madvise(memory, LargeBytes, MADV_HUGEPAGE);
#endif
    return memory;
#else
    return ::operator new (LargeBytes, std::align_val_t{LargeBytes});
#endif
}

void FreeLarge(void* memory) noexcept {
#if defined(__linux__)
    munmap(memory, LargeBytes);
#else
    ::operator delete (memory, std::align_val_t{LargeBytes});
#endif
}

}  // namespace

TimerNodePool::TimerNodePool(std::size_t blockSize)
    : blockSize((blockSize + BlockAlignment - 1) / BlockAlignment * BlockAlignment) {}

TimerNodePool::~TimerNodePool() {
    Release();
}

void TimerNodePool::AddSlab() {
    // Room for the record first, so that a slab once taken is always recorded.
    if (slabs.size() == slabs.capacity()) slabs.reserve(slabs.empty() ? 8 : 2 * slabs.size());
    const std::size_t largeBlocks = LargeBytes / blockSize;
    std::size_t blocks = lastSlabBlocks == 0 ? 1 : 2 * lastSlabBlocks;
    Slab slab{};
    if (largeBlocks > 0 && blocks >= largeBlocks) {
        blocks = largeBlocks;
        slab = {AllocateLarge(), LargeBytes, true};
    } else {
        const std::size_t bytes = blocks * blockSize;
        slab = {::operator new (bytes, std::align_val_t{BlockAlignment}), bytes, false};
    }
    slabs.push_back(slab);
    reservedBytes += slab.bytes;
    lastSlabBlocks = blocks;
    unused = static_cast<char*>(slab.memory);
    unusedEnd = unused + blocks * blockSize;
    Poison(unused, blocks * blockSize);
}

void TimerNodePool::Release() noexcept {
    for (const Slab& slab : slabs) {
        Unpoison(slab.memory, slab.bytes);
        if (slab.large) {
            FreeLarge(slab.memory);
        } else {
            ::operator delete (slab.memory, std::align_val_t{BlockAlignment});
        }
    }
    slabs.clear();
    freeBlocks = nullptr;
    unused = nullptr;
    unusedEnd = nullptr;
    lastSlabBlocks = 0;
    reservedBytes = 0;
}

}  // namespace Project
