#include "lifecycle/time/TimerList.h"

#include <algorithm>

#include "lifecycle/time/SimpleTimer.h"

namespace Project {

TimerList::TimerList() = default;

std::uint32_t TimerList::NextPriority() {
    // xorshift32: the tree only needs priorities that look random, not a good generator.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
}

void TimerList::Update(std::int32_t node) {
    Node& n = nodes_[node];
    n.size = 1 + Size(n.left) + Size(n.right);
    if (n.left >= 0) nodes_[n.left].parent = node;
    if (n.right >= 0) nodes_[n.right].parent = node;
}

void TimerList::Split(std::int32_t node, std::int32_t count, std::int32_t& left,
                      std::int32_t& right) {
    if (node < 0) {
        left = right = -1;
        return;
    }
    const std::int32_t leftSize = Size(nodes_[node].left);
    if (leftSize < count) {
        std::int32_t rest = -1;
        Split(nodes_[node].right, count - leftSize - 1, rest, right);
        nodes_[node].right = rest;
        left = node;
    } else {
        std::int32_t rest = -1;
        Split(nodes_[node].left, count, left, rest);
        nodes_[node].left = rest;
        right = node;
    }
    Update(node);
    nodes_[node].parent = -1;
}

std::int32_t TimerList::Merge(std::int32_t left, std::int32_t right) {
    if (left < 0) return right;
    if (right < 0) return left;
    if (nodes_[left].priority > nodes_[right].priority) {
        nodes_[left].right = Merge(nodes_[left].right, right);
        Update(left);
        nodes_[left].parent = -1;
        return left;
    }
    nodes_[right].left = Merge(left, nodes_[right].left);
    Update(right);
    nodes_[right].parent = -1;
    return right;
}

std::int32_t TimerList::CountLater(std::int64_t key) const {
    std::int32_t count = 0;
    for (std::int32_t node = root_; node >= 0;) {
        if (nodes_[node].key > key) {
            count += Size(nodes_[node].left) + 1;
            node = nodes_[node].right;
        } else {
            node = nodes_[node].left;
        }
    }
    return count;
}

std::int32_t TimerList::CountLaterOrEqual(std::int64_t key) const {
    std::int32_t count = 0;
    for (std::int32_t node = root_; node >= 0;) {
        if (nodes_[node].key >= key) {
            count += Size(nodes_[node].left) + 1;
            node = nodes_[node].right;
        } else {
            node = nodes_[node].left;
        }
    }
    return count;
}

std::size_t TimerList::InsertPosition(std::int64_t key) const {
    // The entries of an equal key occupy [first, end); the list's binary search is replayed on
    // positions alone, since a position before `first` holds a later key and one at or after
    // `end` an earlier one.
    const std::int32_t first = CountLater(key);
    const std::int32_t end = CountLaterOrEqual(key);
    if (first == end) return static_cast<std::size_t>(first);
    std::int32_t lo = 0;
    std::int32_t hi = Size(root_) - 1;
    while (hi >= lo) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (mid >= first && mid < end) return static_cast<std::size_t>(mid);
        if (mid < first) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<std::size_t>(lo);
}

void TimerList::Insert(std::shared_ptr<SimpleTimer> timer, std::int64_t key, std::uint32_t pass,
                       bool deferred) {
    const auto position = static_cast<std::int32_t>(InsertPosition(key));
    std::int32_t node;
    if (!free_.empty()) {
        node = free_.back();
        free_.pop_back();
        nodes_[node] = Node{};
        timers_[node] = std::move(timer);
    } else {
        node = static_cast<std::int32_t>(nodes_.size());
        nodes_.emplace_back();
        timers_.push_back(std::move(timer));
    }
    Node& n = nodes_[node];
    n.key = key;
    n.pass = pass;
    n.deferred = deferred;
    n.priority = NextPriority();

    std::int32_t left = -1;
    std::int32_t right = -1;
    Split(root_, position, left, right);
    root_ = Merge(Merge(left, node), right);
    nodes_[root_].parent = -1;
    last_ = -1;
}

std::int32_t TimerList::Last() const {
    if (last_ < 0) {
        std::int32_t node = root_;
        while (nodes_[node].right >= 0)
            node = nodes_[node].right;
        last_ = node;
    }
    return last_;
}

std::int32_t TimerList::Rank(std::int32_t node) const {
    std::int32_t rank = Size(nodes_[node].left);
    for (std::int32_t child = node, parent = nodes_[node].parent; parent >= 0;
         child = parent, parent = nodes_[parent].parent) {
        if (nodes_[parent].right == child) rank += Size(nodes_[parent].left) + 1;
    }
    return rank;
}

std::shared_ptr<SimpleTimer> TimerList::Remove(std::int32_t node) {
    const std::int32_t parent = nodes_[node].parent;
    const std::int32_t replacement = Merge(nodes_[node].left, nodes_[node].right);
    if (replacement >= 0) nodes_[replacement].parent = parent;
    if (parent < 0) {
        root_ = replacement;
    } else if (nodes_[parent].left == node) {
        nodes_[parent].left = replacement;
    } else {
        nodes_[parent].right = replacement;
    }
    for (std::int32_t up = parent; up >= 0; up = nodes_[up].parent)
        --nodes_[up].size;

    if (last_ == node) {
        // The last entry has no right child: its successor as last is the rightmost of what
        // replaced it, or its parent.
        if (replacement >= 0) {
            std::int32_t next = replacement;
            while (nodes_[next].right >= 0)
                next = nodes_[next].right;
            last_ = next;
        } else {
            last_ = parent;
        }
    } else {
        last_ = -1;
    }
    std::shared_ptr<SimpleTimer> timer = std::move(timers_[node]);
    timers_[node] = nullptr;
    free_.push_back(node);
    return timer;
}

std::shared_ptr<SimpleTimer> TimerList::PopLast() {
    return Remove(Last());
}

bool TimerList::RemoveFirst(const SimpleTimer* timer) {
    std::int32_t best = -1;
    std::int32_t bestRank = 0;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].get() != timer || timer == nullptr) continue;
        const auto node = static_cast<std::int32_t>(i);
        const std::int32_t rank = Rank(node);
        if (best < 0 || rank < bestRank) {
            best = node;
            bestRank = rank;
        }
    }
    if (best < 0) return false;
    Remove(best);
    return true;
}

void TimerList::ShiftKeys(std::int64_t delta) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (timers_[i]) nodes_[i].key += delta;
    }
}

std::vector<const SimpleTimer*> TimerList::Entries() const {
    std::vector<const SimpleTimer*> result;
    result.reserve(Count());
    // In-order walk without recursion: left subtree, node, right subtree.
    std::vector<std::int32_t> stack;
    std::int32_t node = root_;
    while (node >= 0 || !stack.empty()) {
        while (node >= 0) {
            stack.push_back(node);
            node = nodes_[node].left;
        }
        node = stack.back();
        stack.pop_back();
        result.push_back(timers_[node].get());
        node = nodes_[node].right;
    }
    return result;
}

void TimerList::Clear() {
    nodes_.clear();
    timers_.clear();
    free_.clear();
    root_ = -1;
    last_ = -1;
}

}  // namespace Project
