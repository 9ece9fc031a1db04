#include "platform/rx/CompositeDisposable.h"

namespace Platform::Rx {

void CompositeDisposable::Add(Subscription subscription) {
    if (disposed) {
        subscription.Dispose();
        return;
    }
    items.push_back(std::move(subscription));
}

void CompositeDisposable::Clear() {
    // Ending one may add to or clear this composite again: work on a detached list.
    std::vector<Subscription> detached = std::move(items);
    items.clear();
    for (auto& item : detached)
        item.Dispose();
}

void CompositeDisposable::Dispose() {
    disposed = true;
    Clear();
}

}  // namespace Platform::Rx
