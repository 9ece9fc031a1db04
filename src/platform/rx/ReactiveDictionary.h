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

    int Count() const { return static_cast<int>(items.size()); }
    bool ContainsKey(const K& key) const { return items.find(key) != items.end(); }
    // Null when the key is absent.
    const V* TryGetValue(const K& key) const {
        auto it = items.find(key);
        return it == items.end() ? nullptr : &it->second;
    }
    const V& At(const K& key) const {
        auto it = items.find(key);
        if (it == items.end()) throw std::out_of_range("key");
        return it->second;
    }
    const std::map<K, V>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    // A key already present is a programming error (std::invalid_argument).
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("key");
        items.emplace(key, value);
        if (add.Wanted()) add.OnNext(DictionaryAddEvent<K, V>{key, std::move(value)});
        CountChanged();
    }
    // Adds the key or replaces its value.
    void Set(const K& key, V value) {
        auto it = items.find(key);
        if (it == items.end()) {
            Add(key, std::move(value));
            return;
        }
        V old = std::exchange(it->second, value);
        if (replace.Wanted())
            replace.OnNext(DictionaryReplaceEvent<K, V>{key, std::move(old), std::move(value)});
    }
    bool Remove(const K& key) {
        auto it = items.find(key);
        if (it == items.end()) return false;
        V value = std::move(it->second);
        items.erase(it);
        if (remove.Wanted()) remove.OnNext(DictionaryRemoveEvent<K, V>{key, std::move(value)});
        CountChanged();
        return true;
    }
    void Clear() {
        const bool hadItems = !items.empty();
        items.clear();
        reset.OnNext(Unit{});
        if (hadItems) CountChanged();
    }

    Observable<DictionaryAddEvent<K, V>> ObserveAdd() const { return add.Get(); }
    Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return remove.Get(); }
    Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const { return replace.Get(); }
    Observable<Unit> ObserveReset() const { return reset.Get(); }
    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        return count.Get(Count(), notifyCurrentCount);
    }

private:
    void CountChanged() { count.Changed(Count()); }

    std::map<K, V> items;
    detail::LazySubject<DictionaryAddEvent<K, V>> add;
    detail::LazySubject<DictionaryRemoveEvent<K, V>> remove;
    detail::LazySubject<DictionaryReplaceEvent<K, V>> replace;
    detail::LazySubject<Unit> reset;
    detail::LazyCount count;
};

}  // namespace Platform::Rx
