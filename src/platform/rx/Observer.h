#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "platform/rx/RefCounted.h"
#include "platform/rx/Subscription.h"

namespace Platform::Rx {

// The value of streams that only signal.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

template <typename T>
class IObserver : public RefCounted {
public:
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

// Where an error that no subscriber handles goes: the log, never silence.
void ReportUnhandledError(std::exception_ptr error);

template <typename T>
class ISource : public RefCounted {
public:
    virtual Subscription Subscribe(const Ref<IObserver<T>>& observer) = 0;
};

namespace detail {

struct NoCompleted {
    void operator()() const {}
};
struct ReportError {
    void operator()(std::exception_ptr e) const { ReportUnhandledError(e); }
};

// Calls f(value), or f() for a callback that ignores the value.
template <typename F, typename T>
void InvokeOnNext(F& f, const T& value) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        f(value);
    } else {
        f();
    }
}

// An observer made of callables; nothing reaches it after it completed or failed.
template <typename T, typename OnNextF, typename OnErrorF, typename OnCompletedF>
class LambdaObserver final : public IObserver<T> {
public:
    LambdaObserver(OnNextF onNext, OnErrorF onError, OnCompletedF onCompleted)
        : onNext(std::move(onNext)),
          onError(std::move(onError)),
          onCompleted(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (!stopped) InvokeOnNext(onNext, value);
    }
    void OnError(std::exception_ptr error) override {
        if (stopped) return;
        stopped = true;
        onError(error);
    }
    void OnCompleted() override {
        if (stopped) return;
        stopped = true;
        onCompleted();
    }

private:
    OnNextF onNext;
    OnErrorF onError;
    OnCompletedF onCompleted;
    bool stopped = false;
};

}  // namespace detail

template <typename T, typename OnNextF, typename OnErrorF = detail::ReportError,
          typename OnCompletedF = detail::NoCompleted>
Ref<IObserver<T>> MakeObserver(OnNextF onNext, OnErrorF onError = {},
                               OnCompletedF onCompleted = {}) {
    return Ref<IObserver<T>>(new detail::LambdaObserver<T, OnNextF, OnErrorF, OnCompletedF>(
        std::move(onNext), std::move(onError), std::move(onCompleted)));
}

}  // namespace Platform::Rx
