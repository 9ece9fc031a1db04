#pragma once

#include <utility>

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Platform::Rx {

// A command: Execute sends its parameter to the subscribers while CanExecute holds.
template <typename T = Unit>
class ReactiveCommand {
public:
    ReactiveCommand() : canExecute(true) {}
    // CanExecute follows the source from its first value on.
    explicit ReactiveCommand(const Observable<bool>& canExecuteSource, bool initialValue = true)
        : canExecute(initialValue) {
        source = canExecuteSource.Subscribe([this](bool v) { canExecute.SetValue(v); });
    }
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;

    const ReadOnlyReactiveProperty<bool>& CanExecute() const { return canExecute; }

    // Answers whether the subscribers were called.
    bool Execute(const T& parameter = T{}) {
        if (!canExecute.Value()) return false;
        trigger.OnNext(parameter);
        return true;
    }

    Observable<T> AsObservable() const { return trigger; }
    template <typename... Args>
    Subscription Subscribe(Args&&... args) const {
        return trigger.Subscribe(std::forward<Args>(args)...);
    }

private:
    ReactiveProperty<bool> canExecute;
    Subject<T> trigger;
    Subscription source;
};

}  // namespace Platform::Rx
