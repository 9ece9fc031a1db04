#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Project {

class SimpleTimer;

// The listed timers of a time system, in the order of a list sorted by finish with the latest
// first, so the earliest is the last entry. It is kept as an implicit treap (a balanced tree
// addressed by position), which gives the exact positions a sorted list with binary-search
// insertion would give while inserting and taking the last entry in O(log n).
//
// A key is the finish in ticks at the time the entry was listed. The same timer may be listed
// more than once; each entry is separate.
class TimerList {
public:
    TimerList();

    std::size_t Count() const { return static_cast<std::size_t>(Size(root_)); }
    bool Empty() const { return root_ < 0; }

    // Inserts at the position the list's binary search finds for `key`: after every later
    // entry, and among entries of an equal key in front of the one the search lands on (so it
    // fires after it). `deferred` marks an entry that must not fire in the current pass.
    void Insert(std::shared_ptr<SimpleTimer> timer, std::int64_t key, std::uint32_t pass,
                bool deferred);
    // The position Insert would choose for `key`, counted from the front (latest first).
    std::size_t InsertPosition(std::int64_t key) const;

    // The last entry (the earliest finish). Only when not empty.
    std::int64_t LastKey() const { return nodes_[Last()].key; }
    std::uint32_t LastPass() const { return nodes_[Last()].pass; }
    bool LastDeferred() const { return nodes_[Last()].deferred; }
    std::shared_ptr<SimpleTimer> PopLast();

    // Removes the entry of `timer` nearest the front. Linear in the number of entries.
    bool RemoveFirst(const SimpleTimer* timer);

    // Moves every key by `delta` ticks; the order does not change.
    void ShiftKeys(std::int64_t delta);
    // Calls `visit(SimpleTimer&)` once per entry, in no particular order.
    template <typename Visit>
    void ForEachEntry(Visit&& visit) {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (timers_[i]) visit(*timers_[i]);
        }
    }
    // Entries front to back (latest first); for inspection and tests.
    std::vector<const SimpleTimer*> Entries() const;
    void Clear();

private:
    struct Node {
        std::int64_t key = 0;
        std::uint32_t priority = 0;
        std::uint32_t pass = 0;
        std::int32_t left = -1;
        std::int32_t right = -1;
        std::int32_t parent = -1;
        std::int32_t size = 1;
        bool deferred = false;
    };

    std::int32_t Size(std::int32_t node) const { return node < 0 ? 0 : nodes_[node].size; }
    void Update(std::int32_t node);
    void Split(std::int32_t node, std::int32_t count, std::int32_t& left, std::int32_t& right);
    std::int32_t Merge(std::int32_t left, std::int32_t right);
    std::int32_t Last() const;
    std::int32_t Rank(std::int32_t node) const;
    // Unlinks `node` from the tree and returns its timer; the slot goes back to the free list.
    std::shared_ptr<SimpleTimer> Remove(std::int32_t node);
    std::int32_t CountLater(std::int64_t key) const;
    std::int32_t CountLaterOrEqual(std::int64_t key) const;
    std::uint32_t NextPriority();

    std::vector<Node> nodes_;
    std::vector<std::shared_ptr<SimpleTimer>> timers_;
    std::vector<std::int32_t> free_;
    std::int32_t root_ = -1;
    mutable std::int32_t last_ = -1;
    std::uint32_t seed_ = 2463534242u;
};

}  // namespace Project
