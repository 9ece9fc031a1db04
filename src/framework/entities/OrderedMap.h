#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Core {

// A hash map whose enumeration order is the order of its slots: a new key is appended, except
// that a key added after removals takes the slot of the most recently removed key (a last-in,
// first-out list of free slots). Saves are written in this order, so it must stay exactly so:
// entity tables, by-type indexes and reference maps all enumerate through it.
template <typename Key, typename Value, typename Hash = std::hash<Key>,
          typename KeyEqual = std::equal_to<Key>>
class OrderedMap {
    struct Slot {
        Key key{};
        std::optional<Value> value;
    };

public:
    OrderedMap() = default;
    explicit OrderedMap(std::size_t capacity) { Reserve(capacity); }

    std::size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }
    void Reserve(std::size_t capacity) {
        slots_.reserve(capacity);
        index_.reserve(capacity);
    }

    bool Contains(const Key& key) const { return index_.find(key) != index_.end(); }

    Value* Find(const Key& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &*slots_[it->second].value;
    }
    const Value* Find(const Key& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &*slots_[it->second].value;
    }

    // A key already present is an error (std::invalid_argument) and changes nothing.
    Value& Add(const Key& key, Value value) {
        if (Contains(key)) throw std::invalid_argument("key: an item with the same key is present");
        return Insert(key, std::move(value));
    }
    // Replaces the value of a present key in its slot, else adds.
    Value& Set(const Key& key, Value value) {
        if (Value* present = Find(key)) {
            *present = std::move(value);
            return *present;
        }
        return Insert(key, std::move(value));
    }
    // The value of the key, made by its default constructor when absent.
    Value& GetOrAdd(const Key& key) {
        if (Value* present = Find(key)) return *present;
        return Insert(key, Value{});
    }

    // Removes the key and hands its value back; nothing when absent.
    std::optional<Value> Remove(const Key& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        const std::size_t slot = it->second;
        index_.erase(it);
        std::optional<Value> removed = std::move(slots_[slot].value);
        slots_[slot].value.reset();
        freeSlots_.push_back(slot);
        return removed;
    }

    void Clear() {
        slots_.clear();
        freeSlots_.clear();
        index_.clear();
    }

    template <bool Const>
    class Iterator {
        using Owner = std::conditional_t<Const, const OrderedMap, OrderedMap>;
        using ValueRef = std::conditional_t<Const, const Value&, Value&>;

    public:
        struct Entry {
            const Key& key;
            ValueRef value;
        };
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Owner* owner, std::size_t slot) : owner_(owner), slot_(slot) { SkipFree(); }
        Entry operator*() const {
            auto& slot = owner_->slots_[slot_];
            return Entry{slot.key, *slot.value};
        }
        Iterator& operator++() {
            ++slot_;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const Iterator& other) const { return slot_ == other.slot_; }

    private:
        void SkipFree() {
            while (slot_ < owner_->slots_.size() && !owner_->slots_[slot_].value)
                ++slot_;
        }
        Owner* owner_ = nullptr;
        std::size_t slot_ = 0;
    };

    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, slots_.size()}; }
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, slots_.size()}; }

private:
    Value& Insert(const Key& key, Value value) {
        std::size_t slot;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            slots_[slot].key = key;
            slots_[slot].value.emplace(std::move(value));
        } else {
            slot = slots_.size();
            slots_.push_back(Slot{key, std::optional<Value>(std::move(value))});
        }
        index_.emplace(key, slot);
        return *slots_[slot].value;
    }

    std::vector<Slot> slots_;
    std::vector<std::size_t> freeSlots_;
    std::unordered_map<Key, std::size_t, Hash, KeyEqual> index_;
};

// The guid-keyed form used by entity tables.
template <typename Value>
using OrderedGuidMap = OrderedMap<std::int32_t, Value>;

}  // namespace Core
