#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

// Key comparer and hash of the alias-keyed dictionaries: equality by value, the hash is the
// 16-bit value itself. One object serves as both the Hash and the KeyEqual parameter:
// std::unordered_map<TypeAlias, V, TypeAliasEqualityComparer, TypeAliasEqualityComparer>.
struct TypeAliasEqualityComparer {
    static bool Equals(TypeAlias x, TypeAlias y) noexcept { return x == y; }
    static std::int32_t GetHashCode(TypeAlias alias) noexcept {
        return static_cast<std::uint16_t>(alias);
    }
    bool operator()(TypeAlias x, TypeAlias y) const noexcept { return Equals(x, y); }
    std::size_t operator()(TypeAlias alias) const noexcept {
        return static_cast<std::size_t>(GetHashCode(alias));
    }
};

namespace Detail {
// What Get answers: owners are looked at through a plain pointer, everything else by copy.
template <typename T>
struct AliasElementAccess {
    using Result = T;
    static Result View(const T& element) { return element; }
};
template <typename U, typename D>
struct AliasElementAccess<std::unique_ptr<U, D>> {
    using Result = U*;
    static Result View(const std::unique_ptr<U, D>& element) { return element.get(); }
};
}  // namespace Detail

// A map from alias to element kept in two parallel arrays, the aliases strictly ascending
// over the first Size() places, searched by binary search. Capacity() is the arrays' length as
// the collection reports and saves it; the memory behind it is taken only as entries arrive:
// the first InlineCapacity places sit inside the collection itself, and more come from the heap
// once they are needed. Places from Size() on hold empty values. Reads allocate nothing.
template <typename T, std::size_t InlineCapacity = 0>
class TypeAliasCollection {
public:
    using Element = T;
    using GetResult = typename Detail::AliasElementAccess<T>::Result;
    static constexpr std::int32_t MaxCapacity = 2146435071;

    explicit TypeAliasCollection(std::int32_t capacity = 0) {
        if (capacity < 0) throw std::out_of_range("capacity");
        logicalCapacity = capacity;
    }
    virtual ~TypeAliasCollection() = default;
    TypeAliasCollection(TypeAliasCollection&& other) noexcept { TakeFrom(other); }
    TypeAliasCollection& operator=(TypeAliasCollection&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }

    std::int32_t Size() const { return size; }
    std::int32_t Capacity() const { return logicalCapacity; }
    // Below Size() is an error; 0, negative or the current capacity change nothing.
    void SetCapacity(std::int32_t capacity) {
        if (capacity < size && size > 0) throw std::out_of_range("capacity");
        if (capacity <= 0 || capacity == Capacity()) return;
        logicalCapacity = capacity;
    }
    void EnsureCapacity(std::int32_t minimum) {
        if (Capacity() >= minimum) return;
        std::int64_t capacity = Capacity() == 0 ? 4 : std::int64_t{Capacity()} * 2;
        if (capacity > MaxCapacity) capacity = MaxCapacity;
        if (capacity < minimum) capacity = minimum;
        SetCapacity(static_cast<std::int32_t>(capacity));
    }

    // The place of the alias among the used entries, or the complement of its insertion place.
    std::int32_t BinarySearch(TypeAlias alias) const {
        const TypeAlias* aliases = AliasData();
        std::int32_t lo = 0;
        std::int32_t hi = size - 1;
        while (lo <= hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            const TypeAlias stored = aliases[mid];
            if (stored == alias) return mid;
            if (stored < alias)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        return ~lo;
    }
    bool Contains(TypeAlias alias) const { return BinarySearch(alias) >= 0; }

    // The element of the alias, or the empty value (null) when absent.
    GetResult Get(TypeAlias alias) const {
        const std::int32_t index = BinarySearch(alias);
        if (index < 0) return GetResult{};
        return Detail::AliasElementAccess<T>::View(ElementData()[index]);
    }
    // The stored slot itself, or null when absent.
    T* Find(TypeAlias alias) {
        const std::int32_t index = BinarySearch(alias);
        return index < 0 ? nullptr : &ElementData()[index];
    }
    const T* Find(TypeAlias alias) const {
        const std::int32_t index = BinarySearch(alias);
        return index < 0 ? nullptr : &ElementData()[index];
    }

    // An alias already present is an error (std::invalid_argument) and changes nothing.
    T& Add(TypeAlias alias, T element) {
        const std::int32_t index = BinarySearch(alias);
        if (index >= 0) throw std::invalid_argument("alias: an item with the same key is present");
        EnsureCapacity(size + 1);
        return InsertUnchecked(alias, std::move(element), ~index);
    }
    T& AddOrReplace(TypeAlias alias, T element) {
        const std::int32_t index = BinarySearch(alias);
        if (index >= 0) {
            auto& slot = ElementData()[index];
            slot = std::move(element);
            return slot;
        }
        EnsureCapacity(size + 1);
        return InsertUnchecked(alias, std::move(element), ~index);
    }
    // Callers that insert directly rely on the capacity they chose: a full collection, a place
    // outside 0..Size() or a place that would break the ascending order is an error and changes
    // nothing.
    T& InsertAtIndex(TypeAlias alias, T element, std::int32_t index) {
        if (size >= Capacity())
            throw std::length_error("InsertAtIndex: the collection has no free slot");
        if (index < 0 || index > size) throw std::out_of_range("index");
        const TypeAlias* aliases = AliasData();
        if ((index > 0 && !(aliases[index - 1] < alias)) ||
            (index < size && !(alias < aliases[index])))
            throw std::invalid_argument("alias: out of order for the given index");
        return InsertUnchecked(alias, std::move(element), index);
    }

    TypeAlias AliasAt(std::int32_t index) const { return AliasData()[CheckedIndex(index)]; }
    T& ElementAt(std::int32_t index) { return ElementData()[CheckedIndex(index)]; }
    const T& ElementAt(std::int32_t index) const { return ElementData()[CheckedIndex(index)]; }

    // Enumeration reads Size() afresh at every step: entries added meanwhile at a higher place
    // are visited. Adding may move the entries, so a visited reference is not kept.
    template <bool Const, bool Pairs>
    class Iterator {
    public:
        using Owner = std::conditional_t<Const, const TypeAliasCollection, TypeAliasCollection>;
        using ElementRef = std::conditional_t<Const, const T&, T&>;
        struct Pair {
            TypeAlias alias;
            ElementRef element;
        };
        using value_type = std::conditional_t<Pairs, Pair, std::remove_reference_t<ElementRef>>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Owner* owner, std::int32_t index) : owner(owner), index(index) {}
        decltype(auto) operator*() const {
            if constexpr (Pairs)
                return Pair{owner->AliasData()[index], owner->ElementData()[index]};
            else
                return static_cast<ElementRef>(owner->ElementData()[index]);
        }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            auto copy = *this;
            ++index;
            return copy;
        }
        bool operator==(std::default_sentinel_t) const { return index >= owner->size; }

    private:
        Owner* owner = nullptr;
        std::int32_t index = 0;
    };
    template <bool Const, bool Pairs>
    struct Range {
        std::conditional_t<Const, const TypeAliasCollection*, TypeAliasCollection*> owner;
        Iterator<Const, Pairs> begin() const { return {owner, 0}; }
        std::default_sentinel_t end() const { return {}; }
    };

    // (alias, element) pairs in ascending alias order.
    Range<false, true> Pairs() { return {this}; }
    Range<true, true> Pairs() const { return {this}; }
    // The elements in ascending alias order.
    Range<false, false> Elements() { return {this}; }
    Range<true, false> Elements() const { return {this}; }
    Iterator<false, true> begin() { return {this, 0}; }
    Iterator<true, true> begin() const { return {this, 0}; }
    std::default_sentinel_t end() const { return {}; }

protected:
    T& InsertUnchecked(TypeAlias alias, T element, std::int32_t index) {
        if (size == PhysicalCapacity()) GrowPhysical(logicalCapacity);
        TypeAlias* aliases = AliasData();
        T* elements = ElementData();
        for (std::int32_t i = size; i > index; --i) {
            aliases[i] = aliases[i - 1];
            elements[i] = std::move(elements[i - 1]);
        }
        aliases[index] = alias;
        auto& slot = elements[index];
        slot = std::move(element);
        ++size;
        return slot;
    }
    // For loaders that fill the collection in order: empties it and sets the capacity
    // (memory for `expected` entries is taken at once).
    void ResetForLoad(std::int32_t capacity, std::int32_t expected) {
        Release();
        logicalCapacity = capacity;
        if (expected > PhysicalCapacity()) GrowPhysical(expected);
    }
    // Appends after the last entry; the caller keeps the order and the capacity.
    void AppendUnchecked(TypeAlias alias, T element) {
        if (size == PhysicalCapacity()) GrowPhysical(std::max(logicalCapacity, size + 1));
        AliasData()[size] = alias;
        ElementData()[size] = std::move(element);
        ++size;
    }
    TypeAlias LastAlias() const { return AliasData()[size - 1]; }
    std::int32_t CheckedIndex(std::int32_t index) const {
        if (index < 0 || index >= size) throw std::out_of_range("index");
        return index;
    }

private:
    std::int32_t PhysicalCapacity() const {
        return heapAliases ? heapCapacity : static_cast<std::int32_t>(InlineCapacity);
    }
    TypeAlias* AliasData() { return heapAliases ? heapAliases.get() : inlineAliases.data(); }
    const TypeAlias* AliasData() const {
        return heapAliases ? heapAliases.get() : inlineAliases.data();
    }
    T* ElementData() { return heapAliases ? heapElements.get() : inlineElements.data(); }
    const T* ElementData() const {
        return heapAliases ? heapElements.get() : inlineElements.data();
    }
    // Room for at least `minimum` entries (never less than doubling, whatever the caller asks).
    void GrowPhysical(std::int32_t minimum) {
        std::int32_t length = std::max(minimum, PhysicalCapacity() * 2);
        if (length < 4) length = 4;
        auto aliases = std::make_unique<TypeAlias[]>(static_cast<std::size_t>(length));
        auto elements = std::make_unique<T[]>(static_cast<std::size_t>(length));
        TypeAlias* oldAliases = AliasData();
        T* oldElements = ElementData();
        for (std::int32_t i = 0; i < size; ++i) {
            aliases[i] = oldAliases[i];
            elements[i] = std::move(oldElements[i]);
            oldElements[i] = T{};
        }
        heapAliases = std::move(aliases);
        heapElements = std::move(elements);
        heapCapacity = length;
    }
    void Release() {
        if (heapAliases) {
            heapAliases.reset();
            heapElements.reset();
            heapCapacity = 0;
        } else {
            for (std::int32_t i = 0; i < size; ++i)
                inlineElements[i] = T{};
        }
        size = 0;
        logicalCapacity = 0;
    }
    void TakeFrom(TypeAliasCollection& other) {
        logicalCapacity = other.logicalCapacity;
        size = other.size;
        if (other.heapAliases) {
            heapAliases = std::move(other.heapAliases);
            heapElements = std::move(other.heapElements);
            heapCapacity = other.heapCapacity;
            other.heapCapacity = 0;
        } else {
            for (std::int32_t i = 0; i < size; ++i) {
                inlineAliases[i] = other.inlineAliases[i];
                inlineElements[i] = std::move(other.inlineElements[i]);
                other.inlineElements[i] = T{};
            }
        }
        other.size = 0;
        other.logicalCapacity = 0;
    }

    std::int32_t logicalCapacity = 0;
    std::int32_t size = 0;
    std::int32_t heapCapacity = 0;
    std::array<TypeAlias, InlineCapacity> inlineAliases{};
    std::array<T, InlineCapacity> inlineElements{};
    std::unique_ptr<TypeAlias[]> heapAliases;
    std::unique_ptr<T[]> heapElements;
};

}  // namespace Core
