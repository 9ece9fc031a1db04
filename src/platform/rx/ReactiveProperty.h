#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/rx/Subject.h"

namespace Platform::Rx {

namespace detail {

template <typename T>
class PropertyCore final : public SubjectCore<T> {
public:
    explicit PropertyCore(T value) : value(std::move(value)) {}

    // A new subscriber gets the current value at once, then every change.
    Subscription Subscribe(const Ref<IObserver<T>>& observer) override {
        Subscription subscription = SubjectCore<T>::Subscribe(observer);
        if (!subscription.IsActive()) return subscription;
        typename SubjectCore<T>::EmitScope scope(*this);
        observer->OnNext(value);
        return subscription;
    }

    void Publish() {
        // A callback may set the value again; trivially copyable values go out as the copy
        // that was current when this emission started.
        if constexpr (std::is_trivially_copyable_v<T>) {
            const T copy = value;
            this->Next(copy);
        } else {
            this->Next(value);
        }
    }

    T value;
    // Set for a property that follows another stream; ended when the last view goes.
    Subscription source;
};

template <typename T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

}  // namespace detail

// A read-only view of a ReactiveProperty: its value and its stream (the current value at
// once on subscribe, then every change). The view stays valid after the property is gone:
// it keeps the last value and its stream emits nothing more.
template <typename T>
class ReadOnlyReactiveProperty : public Observable<T> {
public:
    const T& Value() const { return core->value; }

    // A property that follows the stream: `initial` until the stream's first value, then each
    // value that differs from the current one. It follows the stream for as long as any copy
    // of the returned property exists.
    static ReadOnlyReactiveProperty FromObservable(const Observable<T>& stream, T initial = T{}) {
        auto made = MakeRef<detail::PropertyCore<T>>(std::move(initial));
        detail::PropertyCore<T>* raw = made.Get();  // the core ends this subscription first
        made->source = stream.Subscribe(MakeObserver<T>(
            [raw](const T& v) {
                if (detail::SameValue(raw->value, v)) return;
                raw->value = v;
                raw->Publish();
            },
            detail::ReportError{}, detail::NoCompleted{}));
        return ReadOnlyReactiveProperty(std::move(made));
    }

protected:
    explicit ReadOnlyReactiveProperty(Ref<detail::PropertyCore<T>> core)
        : Observable<T>(Ref<ISource<T>>(core)), core(std::move(core)) {}

    Ref<detail::PropertyCore<T>> core;
};

// A value that tells its subscribers about changes. Setting an equal value (operator==) sends
// nothing; SetValueAndForceNotify always sends. Destroying the property ends its subscriptions.
template <typename T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T value)
        : ReadOnlyReactiveProperty<T>(MakeRef<detail::PropertyCore<T>>(std::move(value))) {}
    ~ReactiveProperty() {
        if (this->core) this->core->Dispose();
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    void SetValue(T value) {
        if (detail::SameValue(this->core->value, value)) return;
        this->core->value = std::move(value);
        this->core->Publish();
    }
    void SetValueAndForceNotify(T value) {
        this->core->value = std::move(value);
        this->core->Publish();
    }
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }
    ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty() const { return *this; }
    bool HasObservers() const { return this->core->HasObservers(); }
};

}  // namespace Platform::Rx
