/*
 * Stores a sequence either in an array inside the object or in a heap block, and whether the heap
 * pointer is set decides which one is in use. Element access goes through data(), so the other
 * methods need not know where the values are. Assign replaces the contents, Regrow moves them to a
 * larger block and TakeFrom empties another vector into this one. Growing, assigning or moving can
 * change where the elements live, which makes earlier pointers and iterators stale.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Core {

// A vector of plain values whose first N places live inside it: a short list (the usual case for
// the lists components carry) takes no memory of its own, so copying a component that holds one
// allocates nothing. Longer lists move to the heap as a vector would. Converts to and compares
// with std::vector, the type such lists were before.
template <typename T, std::size_t N>
class InlineVector {
    // Elements are copied over one another and dropped by lowering the count, with no destructor
    // run, which plain values allow.
    static_assert(std::is_trivially_copyable_v<T>, "InlineVector holds plain values");
    static_assert(N > 0);

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    InlineVector() = default;
    InlineVector(std::initializer_list<T> values) { Assign(values.begin(), values.size()); }
    InlineVector(const std::vector<T>& values) { Assign(values.data(), values.size()); }
    // Starts with the inline room, so a short list held on the heap by `other` is copied into the
    // inline array.
    InlineVector(const InlineVector& other) { Assign(other.data(), other.size()); }
    InlineVector(InlineVector&& other) noexcept { TakeFrom(other); }
    ~InlineVector() { FreeHeap(); }

    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) Assign(other.data(), other.size());
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        // Without this test a self-move would free the very block it is about to take.
        if (this != &other) {
            // The old block must go first: when `other` is inline, TakeFrom fills the inline
            // array, and data() would still point at a leftover heap block.
            FreeHeap();
            TakeFrom(other);
        }
        return *this;
    }
    InlineVector& operator=(std::initializer_list<T> values) {
        Assign(values.begin(), values.size());
        return *this;
    }
    InlineVector& operator=(const std::vector<T>& values) {
        Assign(values.data(), values.size());
        return *this;
    }
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    T* data() { return heap ? heap.get() : inlineValues; }
    const T* data() const { return heap ? heap.get() : inlineValues; }
    std::size_t size() const { return count; }
    std::size_t capacity() const { return heap ? heapCapacity : N; }
    bool empty() const { return count == 0; }
    T* begin() { return data(); }
    T* end() { return data() + count; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count; }
    // The index is not checked here, unlike in at().
    T& operator[](std::size_t index) { return data()[index]; }
    const T& operator[](std::size_t index) const { return data()[index]; }
    T& at(std::size_t index) {
        if (index >= count) throw std::out_of_range("InlineVector::at");
        return data()[index];
    }
    const T& at(std::size_t index) const {
        if (index >= count) throw std::out_of_range("InlineVector::at");
        return data()[index];
    }

    // Keeps any heap block, so refilling up to the same capacity doesn't allocate.
    void clear() { count = 0; }
    void reserve(std::size_t wanted) {
        // Sizes are stored in 32 bits, so larger requests are refused rather than cut short.
        if (wanted > std::uint32_t(-1)) throw std::length_error("InlineVector::reserve");
        if (wanted > capacity()) Regrow(wanted);
    }
    void push_back(const T& value) {
        if (count == capacity()) {
            const T copy = value;  // the value may live in this vector
            // Doubling keeps repeated appends cheap: with N = 4 the capacity goes 4, 8, 16.
            Regrow(std::max<std::size_t>(capacity() * 2, count + 1));
            data()[count++] = copy;
            return;
        }
        data()[count++] = value;
    }
    void assign(std::size_t n, const T& value) {
        // `value` may refer to an element, which reserve could free or the fill overwrite.
        // Clearing before reserving also spares Regrow from copying old elements.
        const T copy = value;
        clear();
        reserve(n);
        std::fill_n(data(), n, copy);
        count = static_cast<std::uint32_t>(n);
    }
    iterator erase(const_iterator position) {
        // Turns the const position into a writable pointer. It must point at an existing element,
        // not at end(). Later elements move down one place in order, and the result points at the
        // one that followed.
        T* at = data() + (position - data());
        std::copy(at + 1, end(), at);
        --count;
        return at;
    }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const InlineVector& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    void Assign(const T* values, std::size_t n) {
        if (n > capacity()) {
            // Regrow copies `count` elements from data(), which is the inline array once the heap
            // is freed; an old count above N would read past it. It also leaves a valid empty
            // vector if the allocation throws.
            count = 0;  // nothing of the old values is kept
            FreeHeap();
            Regrow(n);
        }
        std::copy_n(values, n, data());
        count = static_cast<std::uint32_t>(n);
    }
    // `wanted` must be at least the current count. The new block is allocated and filled before
    // the old one is released, so a failed allocation leaves the vector unchanged.
    void Regrow(std::size_t wanted) {
        if (wanted > std::uint32_t(-1)) throw std::length_error("InlineVector");
        auto grown = std::make_unique_for_overwrite<T[]>(wanted);
        std::copy_n(data(), count, grown.get());
        heap = std::move(grown);
        heapCapacity = static_cast<std::uint32_t>(wanted);
    }
    // Leaves the count alone, so callers must set it to match the storage that remains.
    void FreeHeap() {
        heap.reset();
        heapCapacity = 0;
    }
    // Expects this vector to own no heap block. A heap block changes owner without its elements
    // moving, while inline values have to be copied. The source ends up empty, inline and usable.
    void TakeFrom(InlineVector& other) {
        count = other.count;
        if (other.heap) {
            heap = std::move(other.heap);
            heapCapacity = other.heapCapacity;
            other.heapCapacity = 0;
        } else {
            std::copy_n(other.inlineValues, count, inlineValues);
        }
        other.count = 0;
    }

    std::unique_ptr<T[]> heap;
    std::uint32_t heapCapacity = 0;
    std::uint32_t count = 0;
    // Left uninitialised; just the first `count` entries have meaning, and those only while no
    // heap block is in use.
    T inlineValues[N];
};

}  // namespace Core
