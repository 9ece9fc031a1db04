#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/serialization/TypeAlias.h"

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
// over the first Size() places, searched by binary search. The arrays' length is the
// capacity; places from Size() on hold empty values. Reads allocate nothing.
template <typename T>
class TypeAliasCollection {
public:
    using Element = T;
    using GetResult = typename Detail::AliasElementAccess<T>::Result;
    static constexpr std::int32_t MaxCapacity = 2146435071;

    explicit TypeAliasCollection(std::int32_t capacity = 0) {
        if (capacity < 0) throw std::out_of_range("capacity");
        typeAliases.resize(static_cast<std::size_t>(capacity));
        elements.resize(static_cast<std::size_t>(capacity));
    }
    virtual ~TypeAliasCollection() = default;
    TypeAliasCollection(TypeAliasCollection&&) noexcept = default;
    TypeAliasCollection& operator=(TypeAliasCollection&&) noexcept = default;

    std::int32_t Size() const { return size; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(typeAliases.size()); }
    // Below Size() is an error; 0, negative or the current capacity change nothing.
    void SetCapacity(std::int32_t capacity) {
        if (capacity < size && size > 0) throw std::out_of_range("capacity");
        if (capacity <= 0 || capacity == Capacity()) return;
        std::vector<TypeAlias> newAliases(static_cast<std::size_t>(capacity));
        std::vector<T> newElements(static_cast<std::size_t>(capacity));
        for (std::int32_t i = 0; i < size; ++i) {
            newAliases[i] = typeAliases[i];
            newElements[i] = std::move(elements[i]);
        }
        typeAliases = std::move(newAliases);
        elements = std::move(newElements);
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
        std::int32_t lo = 0;
        std::int32_t hi = size - 1;
        while (lo <= hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            const TypeAlias stored = typeAliases[static_cast<std::size_t>(mid)];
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
        return Detail::AliasElementAccess<T>::View(elements[static_cast<std::size_t>(index)]);
    }
    // The stored slot itself, or null when absent.
    T* Find(TypeAlias alias) {
        const std::int32_t index = BinarySearch(alias);
        return index < 0 ? nullptr : &elements[static_cast<std::size_t>(index)];
    }
    const T* Find(TypeAlias alias) const {
        const std::int32_t index = BinarySearch(alias);
        return index < 0 ? nullptr : &elements[static_cast<std::size_t>(index)];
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
            auto& slot = elements[static_cast<std::size_t>(index)];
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
        if ((index > 0 && !(typeAliases[static_cast<std::size_t>(index - 1)] < alias)) ||
            (index < size && !(alias < typeAliases[static_cast<std::size_t>(index)])))
            throw std::invalid_argument("alias: out of order for the given index");
        return InsertUnchecked(alias, std::move(element), index);
    }

    TypeAlias AliasAt(std::int32_t index) const { return typeAliases.at(CheckedIndex(index)); }
    T& ElementAt(std::int32_t index) { return elements.at(CheckedIndex(index)); }
    const T& ElementAt(std::int32_t index) const { return elements.at(CheckedIndex(index)); }

    // Enumeration reads Size() afresh at every step: entries added meanwhile at a higher place
    // are visited. Adding may reallocate the arrays, so a visited reference is not kept.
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
        Iterator(Owner* owner, std::int32_t index) : owner_(owner), index_(index) {}
        decltype(auto) operator*() const {
            const auto i = static_cast<std::size_t>(index_);
            if constexpr (Pairs)
                return Pair{owner_->typeAliases[i], owner_->elements[i]};
            else
                return static_cast<ElementRef>(owner_->elements[i]);
        }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            auto copy = *this;
            ++index_;
            return copy;
        }
        bool operator==(std::default_sentinel_t) const { return index_ >= owner_->size; }

    private:
        Owner* owner_ = nullptr;
        std::int32_t index_ = 0;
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
        for (std::int32_t i = size; i > index; --i) {
            typeAliases[static_cast<std::size_t>(i)] = typeAliases[static_cast<std::size_t>(i - 1)];
            elements[static_cast<std::size_t>(i)] =
                std::move(elements[static_cast<std::size_t>(i - 1)]);
        }
        typeAliases[static_cast<std::size_t>(index)] = alias;
        auto& slot = elements[static_cast<std::size_t>(index)];
        slot = std::move(element);
        ++size;
        return slot;
    }
    std::size_t CheckedIndex(std::int32_t index) const {
        if (index < 0 || index >= size) throw std::out_of_range("index");
        return static_cast<std::size_t>(index);
    }

    // Both arrays always have the capacity as their length.
    std::vector<TypeAlias> typeAliases;
    std::vector<T> elements;
    std::int32_t size = 0;
};

}  // namespace Core
