#include "lifecycle/time/TimerList.h"

#include <algorithm>
#include <iterator>

#include "lifecycle/time/SimpleTimer.h"

namespace Project {

std::size_t TimerList::Before(std::size_t block) const {
    std::int64_t sum = 0;
    for (std::size_t i = block; i > 0; i &= i - 1)
        sum += sizeTree[i];
    return static_cast<std::size_t>(sum);
}

void TimerList::AddToSize(std::size_t block, std::int64_t delta) {
    for (std::size_t i = block + 1; i < sizeTree.size(); i += i & (~i + 1))
        sizeTree[i] += delta;
}

void TimerList::RebuildIndex() {
    lastKeys.resize(blocks.size());
    sizeTree.assign(blocks.size() + 1, 0);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        lastKeys[b] = blocks[b].back().key;
        sizeTree[b + 1] += static_cast<std::int64_t>(blocks[b].size());
        const std::size_t parent = (b + 1) + ((b + 1) & (~(b + 1) + 1));
        if (parent < sizeTree.size()) sizeTree[parent] += sizeTree[b + 1];
    }
}

void TimerList::Locate(std::size_t position, std::size_t& block, std::size_t& offset) const {
    // The largest block index whose preceding count is at most `position`.
    std::size_t index = 0;
    std::size_t rest = position;
    std::size_t step = 1;
    while (step * 2 < sizeTree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        const std::size_t next = index + step;
        if (next < sizeTree.size() && static_cast<std::size_t>(sizeTree[next]) <= rest) {
            index = next;
            rest -= static_cast<std::size_t>(sizeTree[next]);
        }
    }
    block = index;
    offset = rest;
}

std::size_t TimerList::CountLater(std::int64_t key) const {
    // Blocks run from later to earlier keys: the first block whose last key is not later than
    // `key` holds the boundary.
    const auto it = std::lower_bound(lastKeys.begin(), lastKeys.end(), key,
                                     [](std::int64_t last, std::int64_t k) { return last > k; });
    if (it == lastKeys.end()) return count;
    const auto block = static_cast<std::size_t>(it - lastKeys.begin());
    const Block& entries = blocks[block];
    const auto inner =
        std::lower_bound(entries.begin(), entries.end(), key,
                         [](const Entry& entry, std::int64_t k) { return entry.key > k; });
    return Before(block) + static_cast<std::size_t>(inner - entries.begin());
}

std::size_t TimerList::CountLaterOrEqual(std::int64_t key) const {
    const auto it = std::lower_bound(lastKeys.begin(), lastKeys.end(), key,
                                     [](std::int64_t last, std::int64_t k) { return last >= k; });
    if (it == lastKeys.end()) return count;
    const auto block = static_cast<std::size_t>(it - lastKeys.begin());
    const Block& entries = blocks[block];
    const auto inner =
        std::lower_bound(entries.begin(), entries.end(), key,
                         [](const Entry& entry, std::int64_t k) { return entry.key >= k; });
    return Before(block) + static_cast<std::size_t>(inner - entries.begin());
}

std::size_t TimerList::InsertPosition(std::int64_t key) const {
    // The entries of an equal key occupy [first, end); the list's binary search is replayed on
    // positions alone, since a position before `first` holds a later key and one at or after
    // `end` an earlier one.
    const std::size_t first = CountLater(key);
    const std::size_t end = CountLaterOrEqual(key);
    if (first == end) return first;
    std::int64_t lo = 0;
    std::int64_t hi = static_cast<std::int64_t>(count) - 1;
    while (hi >= lo) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (mid >= static_cast<std::int64_t>(first) && mid < static_cast<std::int64_t>(end)) {
            return static_cast<std::size_t>(mid);
        }
        if (mid < static_cast<std::int64_t>(first)) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<std::size_t>(lo);
}

void TimerList::Insert(std::shared_ptr<SimpleTimer> timer, std::int64_t key, std::uint32_t pass,
                       bool deferred) {
    Entry entry{key, pass, deferred, std::move(timer)};
    if (blocks.empty()) {
        blocks.emplace_back();
        blocks.back().reserve(MaxBlock + 1);
        blocks.back().push_back(std::move(entry));
        count = 1;
        RebuildIndex();
        return;
    }
    const std::size_t position = InsertPosition(key);
    std::size_t block = 0;
    std::size_t offset = 0;
    if (position == count) {
        block = blocks.size() - 1;
        offset = blocks[block].size();
    } else {
        Locate(position, block, offset);
    }
    Block& target = blocks[block];
    target.insert(target.begin() + static_cast<std::ptrdiff_t>(offset), std::move(entry));
    ++count;
    if (target.size() > MaxBlock) {
        // Split in halves; the block indices after it move, so the index is rebuilt.
        Block second;
        second.reserve(MaxBlock + 1);
        const auto half = target.begin() + static_cast<std::ptrdiff_t>(target.size() / 2);
        second.assign(std::make_move_iterator(half), std::make_move_iterator(target.end()));
        target.erase(half, target.end());
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(second));
        RebuildIndex();
        return;
    }
    lastKeys[block] = target.back().key;
    AddToSize(block, 1);
}

std::shared_ptr<SimpleTimer> TimerList::PopLast() {
    Block& last = blocks.back();
    std::shared_ptr<SimpleTimer> timer = std::move(last.back().timer);
    last.pop_back();
    --count;
    if (last.empty()) {
        // Dropping the last block leaves a valid tree over the blocks before it.
        blocks.pop_back();
        lastKeys.pop_back();
        sizeTree.pop_back();
    } else {
        lastKeys.back() = last.back().key;
        AddToSize(blocks.size() - 1, -1);
        // Timers due together are taken one after another: fetch the next ones' objects early,
        // they are rarely in the cache.
        const std::size_t size = last.size();
        __builtin_prefetch(last[size - 1].timer.get());
        if (size > 4) __builtin_prefetch(last[size - 4].timer.get());
    }
    return timer;
}

bool TimerList::RemoveFirst(const SimpleTimer* timer) {
    if (timer == nullptr) return false;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        Block& entries = blocks[b];
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->timer.get() != timer) continue;
            entries.erase(it);
            --count;
            if (entries.empty()) {
                blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(b));
                RebuildIndex();
            } else {
                lastKeys[b] = entries.back().key;
                AddToSize(b, -1);
            }
            return true;
        }
    }
    return false;
}

void TimerList::ShiftKeys(std::int64_t delta, std::int64_t limit) {
    const auto moved = [delta, limit](std::int64_t key) {
        return key > limit - delta ? limit : key + delta;
    };
    for (auto& block : blocks) {
        for (auto& entry : block)
            entry.key = moved(entry.key);
    }
    for (auto& key : lastKeys)
        key = moved(key);
}

std::vector<const SimpleTimer*> TimerList::Entries() const {
    std::vector<const SimpleTimer*> result;
    result.reserve(count);
    for (const auto& block : blocks) {
        for (const auto& entry : block)
            result.push_back(entry.timer.get());
    }
    return result;
}

void TimerList::Clear() {
    blocks.clear();
    lastKeys.clear();
    sizeTree.clear();
    count = 0;
}

}  // namespace Project
