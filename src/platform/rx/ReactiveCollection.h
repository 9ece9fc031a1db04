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
        if (!subject_) subject_ = std::make_unique<Subject<T>>();
        return *subject_;
    }
    bool Wanted() const { return subject_ && subject_->HasObservers(); }
    void OnNext(const T& value) {
        if (subject_) subject_->OnNext(value);
    }

private:
    mutable std::unique_ptr<Subject<T>> subject_;
};

// The count stream of a collection, made on first request and then kept up to date.
class LazyCount {
public:
    // With notifyCurrentCount each subscriber first gets the count when it subscribes.
    Observable<int> Get(int current, bool notifyCurrentCount) const {
        if (!count_) count_ = std::make_unique<ReactiveProperty<int>>(current);
        Observable<int> counts = *count_;
        return notifyCurrentCount ? counts : counts.Skip(1);
    }
    void Changed(int count) {
        if (count_) count_->SetValue(count);
    }

private:
    mutable std::unique_ptr<ReactiveProperty<int>> count_;
};

}  // namespace detail

// A list that reports adds, removes, replacements, moves, resets and count changes, each
// after the list has changed. Index errors are programming errors (std::out_of_range).
template <typename T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) : items_(std::move(items)) {}
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    const T& operator[](int index) const { return items_.at(Checked(index)); }
    const std::vector<T>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    int IndexOf(const T& value) const {
        auto it = std::find(items_.begin(), items_.end(), value);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    void Add(T value) { Insert(Count(), std::move(value)); }
    void Insert(int index, T value) {
        if (index < 0 || index > Count()) throw std::out_of_range("index");
        items_.insert(items_.begin() + index, value);
        if (add_.Wanted()) add_.OnNext(CollectionAddEvent<T>{index, std::move(value)});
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
        T value = std::move(items_[i]);
        items_.erase(items_.begin() + index);
        if (remove_.Wanted()) remove_.OnNext(CollectionRemoveEvent<T>{index, std::move(value)});
        CountChanged();
    }
    // Replaces the item at index.
    void Set(int index, T value) {
        const auto i = Checked(index);
        T old = std::exchange(items_[i], value);
        if (replace_.Wanted())
            replace_.OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }
    void Move(int oldIndex, int newIndex) {
        const auto from = Checked(oldIndex);
        const auto to = Checked(newIndex);
        T value = std::move(items_[from]);
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, value);
        if (move_.Wanted())
            move_.OnNext(CollectionMoveEvent<T>{oldIndex, newIndex, std::move(value)});
    }
    void Clear() {
        const bool hadItems = !items_.empty();
        items_.clear();
        reset_.OnNext(Unit{});
        if (hadItems) CountChanged();
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return add_.Get(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return remove_.Get(); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return replace_.Get(); }
    Observable<CollectionMoveEvent<T>> ObserveMove() const { return move_.Get(); }
    Observable<Unit> ObserveReset() const { return reset_.Get(); }
    // The new count after each add, remove or clear; with notifyCurrentCount, each subscriber
    // first gets the count at the time it subscribes.
    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        return count_.Get(Count(), notifyCurrentCount);
    }

private:
    void CountChanged() { count_.Changed(Count()); }

    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("index");
        return static_cast<std::size_t>(index);
    }

    std::vector<T> items_;
    detail::LazySubject<CollectionAddEvent<T>> add_;
    detail::LazySubject<CollectionRemoveEvent<T>> remove_;
    detail::LazySubject<CollectionReplaceEvent<T>> replace_;
    detail::LazySubject<CollectionMoveEvent<T>> move_;
    detail::LazySubject<Unit> reset_;
    // The count as a property: its current value serves notifyCurrentCount subscribers.
    detail::LazyCount count_;
};

}  // namespace Platform::Rx
