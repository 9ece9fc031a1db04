#pragma once

#include <map>
#include <stdexcept>
#include <utility>

#include "platform/rx/ReactiveCollection.h"

namespace Platform::Rx {

template <typename K, typename V>
struct DictionaryAddEvent {
    K key;
    V value;
};
template <typename K, typename V>
struct DictionaryRemoveEvent {
    K key;
    V value;
};
template <typename K, typename V>
struct DictionaryReplaceEvent {
    K key;
    V oldValue;
    V newValue;
};

// A map, iterated in key order, that reports adds, removes, replacements, resets and count
// changes, each after the map has changed.
template <typename K, typename V>
class ReactiveDictionary {
public:
    ReactiveDictionary() = default;
    ReactiveDictionary(const ReactiveDictionary&) = delete;
    ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    bool ContainsKey(const K& key) const { return items_.find(key) != items_.end(); }
    // Null when the key is absent.
    const V* TryGetValue(const K& key) const {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : &it->second;
    }
    const V& At(const K& key) const {
        auto it = items_.find(key);
        if (it == items_.end()) throw std::out_of_range("key");
        return it->second;
    }
    const std::map<K, V>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // A key already present is a programming error (std::invalid_argument).
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("key");
        items_.emplace(key, value);
        if (add_.Wanted()) add_.OnNext(DictionaryAddEvent<K, V>{key, std::move(value)});
        CountChanged();
    }
    // Adds the key or replaces its value.
    void Set(const K& key, V value) {
        auto it = items_.find(key);
        if (it == items_.end()) {
            Add(key, std::move(value));
            return;
        }
        V old = std::exchange(it->second, value);
        if (replace_.Wanted())
            replace_.OnNext(DictionaryReplaceEvent<K, V>{key, std::move(old), std::move(value)});
    }
    bool Remove(const K& key) {
        auto it = items_.find(key);
        if (it == items_.end()) return false;
        V value = std::move(it->second);
        items_.erase(it);
        if (remove_.Wanted()) remove_.OnNext(DictionaryRemoveEvent<K, V>{key, std::move(value)});
        CountChanged();
        return true;
    }
    void Clear() {
        const bool hadItems = !items_.empty();
        items_.clear();
        reset_.OnNext(Unit{});
        if (hadItems) CountChanged();
    }

    Observable<DictionaryAddEvent<K, V>> ObserveAdd() const { return add_.Get(); }
    Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return remove_.Get(); }
    Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const { return replace_.Get(); }
    Observable<Unit> ObserveReset() const { return reset_.Get(); }
    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        return count_.Get(Count(), notifyCurrentCount);
    }

private:
    void CountChanged() { count_.Changed(Count()); }

    std::map<K, V> items_;
    detail::LazySubject<DictionaryAddEvent<K, V>> add_;
    detail::LazySubject<DictionaryRemoveEvent<K, V>> remove_;
    detail::LazySubject<DictionaryReplaceEvent<K, V>> replace_;
    detail::LazySubject<Unit> reset_;
    detail::LazyCount count_;
};

}  // namespace Platform::Rx
