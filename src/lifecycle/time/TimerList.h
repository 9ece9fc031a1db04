#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Project {

class SimpleTimer;

// The listed timers of a time system, in the order of a list sorted by finish with the latest
// first, so the earliest is the last entry. Entries are kept in order in short blocks, with a
// Fenwick tree over the block sizes for positions: inserting finds exactly the position a
// sorted list with binary-search insertion would give, in O(log n) plus a short block move, and
// taking the last entry is O(1) with the entries next to each other in memory.
//
// A key is the finish in ticks at the time the entry was listed. The same timer may be listed
// more than once; each entry is separate.
class TimerList {
public:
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
    std::int64_t LastKey() const { return blocks.back().back().key; }
    std::uint32_t LastPass() const { return blocks.back().back().pass; }
    bool LastDeferred() const { return blocks.back().back().deferred; }
    std::shared_ptr<SimpleTimer> PopLast();

    // Removes the entry of `timer` nearest the front. Linear in the number of entries.
    bool RemoveFirst(const SimpleTimer* timer);

    // Moves every key later by `delta` ticks, none past `limit`; the order does not change.
    void ShiftKeys(std::int64_t delta, std::int64_t limit);
    // Calls `visit(SimpleTimer&)` once per entry, front to back.
    template <typename Visit>
    void ForEachEntry(Visit&& visit) {
        for (auto& block : blocks) {
            for (auto& entry : block)
                visit(*entry.timer);
        }
    }
    // Entries front to back (latest first); for inspection and tests.
    std::vector<const SimpleTimer*> Entries() const;
    void Clear();

private:
    struct Entry {
        std::int64_t key = 0;
        std::uint32_t pass = 0;
        bool deferred = false;
        std::shared_ptr<SimpleTimer> timer;
    };
    using Block = std::vector<Entry>;

    // A block is split in two when it grows past this.
    static constexpr std::size_t MaxBlock = 128;

    // Entries of blocks before `block`.
    std::size_t Before(std::size_t block) const;
    void AddToSize(std::size_t block, std::int64_t delta);
    void RebuildIndex();
    // The block holding global position `position` (< count) and the offset in it.
    void Locate(std::size_t position, std::size_t& block, std::size_t& offset) const;
    std::size_t CountLater(std::int64_t key) const;
    std::size_t CountLaterOrEqual(std::int64_t key) const;

    std::vector<Block> blocks;
    // Per block, its smallest (last) key, for finding a key's block by binary search.
    std::vector<std::int64_t> lastKeys;
    // Fenwick tree over the block sizes (1-based).
    std::vector<std::int64_t> sizeTree;
    std::size_t count = 0;
};

}  // namespace Project
