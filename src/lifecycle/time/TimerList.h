#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lifecycle/time/TimerNodePool.h"

namespace Project {

class SimpleTimer;

// The listed timers of a time system, in the order of a list sorted by finish with the latest
// first, so the earliest is the last entry. Entries sit in order in the leaves of a B+ tree whose
// inner nodes count the entries below each child and know each child's last (smallest) key:
// inserting finds exactly the position a sorted list with binary-search insertion would give and
// puts the entry there in O(log n) (a split touches one node per level, never the whole index),
// and taking the last entry walks only the tree's right edge. A leaf orders only its keys and a
// byte per entry naming the place of the entry's timer, which does not move: an insert shifts a
// few hundred bytes, and the walk down fetches the leaf's keys and the new timer's place
// together. The nodes come from the list's own pool, which gives all of its memory back
// whenever the list empties.
//
// A key is the finish in ticks at the time the entry was listed. The same timer may be listed
// more than once; each entry is separate.
class TimerList {
public:
    TimerList();
    ~TimerList();
    TimerList(const TimerList&) = delete;
    TimerList& operator=(const TimerList&) = delete;

    std::size_t Count() const { return count; }
    bool Empty() const { return count == 0; }

    // Inserts at the position the list's binary search finds for `key`: after every later
    // entry, and among entries of an equal key in front of the one the search lands on (so it
    // fires after it). `deferred` marks an entry that must not fire in the pass `pass`.
    void Insert(std::shared_ptr<SimpleTimer> timer, std::int64_t key, std::uint32_t pass,
                bool deferred);
    // The position Insert would choose for `key`, counted from the front (latest first).
    std::size_t InsertPosition(std::int64_t key) const;

    // The last entry (the earliest finish). Only when not empty.
    std::int64_t LastKey() const { return lastLeaf->keys[lastLeaf->size - 1]; }
    std::uint32_t LastPass() const { return lastLeaf->At(lastLeaf->size - 1).pass; }
    bool LastDeferred() const { return lastLeaf->At(lastLeaf->size - 1).deferred; }
    std::shared_ptr<SimpleTimer> PopLast() {
        Leaf& leaf = *lastLeaf;
        if (leaf.size == 1) return PopLastEmptying();
        --count;
        std::shared_ptr<SimpleTimer> timer = leaf.Take(leaf.size - 1);
        // Only the right edge counts the entry: one step per level.
        const std::int64_t last = leaf.keys[leaf.size - 1];
        for (Inner* inner : rightEdge) {
            --inner->sizes[inner->size - 1];
            --inner->total;
            inner->lastKeys[inner->size - 1] = last;
        }
        // Timers due together are taken one after another: fetch the next ones' objects early,
        // they are rarely in the cache.
        __builtin_prefetch(leaf.At(leaf.size - 1).timer.get());
        if (leaf.size > 4) __builtin_prefetch(leaf.At(leaf.size - 4).timer.get());
        return timer;
    }

    // Removes the entry of `timer` nearest the front. Linear in the number of entries.
    bool RemoveFirst(const SimpleTimer* timer);

    // Moves every key later by `delta` ticks, none past `limit`; the order does not change.
    void ShiftKeys(std::int64_t delta, std::int64_t limit);
    // Calls `visit(SimpleTimer&)` once per entry, front to back.
    template <typename Visit>
    void ForEachEntry(Visit&& visit) {
        if (root) VisitEntries(*root, visit);
    }
    // Entries front to back (latest first); for inspection and tests.
    std::vector<const SimpleTimer*> Entries() const;
    void Clear();
    // The bytes the list holds for its nodes; none while it is empty.
    std::size_t NodeMemory() const { return pool.ReservedBytes(); }

private:
    // A leaf holds up to MaxLeaf entries, an inner node up to MaxChildren children; one more
    // place each lets a node overflow by one before it is split in halves.
    static constexpr std::size_t MaxLeaf = 64;
    static constexpr std::size_t MaxChildren = 64;

    struct Node {
        bool leaf = true;
        bool leafChildren = false;  // of an inner node
        std::uint32_t size = 0;     // entries of a leaf, children of an inner node
    };
    // The cache lines from a leaf's start that a search of it reads: header, places and keys.
    static constexpr std::size_t SearchLines = 10;
    // The keys apart from the rest, so a search reads only them.
    struct Payload {
        std::shared_ptr<SimpleTimer> timer;
        std::uint32_t pass = 0;
        bool deferred = false;
    };
    // Per entry, front to back: its key and the place of its payload. `places` names every
    // place once: after the entries' places come the empty ones, the next entry's payload going
    // to places[size]. A payload stays in its place while its entry is in the leaf. A new or
    // split leaf has its entries in the places 0 to size - 1 and the empty ones in order, so
    // until an entry leaves it, places[size] is `size` and the walk down can fetch the payload's
    // place before reading the leaf.
    struct alignas(64) Leaf : Node {
        std::uint8_t places[MaxLeaf + 1];
        std::int64_t keys[MaxLeaf + 1];
        Payload payloads[MaxLeaf + 1];

        Leaf() {
            for (std::uint32_t i = 0; i <= MaxLeaf; ++i)
                places[i] = static_cast<std::uint8_t>(i);
        }
        Payload& At(std::uint32_t position) { return payloads[places[position]]; }
        const Payload& At(std::uint32_t position) const { return payloads[places[position]]; }
        // Removes the entry at `position` and answers its timer; its place becomes the first
        // empty one.
        std::shared_ptr<SimpleTimer> Take(std::uint32_t position) {
            const std::uint8_t place = places[position];
            std::shared_ptr<SimpleTimer> timer = std::move(payloads[place].timer);
            for (std::uint32_t i = position + 1; i < size; ++i) {
                keys[i - 1] = keys[i];
                places[i - 1] = places[i];
            }
            --size;
            places[size] = place;
            return timer;
        }
    };
    static_assert(MaxLeaf < 256, "a leaf names its places in a byte");
    static_assert(sizeof(Node) + sizeof(Leaf::places) + 7 + sizeof(Leaf::keys) <= SearchLines * 64,
                  "a search reads the header, places and keys");
    // Per child, front to back: the child, the entries under it and its last (smallest) key.
    struct Inner : Node {
        std::int64_t lastKeys[MaxChildren + 1];
        std::size_t sizes[MaxChildren + 1];
        Node* children[MaxChildren + 1];
        std::size_t total = 0;
    };

    template <typename Visit>
    static void VisitEntries(Node& node, Visit& visit) {
        if (node.leaf) {
            auto& leaf = static_cast<Leaf&>(node);
            for (std::uint32_t i = 0; i < leaf.size; ++i)
                visit(*leaf.At(i).timer);
            return;
        }
        auto& inner = static_cast<Inner&>(node);
        for (std::uint32_t i = 0; i < inner.size; ++i)
            VisitEntries(*inner.children[i], visit);
    }

    Leaf* NewLeaf();
    Inner* NewInner();
    // Gives a node and everything below it back to the pool.
    void Destroy(Node* node);
    // Ends the entries under `node` without returning nodes one by one: for the whole tree,
    // before the pool is released.
    static void DestroyEntries(Node& node);
    // Forgets the tree and gives the pool's memory back.
    void Reset();
    static std::size_t SizeOf(const Node& node);
    static std::int64_t LastKeyOf(const Node& node);
    // Entries before the first one whose key is not later than `key` (orEqual: not later or
    // equal).
    std::size_t CountBefore(std::int64_t key, bool orEqual) const;
    // Inserts at `position` under `node`; answers the right half when the node was split.
    Node* InsertAt(Node& node, std::size_t position, std::int64_t key, Payload&& payload);
    // Splits a node grown past its bound; answers the right half, or null.
    Node* SplitIfFull(Node& node);
    // After the child at `index` of `parent` grew by one entry and maybe split off `split`.
    static void Grown(Inner& parent, std::uint32_t index, Node* split);
    // Inserts a key that no entry holds yet in one walk down: false (nothing changed) when an
    // entry of the key exists, whose place the list's binary search decides. `split` tells
    // whether a node split (the only way the right edge changes).
    bool InsertNewKey(std::int64_t key, Payload& payload, bool& split);
    void GrowRoot(Node* split);
    // Removes the entry at `position` under `node`; answers whether the node is now empty.
    bool RemoveAt(Node& node, std::size_t position);
    // PopLast when the last leaf holds one entry, which then leaves the tree.
    std::shared_ptr<SimpleTimer> PopLastEmptying();
    void ShrinkRoot();
    // The right edge of the tree, root first, ending at the last leaf.
    void FindLastLeaf();

    static constexpr std::size_t NodeBlock = sizeof(Leaf) > sizeof(Inner) ? sizeof(Leaf)
                                                                          : sizeof(Inner);

    TimerNodePool pool{NodeBlock};
    Node* root = nullptr;
    Leaf* lastLeaf = nullptr;
    std::vector<Inner*> rightEdge;
    std::size_t count = 0;
};

}  // namespace Project
