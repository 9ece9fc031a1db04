#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Core {

// A hash map whose enumeration order is the order of its slots: a new key is appended, except
// that a key added after removals takes the slot of the most recently removed key (a last-in,
// first-out list of free slots). Saves are written in this order, so it must stay exactly so:
// entity tables, by-type indexes, reference maps and the integer dictionaries of saved bodies all
// enumerate through it. Keys are found through an open-addressing table of slot numbers, so
// adding a key allocates nothing beyond the two arrays' growth.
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
    // The pairs added in the order given; a repeated key is an error (std::invalid_argument).
    OrderedMap(std::initializer_list<std::pair<Key, Value>> pairs) {
        Reserve(pairs.size());
        for (const auto& [key, value] : pairs)
            Add(key, value);
    }

    // The same keys and values in the same enumeration order (the order is part of the bytes a
    // map is saved as).
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.Count() != b.Count()) return false;
        auto other = b.begin();
        for (const auto& entry : a) {
            const auto theirs = *other;
            if (!KeyEqual{}(entry.key, theirs.key) || !(entry.value == theirs.value)) return false;
            ++other;
        }
        return true;
    }

    std::size_t Count() const { return count; }
    bool Empty() const { return count == 0; }
    void Reserve(std::size_t capacity) {
        slots.reserve(capacity);
        if (capacity * 2 > buckets.size()) Rehash(BucketsFor(capacity));
    }

    bool Contains(const Key& key) const { return FindBucket(key) != NoBucket; }

    Value* Find(const Key& key) {
        const std::size_t bucket = FindBucket(key);
        return bucket == NoBucket ? nullptr : &*slots[buckets[bucket] - 1].value;
    }
    const Value* Find(const Key& key) const {
        const std::size_t bucket = FindBucket(key);
        return bucket == NoBucket ? nullptr : &*slots[buckets[bucket] - 1].value;
    }

    // A key already present is an error (std::invalid_argument) and changes nothing.
    Value& Add(const Key& key, Value value) {
        Grow();
        // One probe finds the key or the bucket it goes into.
        const std::size_t mask = buckets.size() - 1;
        std::size_t bucket = HomeBucket(key);
        std::size_t probe = 0;
        for (; buckets[bucket] != 0; bucket = (bucket + 1) & mask, ++probe)
            if (KeyEqual{}(slots[buckets[bucket] - 1].key, key))
                throw std::invalid_argument("key: an item with the same key is present");
        const std::size_t slot = TakeSlot(key, std::move(value));
        if (!scrambled && probe >= MaxProbe) {
            scrambled = true;
            Rehash(buckets.size());
        } else {
            buckets[bucket] = static_cast<std::uint32_t>(slot + 1);
        }
        ++count;
        return *slots[slot].value;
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
        const std::size_t bucket = FindBucket(key);
        if (bucket == NoBucket) return std::nullopt;
        const std::size_t freed = buckets[bucket] - 1;
        EraseBucket(bucket);
        --count;
        std::optional<Value> removed = std::move(slots[freed].value);
        slots[freed].value.reset();
        freeSlots.push_back(freed);
        return removed;
    }

    void Clear() {
        slots.clear();
        freeSlots.clear();
        buckets.clear();
        bucketBits = 0;
        scrambled = false;
        count = 0;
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
        Iterator(Owner* owner, std::size_t position) : owner(owner), position(position) {
            SkipFree();
        }
        Entry operator*() const {
            auto& current = owner->slots[position];
            return Entry{current.key, *current.value};
        }
        Iterator& operator++() {
            ++position;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const Iterator& other) const { return position == other.position; }

    private:
        void SkipFree() {
            while (position < owner->slots.size() && !owner->slots[position].value)
                ++position;
        }
        Owner* owner = nullptr;
        std::size_t position = 0;
    };

    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, slots.size()}; }
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, slots.size()}; }

private:
    static constexpr std::size_t NoBucket = static_cast<std::size_t>(-1);

    // At most half the buckets are used, so probes stay short.
    static std::size_t BucketsFor(std::size_t keys) {
        std::size_t size = 16;
        while (size < keys * 2)
            size *= 2;
        return size;
    }
    // Guids and aliases mostly come in runs of neighbours: the hash's own low bits put them in
    // neighbouring buckets, without collisions and a cache line for many. Keys that collide
    // instead (a stride of the table size, say) make long probes in such a table; the first
    // probe longer than this switches the map to Fibonacci hashing, which spreads any keys.
    static constexpr std::size_t MaxProbe = 32;

    std::size_t HomeBucket(const Key& key) const {
        const auto hash = static_cast<std::uint64_t>(Hash{}(key));
        if (!scrambled) return static_cast<std::size_t>(hash & (buckets.size() - 1));
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits));
    }
    std::size_t FindBucket(const Key& key) const {
        if (buckets.empty()) return NoBucket;
        const std::size_t mask = buckets.size() - 1;
        for (std::size_t bucket = HomeBucket(key);; bucket = (bucket + 1) & mask) {
            const std::uint32_t entry = buckets[bucket];
            if (entry == 0) return NoBucket;
            if (KeyEqual{}(slots[entry - 1].key, key)) return bucket;
        }
    }
    // False when the probe ran past MaxProbe in a table not yet scrambled (nothing placed).
    bool TryPlace(std::size_t slot) {
        const std::size_t mask = buckets.size() - 1;
        std::size_t bucket = HomeBucket(slots[slot].key);
        for (std::size_t probe = 0; buckets[bucket] != 0; ++probe) {
            if (!scrambled && probe == MaxProbe) return false;
            bucket = (bucket + 1) & mask;
        }
        buckets[bucket] = static_cast<std::uint32_t>(slot + 1);
        return true;
    }
    void Place(std::size_t slot) {
        if (TryPlace(slot)) return;
        // The slot's value is in place, so the rehash places it with the others.
        scrambled = true;
        Rehash(buckets.size());
    }
    // Places every key in a table of `size` buckets (the slot being added, too, when it is
    // already in `slots`).
    void Rehash(std::size_t size) {
        for (;;) {
            buckets.assign(size, 0);
            bucketBits = static_cast<unsigned>(std::countr_zero(size));
            bool placed = true;
            for (std::size_t slot = 0; slot < slots.size() && placed; ++slot)
                if (slots[slot].value) placed = TryPlace(slot);
            if (placed) return;
            scrambled = true;
        }
    }
    // Linear probing without tombstones: later entries of the probe run move back.
    void EraseBucket(std::size_t hole) {
        const std::size_t mask = buckets.size() - 1;
        std::size_t next = hole;
        for (;;) {
            next = (next + 1) & mask;
            const std::uint32_t entry = buckets[next];
            if (entry == 0) break;
            const std::size_t home = HomeBucket(slots[entry - 1].key);
            // The entry may fill the hole unless its home lies cyclically in (hole, next].
            const bool homeAfterHole =
                hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!homeAfterHole) {
                buckets[hole] = entry;
                hole = next;
            }
        }
        buckets[hole] = 0;
    }
    void Grow() {
        if ((count + 1) * 2 > buckets.size()) Rehash(BucketsFor(count + 1));
    }
    // The slot of a new key: the most recently freed one, else a new one at the end.
    std::size_t TakeSlot(const Key& key, Value&& value) {
        if (!freeSlots.empty()) {
            const std::size_t slot = freeSlots.back();
            freeSlots.pop_back();
            slots[slot].key = key;
            slots[slot].value.emplace(std::move(value));
            return slot;
        }
        slots.push_back(Slot{key, std::optional<Value>(std::move(value))});
        return slots.size() - 1;
    }
    Value& Insert(const Key& key, Value value) {
        Grow();
        const std::size_t slot = TakeSlot(key, std::move(value));
        Place(slot);
        ++count;
        return *slots[slot].value;
    }

    std::vector<Slot> slots;
    std::vector<std::size_t> freeSlots;
    // Per bucket the slot number plus one, 0 for an empty bucket.
    std::vector<std::uint32_t> buckets;
    unsigned bucketBits = 0;
    bool scrambled = false;
    std::size_t count = 0;
};

// The guid-keyed form used by entity tables.
template <typename Value>
using OrderedGuidMap = OrderedMap<std::int32_t, Value>;

}  // namespace Core
