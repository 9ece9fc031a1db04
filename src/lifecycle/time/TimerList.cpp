#include "lifecycle/time/TimerList.h"

#include <algorithm>
#include <iterator>

#include "lifecycle/time/SimpleTimer.h"

namespace Project {

namespace {

// Asks for the first `Lines` cache lines at `at` at once, so their misses overlap rather than
// follow one another as a binary search goes.
template <std::size_t Lines>
void PrefetchLines(const void* at) {
    const auto* bytes = static_cast<const char*>(at);
    for (std::size_t line = 0; line < Lines; ++line)
        __builtin_prefetch(bytes + line * 64);
}

}  // namespace

TimerList::TimerList() = default;

TimerList::~TimerList() {
    if (root != nullptr) DestroyEntries(*root);
}

TimerList::Leaf* TimerList::NewLeaf() {
    return new (pool.Allocate()) Leaf();
}

TimerList::Inner* TimerList::NewInner() {
    auto* inner = new (pool.Allocate()) Inner();
    inner->leaf = false;
    return inner;
}

void TimerList::Destroy(Node* node) {
    if (node == nullptr) return;
    if (node->leaf) {
        static_cast<Leaf*>(node)->~Leaf();
        pool.Free(node);
        return;
    }
    auto* inner = static_cast<Inner*>(node);
    for (std::uint32_t i = 0; i < inner->size; ++i)
        Destroy(inner->children[i]);
    inner->~Inner();
    pool.Free(inner);
}

void TimerList::DestroyEntries(Node& node) {
    if (node.leaf) {
        static_cast<Leaf&>(node).~Leaf();
        return;
    }
    auto& inner = static_cast<Inner&>(node);
    for (std::uint32_t i = 0; i < inner.size; ++i)
        DestroyEntries(*inner.children[i]);
    inner.~Inner();
}

void TimerList::Reset() {
    if (root != nullptr) DestroyEntries(*root);
    root = nullptr;
    lastLeaf = nullptr;
    rightEdge.clear();
    count = 0;
    pool.Release();
}

std::size_t TimerList::SizeOf(const Node& node) {
    return node.leaf ? node.size : static_cast<const Inner&>(node).total;
}

std::int64_t TimerList::LastKeyOf(const Node& node) {
    if (node.leaf) return static_cast<const Leaf&>(node).keys[node.size - 1];
    return static_cast<const Inner&>(node).lastKeys[node.size - 1];
}

std::size_t TimerList::CountBefore(std::int64_t key, bool orEqual) const {
    // Keys run from later to earlier: skip the children whose last key is still later (or, with
    // orEqual, not earlier) than `key`.
    const auto before = [key, orEqual](std::int64_t other) {
        return orEqual ? other >= key : other > key;
    };
    if (root == nullptr) return 0;
    std::size_t result = 0;
    const Node* node = root;
    while (!node->leaf) {
        const auto& inner = static_cast<const Inner&>(*node);
        std::uint32_t i = 0;
        while (i < inner.size && before(inner.lastKeys[i])) {
            result += inner.sizes[i];
            ++i;
        }
        if (i == inner.size) return result;
        node = inner.children[i];
    }
    const auto& leaf = static_cast<const Leaf&>(*node);
    const std::int64_t* at = std::partition_point(leaf.keys, leaf.keys + leaf.size, before);
    return result + static_cast<std::size_t>(at - leaf.keys);
}

std::size_t TimerList::InsertPosition(std::int64_t key) const {
    // The entries of an equal key occupy [first, end); the list's binary search is replayed on
    // positions alone, since a position before `first` holds a later key and one at or after
    // `end` an earlier one.
    const std::size_t first = CountBefore(key, false);
    const std::size_t end = CountBefore(key, true);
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

TimerList::Node* TimerList::SplitIfFull(Node& node) {
    if (node.leaf) {
        if (node.size <= MaxLeaf) return nullptr;
        auto& leaf = static_cast<Leaf&>(node);
        Leaf* right = NewLeaf();
        const std::uint32_t keep = MaxLeaf / 2;
        right->size = leaf.size - keep;
        std::copy(leaf.keys + keep, leaf.keys + leaf.size, right->keys);
        for (std::uint32_t i = keep; i < leaf.size; ++i)
            right->payloads[i - keep] = std::move(leaf.At(i));
        // The kept entries' payloads in places past the kept count move into the places below
        // it that are empty, so the empty places follow in order.
        bool taken[MaxLeaf + 1] = {};
        for (std::uint32_t i = 0; i < keep; ++i)
            taken[leaf.places[i]] = true;
        std::uint8_t empty = 0;
        for (std::uint32_t i = 0; i < keep; ++i) {
            if (leaf.places[i] < keep) continue;
            while (taken[empty])
                ++empty;
            leaf.payloads[empty] = std::move(leaf.payloads[leaf.places[i]]);
            leaf.places[i] = empty++;
        }
        for (std::uint32_t i = keep; i <= MaxLeaf; ++i)
            leaf.places[i] = static_cast<std::uint8_t>(i);
        leaf.size = keep;
        return right;
    }
    if (node.size <= MaxChildren) return nullptr;
    auto& inner = static_cast<Inner&>(node);
    Inner* right = NewInner();
    right->leafChildren = inner.leafChildren;
    const std::uint32_t keep = MaxChildren / 2;
    right->size = inner.size - keep;
    for (std::uint32_t c = keep; c < inner.size; ++c) {
        right->children[c - keep] = inner.children[c];
        right->sizes[c - keep] = inner.sizes[c];
        right->lastKeys[c - keep] = inner.lastKeys[c];
        right->total += inner.sizes[c];
    }
    inner.size = keep;
    inner.total -= right->total;
    return right;
}

void TimerList::Grown(Inner& parent, std::uint32_t index, Node* split) {
    const Node& child = *parent.children[index];
    ++parent.total;
    parent.lastKeys[index] = LastKeyOf(child);
    if (split == nullptr) {
        ++parent.sizes[index];
        return;
    }
    parent.sizes[index] = SizeOf(child);
    for (std::uint32_t c = parent.size; c > index + 1; --c) {
        parent.children[c] = parent.children[c - 1];
        parent.sizes[c] = parent.sizes[c - 1];
        parent.lastKeys[c] = parent.lastKeys[c - 1];
    }
    parent.children[index + 1] = split;
    parent.sizes[index + 1] = SizeOf(*split);
    parent.lastKeys[index + 1] = LastKeyOf(*split);
    ++parent.size;
}

TimerList::Node* TimerList::InsertAt(Node& node, std::size_t position, std::int64_t key,
                                     Payload&& payload) {
    if (node.leaf) {
        auto& leaf = static_cast<Leaf&>(node);
        const std::uint8_t place = leaf.places[leaf.size];
        std::copy_backward(leaf.keys + position, leaf.keys + leaf.size, leaf.keys + leaf.size + 1);
        std::copy_backward(leaf.places + position, leaf.places + leaf.size,
                           leaf.places + leaf.size + 1);
        leaf.keys[position] = key;
        leaf.places[position] = place;
        leaf.payloads[place] = std::move(payload);
        ++leaf.size;
        return SplitIfFull(leaf);
    }
    // The child holding the position; the end of one child is the start of the next, so a
    // position at a boundary goes to the end of the earlier child.
    auto& inner = static_cast<Inner&>(node);
    std::uint32_t i = 0;
    while (i + 1 < inner.size && position > inner.sizes[i]) {
        position -= inner.sizes[i];
        ++i;
    }
    Node* split = InsertAt(*inner.children[i], position, key, std::move(payload));
    Grown(inner, i, split);
    return SplitIfFull(inner);
}

bool TimerList::InsertNewKey(std::int64_t key, Payload& payload, bool& splitAny) {
    // The walk of CountBefore(key, false), remembering the way down.
    constexpr std::size_t MaxDepth = 32;
    Inner* path[MaxDepth];
    std::uint32_t indices[MaxDepth];
    std::size_t depth = 0;
    Node* node = root;
    while (!node->leaf) {
        auto& inner = static_cast<Inner&>(*node);
        const std::int64_t* at =
            std::partition_point(inner.lastKeys, inner.lastKeys + inner.size,
                                 [key](std::int64_t last) { return last > key; });
        // Every entry is later: the end of the list, in the last child.
        auto i = static_cast<std::uint32_t>(at - inner.lastKeys);
        if (i == inner.size) i = inner.size - 1;
        if (depth == MaxDepth) return false;
        path[depth] = &inner;
        indices[depth] = i;
        ++depth;
        node = inner.children[i];
        // What the walk reads of the child, fetched together before it is read: a leaf's
        // search lines and the place its new payload most likely goes to, known from the count
        // here; the whole of an inner node, whose child and count a search picks.
        if (inner.leafChildren) {
            PrefetchLines<SearchLines>(node);
            const Payload* place = &static_cast<Leaf*>(node)->payloads[inner.sizes[i]];
            __builtin_prefetch(place, 1);
            __builtin_prefetch(reinterpret_cast<const char*>(place + 1) - 1, 1);
        } else {
            PrefetchLines<sizeof(Inner) / 64>(node);
        }
    }
    auto& leaf = static_cast<Leaf&>(*node);
    const std::int64_t* at = std::partition_point(
        leaf.keys, leaf.keys + leaf.size, [key](std::int64_t other) { return other > key; });
    const auto offset = static_cast<std::size_t>(at - leaf.keys);
    if (offset < leaf.size && leaf.keys[offset] == key) return false;
    Node* split = InsertAt(leaf, offset, key, std::move(payload));
    splitAny = split != nullptr;
    while (depth > 0) {
        --depth;
        Grown(*path[depth], indices[depth], split);
        split = SplitIfFull(*path[depth]);
    }
    ++count;
    if (split != nullptr) GrowRoot(split);
    return true;
}

void TimerList::GrowRoot(Node* split) {
    // The root split: a new root above both halves.
    Inner* top = NewInner();
    top->leafChildren = root->leaf;
    top->size = 2;
    top->children[0] = root;
    top->children[1] = split;
    top->sizes[0] = SizeOf(*root);
    top->sizes[1] = SizeOf(*split);
    top->lastKeys[0] = LastKeyOf(*root);
    top->lastKeys[1] = LastKeyOf(*split);
    top->total = count;
    root = top;
}

void TimerList::Insert(std::shared_ptr<SimpleTimer> timer, std::int64_t key, std::uint32_t pass,
                       bool deferred) {
    Payload payload{std::move(timer), pass, deferred};
    const bool wasEmpty = root == nullptr;
    if (wasEmpty) root = NewLeaf();
    // Finishes are mostly distinct: one walk down. Among equal keys the position decides.
    bool split = false;
    if (!InsertNewKey(key, payload, split)) {
        const std::size_t position = InsertPosition(key);
        Node* rootSplit = InsertAt(*root, position, key, std::move(payload));
        ++count;
        if (rootSplit != nullptr) GrowRoot(rootSplit);
        split = true;  // maybe below the root; the walk below finds out
    }
    // Without a split the last leaf and the path to it stay as they were.
    if (wasEmpty || split) FindLastLeaf();
}

std::shared_ptr<SimpleTimer> TimerList::PopLastEmptying() {
    Leaf& leaf = *lastLeaf;
    std::shared_ptr<SimpleTimer> timer = leaf.Take(0);
    --count;
    // The last leaf emptied: it leaves the tree, with every inner node it was the only child of.
    Node* emptied = &leaf;
    for (auto it = rightEdge.rbegin(); it != rightEdge.rend(); ++it) {
        Inner& inner = **it;
        --inner.total;
        Destroy(emptied);
        --inner.size;
        if (inner.size > 0) {
            const std::int64_t last = LastKeyOf(*inner.children[inner.size - 1]);
            for (auto up = it; up != rightEdge.rend(); ++up) {
                Inner& above = **up;
                if (up != it) {
                    --above.sizes[above.size - 1];
                    --above.total;
                }
                above.lastKeys[above.size - 1] = last;
            }
            emptied = nullptr;
            break;
        }
        emptied = &inner;
    }
    if (emptied != nullptr) {
        // The whole tree emptied (`emptied` is the root): its memory goes back.
        Reset();
        return timer;
    }
    ShrinkRoot();
    FindLastLeaf();
    // The entries of the new last leaf are taken next, their payloads in no order: fetch all
    // of it at once.
    if (lastLeaf != nullptr) PrefetchLines<sizeof(Leaf) / 64>(lastLeaf);
    return timer;
}

bool TimerList::RemoveAt(Node& node, std::size_t position) {
    if (node.leaf) {
        auto& leaf = static_cast<Leaf&>(node);
        leaf.Take(static_cast<std::uint32_t>(position));
        return leaf.size == 0;
    }
    auto& inner = static_cast<Inner&>(node);
    std::uint32_t i = 0;
    while (position >= inner.sizes[i]) {
        position -= inner.sizes[i];
        ++i;
    }
    Node* child = inner.children[i];
    const bool emptied = RemoveAt(*child, position);
    --inner.total;
    if (emptied) {
        Destroy(child);
        for (std::uint32_t c = i; c + 1 < inner.size; ++c) {
            inner.children[c] = inner.children[c + 1];
            inner.sizes[c] = inner.sizes[c + 1];
            inner.lastKeys[c] = inner.lastKeys[c + 1];
        }
        --inner.size;
    } else {
        --inner.sizes[i];
        inner.lastKeys[i] = LastKeyOf(*child);
    }
    return inner.size == 0;
}

bool TimerList::RemoveFirst(const SimpleTimer* timer) {
    if (timer == nullptr || root == nullptr) return false;
    std::size_t position = 0;
    bool found = false;
    // Leaves front to back, counting the entries passed.
    const auto scan = [&](const auto& self, const Node& node) -> void {
        if (node.leaf) {
            const auto& leaf = static_cast<const Leaf&>(node);
            for (std::uint32_t i = 0; i < leaf.size; ++i) {
                if (leaf.At(i).timer.get() == timer) {
                    found = true;
                    return;
                }
                ++position;
            }
            return;
        }
        const auto& inner = static_cast<const Inner&>(node);
        for (std::uint32_t i = 0; i < inner.size && !found; ++i)
            self(self, *inner.children[i]);
    };
    scan(scan, *root);
    if (!found) return false;
    if (RemoveAt(*root, position)) {
        Reset();
        return true;
    }
    --count;
    ShrinkRoot();
    FindLastLeaf();
    return true;
}

void TimerList::ShrinkRoot() {
    while (root != nullptr && !root->leaf && root->size == 1) {
        auto* inner = static_cast<Inner*>(root);
        root = inner->children[0];
        inner->size = 0;
        Destroy(inner);
    }
}

void TimerList::FindLastLeaf() {
    rightEdge.clear();
    Node* node = root;
    while (node != nullptr && !node->leaf) {
        auto* inner = static_cast<Inner*>(node);
        rightEdge.push_back(inner);
        node = inner->children[inner->size - 1];
    }
    lastLeaf = node != nullptr && node->size > 0 ? static_cast<Leaf*>(node) : nullptr;
}

void TimerList::ShiftKeys(std::int64_t delta, std::int64_t limit) {
    const auto moved = [delta, limit](std::int64_t key) {
        return key > limit - delta ? limit : key + delta;
    };
    const auto shift = [&](const auto& self, Node& node) -> void {
        if (node.leaf) {
            auto& leaf = static_cast<Leaf&>(node);
            for (std::uint32_t i = 0; i < leaf.size; ++i)
                leaf.keys[i] = moved(leaf.keys[i]);
            return;
        }
        auto& inner = static_cast<Inner&>(node);
        for (std::uint32_t i = 0; i < inner.size; ++i) {
            inner.lastKeys[i] = moved(inner.lastKeys[i]);
            self(self, *inner.children[i]);
        }
    };
    if (root != nullptr) shift(shift, *root);
}

std::vector<const SimpleTimer*> TimerList::Entries() const {
    std::vector<const SimpleTimer*> result;
    result.reserve(count);
    const auto collect = [&](const auto& self, const Node& node) -> void {
        if (node.leaf) {
            const auto& leaf = static_cast<const Leaf&>(node);
            for (std::uint32_t i = 0; i < leaf.size; ++i)
                result.push_back(leaf.At(i).timer.get());
            return;
        }
        const auto& inner = static_cast<const Inner&>(node);
        for (std::uint32_t i = 0; i < inner.size; ++i)
            self(self, *inner.children[i]);
    };
    if (root != nullptr) collect(collect, *root);
    return result;
}

void TimerList::Clear() {
    Reset();
}

}  // namespace Project
