#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rx/Observer.h"
#include "platform/rx/Subscription.h"

namespace Platform::Rx {

template <typename T>
class Observable;

namespace detail {

template <typename T, typename F>
class LambdaSource final : public ISource<T> {
public:
    explicit LambdaSource(F f) : f(std::move(f)) {}
    Subscription Subscribe(const Ref<IObserver<T>>& observer) override { return f(observer); }

private:
    F f;
};

// State shared by the callbacks of an operator that can end early: the downstream observer and
// the upstream subscription, which may arrive after the first values (sources such as reactive
// properties emit during Subscribe).
template <typename T>
struct StopState : RefCounted {
    explicit StopState(Ref<IObserver<T>> d) : down(std::move(d)) {}
    Ref<IObserver<T>> down;
    Subscription upstream;
    Subscription other;
    bool done = false;
    std::int64_t counter = 0;

    void SetUpstream(Subscription s) {
        if (done)
            s.Dispose();
        else
            upstream = std::move(s);
    }
    void Stop() {
        if (done) return;
        done = true;
        upstream.Dispose();
        other.Dispose();
        down.Reset();
    }
    void Complete() {
        if (done) return;
        Ref<IObserver<T>> d = down;
        Stop();
        d->OnCompleted();
    }
    void Fail(std::exception_ptr e) {
        if (done) return;
        Ref<IObserver<T>> d = down;
        Stop();
        d->OnError(e);
    }
};

// Held by the observer an operator gives its source: when the source lets go of that observer
// (the source was destroyed or disposed) the operator stops and releases its downstream, so
// nothing waits on a stream that can no longer emit.
template <typename T>
class StopLink {
public:
    explicit StopLink(Ref<StopState<T>> state) : state(std::move(state)) {}
    StopLink(StopLink&&) noexcept = default;
    StopLink& operator=(StopLink&&) = delete;
    ~StopLink() {
        if (state) state->Stop();
    }
    StopState<T>* operator->() const { return state.Get(); }

private:
    Ref<StopState<T>> state;
};

template <typename T>
Subscription StopOnDispose(const Ref<StopState<T>>& state) {
    return Subscription::Create([state] { state->Stop(); });
}

}  // namespace detail

// A stream of values of T. A value type: copies share the same source. A default-constructed
// Observable never emits. Delivery is synchronous; the Subscription ends the subscription.
template <typename T>
class Observable {
public:
    using ValueType = T;

    Observable() = default;
    explicit Observable(Ref<ISource<T>> source) : source(std::move(source)) {}

    // subscribe: Subscription(Ref<IObserver<T>>), called once per subscriber.
    template <typename F>
    static Observable Create(F subscribe) {
        return Observable(Ref<ISource<T>>(new detail::LambdaSource<T, F>(std::move(subscribe))));
    }
    static Observable Never() { return Observable(); }
    static Observable Empty() {
        return Create([](Ref<IObserver<T>> o) {
            o->OnCompleted();
            return Subscription();
        });
    }
    static Observable Return(T value) {
        return Create([value = std::move(value)](Ref<IObserver<T>> o) {
            o->OnNext(value);
            o->OnCompleted();
            return Subscription();
        });
    }
    static Observable Throw(std::exception_ptr error) {
        return Create([error](Ref<IObserver<T>> o) {
            o->OnError(error);
            return Subscription();
        });
    }

    Subscription Subscribe(Ref<IObserver<T>> observer) const {
        if (!source || !observer) return {};
        return source->Subscribe(observer);
    }
    // onNext takes the value, or nothing. Errors nobody handles are logged.
    template <typename N>
    requires(!std::is_convertible_v<N, Ref<IObserver<T>>>) Subscription Subscribe(N onNext)
    const { return Subscribe(MakeObserver<T>(std::move(onNext))); }
    template <typename N, typename C>
    Subscription Subscribe(N onNext, C onCompleted) const {
        return Subscribe(
            MakeObserver<T>(std::move(onNext), detail::ReportError{}, std::move(onCompleted)));
    }
    template <typename N, typename E, typename C>
    Subscription Subscribe(N onNext, E onError, C onCompleted) const {
        return Subscribe(
            MakeObserver<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

    Observable<T> AsObservable() const { return *this; }

    template <typename P>
    Observable<T> Where(P predicate) const {
        Observable src = *this;
        return Create([src, predicate](Ref<IObserver<T>> down) {
            return src.Subscribe(MakeObserver<T>(
                [down, predicate](const T& v) {
                    if (predicate(v)) down->OnNext(v);
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [down] { down->OnCompleted(); }));
        });
    }

    template <typename F, typename U = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Observable<U> Select(F selector) const {
        Observable src = *this;
        return Observable<U>::Create([src, selector](Ref<IObserver<U>> down) mutable {
            return src.Subscribe(
                MakeObserver<T>([down, selector](const T& v) mutable { down->OnNext(selector(v)); },
                                [down](std::exception_ptr e) { down->OnError(e); },
                                [down] { down->OnCompleted(); }));
        });
    }

    Observable<Unit> AsUnit() const {
        return Select([](const T&) { return Unit{}; });
    }

    // Runs the action for each value before passing it on.
    template <typename F>
    Observable<T> Do(F action) const {
        return Where([action](const T& v) mutable {
            detail::InvokeOnNext(action, v);
            return true;
        });
    }

    // The first `count` values, then completion; the source is ended as soon as the last passes.
    Observable<T> Take(int count) const {
        Observable src = *this;
        return Create([src, count](Ref<IObserver<T>> down) {
            if (count <= 0) {
                down->OnCompleted();
                return Subscription();
            }
            auto state = MakeRef<detail::StopState<T>>(down);
            state->SetUpstream(src.Subscribe(MakeObserver<T>(
                [state = detail::StopLink<T>(state), count](const T& v) {
                    if (state->done) return;
                    Ref<IObserver<T>> d = state->down;
                    const bool last = ++state->counter >= count;
                    if (last) state->Stop();
                    d->OnNext(v);
                    if (last) d->OnCompleted();
                },
                [state](std::exception_ptr e) { state->Fail(e); },
                [state] { state->Complete(); })));
            return detail::StopOnDispose(state);
        });
    }

    Observable<T> First() const { return Take(1); }
    template <typename P>
    Observable<T> First(P predicate) const {
        return Where(std::move(predicate)).Take(1);
    }

    // Passes values while the predicate holds; completes at the first that fails it.
    template <typename P>
    Observable<T> TakeWhile(P predicate) const {
        Observable src = *this;
        return Create([src, predicate](Ref<IObserver<T>> down) {
            auto state = MakeRef<detail::StopState<T>>(down);
            state->SetUpstream(src.Subscribe(MakeObserver<T>(
                [state = detail::StopLink<T>(state), predicate](const T& v) mutable {
                    if (state->done) return;
                    if (!predicate(v)) {
                        state->Complete();
                        return;
                    }
                    Ref<IObserver<T>> d = state->down;
                    d->OnNext(v);
                },
                [state](std::exception_ptr e) { state->Fail(e); },
                [state] { state->Complete(); })));
            return detail::StopOnDispose(state);
        });
    }

    Observable<T> Skip(int count) const {
        Observable src = *this;
        return Create([src, count](Ref<IObserver<T>> down) {
            return src.Subscribe(MakeObserver<T>(
                [down, remaining = count](const T& v) mutable {
                    if (remaining > 0) {
                        --remaining;
                        return;
                    }
                    down->OnNext(v);
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [down] { down->OnCompleted(); }));
        });
    }

    // Values of this stream until `other` emits its first value; then completion.
    template <typename U>
    Observable<T> TakeUntil(const Observable<U>& other) const {
        Observable src = *this;
        return Create([src, other](Ref<IObserver<T>> down) {
            auto state = MakeRef<detail::StopState<T>>(down);
            state->other = other.Subscribe(MakeObserver<U>(
                [state](const U&) { state->Complete(); },
                [state](std::exception_ptr e) { state->Fail(e); }, detail::NoCompleted{}));
            if (state->done) {
                state->other.Dispose();
                return Subscription();
            }
            state->SetUpstream(src.Subscribe(MakeObserver<T>(
                [state = detail::StopLink<T>(state)](const T& v) {
                    if (state->done) return;
                    Ref<IObserver<T>> d = state->down;
                    d->OnNext(v);
                },
                [state](std::exception_ptr e) { state->Fail(e); },
                [state] { state->Complete(); })));
            return detail::StopOnDispose(state);
        });
    }

    // Drops a value equal to the one before it.
    Observable<T> DistinctUntilChanged() const {
        Observable src = *this;
        return Create([src](Ref<IObserver<T>> down) {
            return src.Subscribe(MakeObserver<T>(
                [down, last = std::optional<T>()](const T& v) mutable {
                    if (last && *last == v) return;
                    last = v;
                    down->OnNext(v);
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [down] { down->OnCompleted(); }));
        });
    }

    Observable<T> StartWith(T value) const {
        Observable src = *this;
        return Create([src, value](Ref<IObserver<T>> down) {
            down->OnNext(value);
            return src.Subscribe(down);
        });
    }

    Observable<T> Merge(const Observable<T>& other) const;

private:
    Ref<ISource<T>> source;
};

// Values of all sources as they come; completes when all have completed, fails at the first
// error.
template <typename T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>::Create([sources](Ref<IObserver<T>> down) {
        struct State : detail::StopState<T> {
            using detail::StopState<T>::StopState;
            std::vector<Subscription> subscriptions;
            std::size_t active = 0;
        };
        auto state = MakeRef<State>(down);
        state->active = sources.size();
        if (sources.empty()) {
            down->OnCompleted();
            return Subscription();
        }
        for (const auto& source : sources) {
            if (state->done) break;
            state->subscriptions.push_back(source.Subscribe(MakeObserver<T>(
                [state](const T& v) {
                    if (state->done) return;
                    Ref<IObserver<T>> d = state->down;
                    d->OnNext(v);
                },
                [state](std::exception_ptr e) {
                    if (state->done) return;
                    auto subs = std::move(state->subscriptions);
                    state->Fail(e);
                },
                [state] {
                    if (state->done) return;
                    if (--state->active == 0) state->Complete();
                })));
        }
        if (state->done) state->subscriptions.clear();
        return Subscription::Create([state] {
            auto subs = std::move(state->subscriptions);
            state->Stop();
        });
    });
}

template <typename T>
Observable<T> Observable<T>::Merge(const Observable<T>& other) const {
    return Rx::Merge(std::vector<Observable<T>>{*this, other});
}

// selector(a, b) each time either stream emits, once both have a value. Completes when both
// have completed, or when one completes without having emitted.
template <typename A, typename B, typename F,
          typename R = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>>
Observable<R> CombineLatest(const Observable<A>& a, const Observable<B>& b, F selector) {
    return Observable<R>::Create([a, b, selector](Ref<IObserver<R>> down) {
        struct State : detail::StopState<R> {
            State(Ref<IObserver<R>> d, F f) : detail::StopState<R>(std::move(d)), f(std::move(f)) {}
            F f;
            std::optional<A> lastA;
            std::optional<B> lastB;
            bool aDone = false, bDone = false;
            void Emit() {
                if (this->done || !lastA || !lastB) return;
                Ref<IObserver<R>> d = this->down;
                d->OnNext(f(*lastA, *lastB));
            }
            void SourceDone(bool& flag, bool hasValue) {
                flag = true;
                if ((aDone && bDone) || !hasValue) this->Complete();
            }
        };
        auto state = MakeRef<State>(down, selector);
        state->upstream = a.Subscribe(MakeObserver<A>(
            [state](const A& v) {
                state->lastA = v;
                state->Emit();
            },
            [state](std::exception_ptr e) { state->Fail(e); },
            [state] { state->SourceDone(state->aDone, state->lastA.has_value()); }));
        if (state->done) {
            state->upstream.Dispose();
            return Subscription();
        }
        state->other = b.Subscribe(MakeObserver<B>(
            [state](const B& v) {
                state->lastB = v;
                state->Emit();
            },
            [state](std::exception_ptr e) { state->Fail(e); },
            [state] { state->SourceDone(state->bDone, state->lastB.has_value()); }));
        if (state->done) {
            state->other.Dispose();
            return Subscription();
        }
        return detail::StopOnDispose(Ref<detail::StopState<R>>(state));
    });
}

}  // namespace Platform::Rx
