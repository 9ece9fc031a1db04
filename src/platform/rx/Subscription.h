#pragma once

#include <functional>
#include <utility>

#include "platform/rx/RefCounted.h"

namespace Platform::Rx {

class CompositeDisposable;

// Something a Subscription can end. Dispose is idempotent.
class Disposable : public RefCounted {
public:
    virtual void Dispose() = 0;
};

// A move-only handle to a running subscription: destroying it, or Dispose(), ends it. Dropping
// the handle returned by Subscribe ends the subscription at once, hence [[nodiscard]].
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(Ref<Disposable> disposable) noexcept
        : disposable(std::move(disposable)) {}
    // A subscription that runs `onDispose` once when it ends.
    static Subscription Create(std::function<void()> onDispose);
    static Subscription Empty() { return {}; }

    ~Subscription() { Dispose(); }
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            disposable = std::move(other.disposable);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Dispose() {
        if (!disposable) return;
        Ref<Disposable> d = std::move(disposable);
        d->Dispose();
    }
    // Whether this handle still holds a subscription (it may still have completed by itself).
    bool IsActive() const { return static_cast<bool>(disposable); }
    // Hands the subscription to the composite (disposed at once when the composite is disposed).
    void AddTo(CompositeDisposable& composite) &&;

private:
    Ref<Disposable> disposable;
};

}  // namespace Platform::Rx
