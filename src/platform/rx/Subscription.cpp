/*
 * Wraps a plain callable as a Subscription that runs it at most once, and hands subscriptions over
 * to a composite.
 */
#include "platform/rx/Subscription.h"

#include "platform/rx/CompositeDisposable.h"

namespace Platform::Rx {

namespace {

class ActionDisposable final : public Disposable {
public:
    explicit ActionDisposable(std::function<void()> action) : action(std::move(action)) {}
    void Dispose() override {
        if (!action) return;
        // The member is emptied before the call, so a Dispose made from inside the action returns
        // at once.
        auto pending = std::move(action);
        action = nullptr;
        pending();
    }

private:
    std::function<void()> action;
};

}  // namespace

Subscription Subscription::Create(std::function<void()> onDispose) {
    return Subscription(Ref<Disposable>(new ActionDisposable(std::move(onDispose))));
}

void Subscription::AddTo(CompositeDisposable& composite) && {
    composite.Add(std::move(*this));
}

}  // namespace Platform::Rx
