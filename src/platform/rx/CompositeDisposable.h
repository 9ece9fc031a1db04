#pragma once

#include <cstddef>
#include <vector>

#include "platform/rx/Subscription.h"

namespace Platform::Rx {

// A group of subscriptions ended together. Clear() ends them and stays usable; Dispose() ends
// them for good, and anything added afterwards is ended at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() { Dispose(); }
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Subscription subscription);
    void Clear();
    void Dispose();
    bool IsDisposed() const { return disposed; }
    std::size_t Count() const { return items.size(); }

private:
    std::vector<Subscription> items;
    bool disposed = false;
};

}  // namespace Platform::Rx
