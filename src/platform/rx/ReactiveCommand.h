#pragma once

#include <utility>

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Platform::Rx {

// A command: Execute sends its parameter to the subscribers while CanExecute holds.
template <typename T = Unit>
class ReactiveCommand {
public:
    ReactiveCommand() : canExecute_(true) {}
    // CanExecute follows the source from its first value on.
    explicit ReactiveCommand(const Observable<bool>& canExecuteSource, bool initialValue = true)
        : canExecute_(initialValue) {
        source_ = canExecuteSource.Subscribe([this](bool v) { canExecute_.SetValue(v); });
    }
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;

    const ReadOnlyReactiveProperty<bool>& CanExecute() const { return canExecute_; }

    // Answers whether the subscribers were called.
    bool Execute(const T& parameter = T{}) {
        if (!canExecute_.Value()) return false;
        trigger_.OnNext(parameter);
        return true;
    }

    Observable<T> AsObservable() const { return trigger_; }
    template <typename... Args>
    Subscription Subscribe(Args&&... args) const {
        return trigger_.Subscribe(std::forward<Args>(args)...);
    }

private:
    ReactiveProperty<bool> canExecute_;
    Subject<T> trigger_;
    Subscription source_;
};

}  // namespace Platform::Rx
