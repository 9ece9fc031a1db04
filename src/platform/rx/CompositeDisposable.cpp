#include "platform/rx/CompositeDisposable.h"

namespace Platform::Rx {

void CompositeDisposable::Add(Subscription subscription) {
    if (disposed_) {
        subscription.Dispose();
        return;
    }
    items_.push_back(std::move(subscription));
}

void CompositeDisposable::Clear() {
    // Ending one may add to or clear this composite again: work on a detached list.
    std::vector<Subscription> items = std::move(items_);
    items_.clear();
    for (auto& item : items)
        item.Dispose();
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    Clear();
}

}  // namespace Platform::Rx
