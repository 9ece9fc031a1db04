// Counts the heap allocations a benchmark makes, so allocations per operation can be reported
// next to the time. Include from exactly one source file of a program: it replaces the global
// operator new and delete of that program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Bench {

inline std::uint64_t& AllocationCount() {
    static std::uint64_t count = 0;
    return count;
}

// Allocations made between construction and Report(), per item, as a benchmark counter.
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()) {}
    std::uint64_t Made() const { return AllocationCount() - start; }
    void Report(benchmark::State& state, double items, const char* name = "allocs_per_item") const {
        state.counters[name] = items > 0 ? static_cast<double>(Made()) / items : 0.0;
    }

private:
    std::uint64_t start;
};

}  // namespace Bench

// The replacements pair malloc with free themselves; GCC cannot see that through them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++Bench::AllocationCount();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    ++Bench::AllocationCount();
    const auto alignment = static_cast<std::size_t>(align);
    if (void* memory =
            std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
