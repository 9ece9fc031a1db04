#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Platform::Rx {

template <typename T>
struct CollectionAddEvent {
    int index;
    T value;
};
template <typename T>
struct CollectionRemoveEvent {
    int index;
    T value;
};
template <typename T>
struct CollectionReplaceEvent {
    int index;
    T oldValue;
    T newValue;
};
template <typename T>
struct CollectionMoveEvent {
    int oldIndex;
    int newIndex;
    T value;
};

namespace detail {

// A subject made on first request, so collections nobody watches cost no allocations.
template <typename T>
class LazySubject {
public:
    Observable<T> Get() const {
        if (!subject) subject = std::make_unique<Subject<T>>();
        return *subject;
    }
    bool Wanted() const { return subject && subject->HasObservers(); }
    void OnNext(const T& value) {
        if (subject) subject->OnNext(value);
    }

private:
    mutable std::unique_ptr<Subject<T>> subject;
};

// The count stream of a collection, made on first request and then kept up to date.
class LazyCount {
public:
    // With notifyCurrentCount each subscriber first gets the count when it subscribes.
    Observable<int> Get(int current, bool notifyCurrentCount) const {
        if (!count) count = std::make_unique<ReactiveProperty<int>>(current);
        Observable<int> counts = *count;
        return notifyCurrentCount ? counts : counts.Skip(1);
    }
    void Changed(int newCount) {
        if (count) count->SetValue(newCount);
    }

private:
    mutable std::unique_ptr<ReactiveProperty<int>> count;
};

}  // namespace detail

// A list that reports adds, removes, replacements, moves, resets and count changes, each
// after the list has changed. Index errors are programming errors (std::out_of_range).
template <typename T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) : items(std::move(items)) {}
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    int Count() const { return static_cast<int>(items.size()); }
    const T& operator[](int index) const { return items.at(Checked(index)); }
    const std::vector<T>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    int IndexOf(const T& value) const {
        auto it = std::find(items.begin(), items.end(), value);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    void Add(T value) { Insert(Count(), std::move(value)); }
    void Insert(int index, T value) {
        if (index < 0 || index > Count()) throw std::out_of_range("index");
        items.insert(items.begin() + index, value);
        if (add.Wanted()) add.OnNext(CollectionAddEvent<T>{index, std::move(value)});
        CountChanged();
    }
    bool Remove(const T& value) {
        const int index = IndexOf(value);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int index) {
        const auto i = Checked(index);
        T value = std::move(items[i]);
        items.erase(items.begin() + index);
        if (remove.Wanted()) remove.OnNext(CollectionRemoveEvent<T>{index, std::move(value)});
        CountChanged();
    }
    // Replaces the item at index.
    void Set(int index, T value) {
        const auto i = Checked(index);
        T old = std::exchange(items[i], value);
        if (replace.Wanted())
            replace.OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }
    void Move(int oldIndex, int newIndex) {
        const auto from = Checked(oldIndex);
        const auto to = Checked(newIndex);
        T value = std::move(items[from]);
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, value);
        if (move.Wanted())
            move.OnNext(CollectionMoveEvent<T>{oldIndex, newIndex, std::move(value)});
    }
    void Clear() {
        const bool hadItems = !items.empty();
        items.clear();
        reset.OnNext(Unit{});
        if (hadItems) CountChanged();
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return add.Get(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return remove.Get(); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return replace.Get(); }
    Observable<CollectionMoveEvent<T>> ObserveMove() const { return move.Get(); }
    Observable<Unit> ObserveReset() const { return reset.Get(); }
    // The new count after each add, remove or clear; with notifyCurrentCount, each subscriber
    // first gets the count at the time it subscribes.
    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        return count.Get(Count(), notifyCurrentCount);
    }

private:
    void CountChanged() { count.Changed(Count()); }

    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("index");
        return static_cast<std::size_t>(index);
    }

    std::vector<T> items;
    detail::LazySubject<CollectionAddEvent<T>> add;
    detail::LazySubject<CollectionRemoveEvent<T>> remove;
    detail::LazySubject<CollectionReplaceEvent<T>> replace;
    detail::LazySubject<CollectionMoveEvent<T>> move;
    detail::LazySubject<Unit> reset;
    // The count as a property: its current value serves notifyCurrentCount subscribers.
    detail::LazyCount count;
};

}  // namespace Platform::Rx
