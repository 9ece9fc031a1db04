#pragma once

#include <algorithm>
#include <vector>

#include "platform/rx/ReactiveCollection.h"

namespace Project {

// An observable collection whose elements workers reserve, so that agents offered the same kind
// of work spread over different targets. The same element may be reserved more than once; each
// reservation is freed on its own. Removing an element publishes the removal, then frees one
// reservation of it. Use Remove and RemoveAt of this class (the base's skip the reservations).
template <typename T>
class ReservableCollection : public Platform::Rx::ReactiveCollection<T> {
    using Base = Platform::Rx::ReactiveCollection<T>;

public:
    // Snapshots in collection order and in reservation order.
    std::vector<T> Available() const {
        std::vector<T> free;
        for (const T& item : *this)
            if (!IsReserved(item)) free.push_back(item);
        return free;
    }
    const std::vector<T>& Reserved() const { return reserved; }

    void Reserve(const T& element) { reserved.push_back(element); }
    void SetFree(const T& element) {
        auto it = std::find(reserved.begin(), reserved.end(), element);
        if (it != reserved.end()) reserved.erase(it);
    }
    bool IsReserved(const T& element) const {
        return std::find(reserved.begin(), reserved.end(), element) != reserved.end();
    }

    bool Remove(const T& element) {
        const int index = this->IndexOf(element);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int index) {
        const T element = (*this)[index];
        Base::RemoveAt(index);
        SetFree(element);
    }

private:
    std::vector<T> reserved;
};

}  // namespace Project
