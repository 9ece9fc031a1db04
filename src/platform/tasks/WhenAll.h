#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/tasks/Task.h"

namespace Platform::Tasks {

// Finishes when every task has finished. The results keep the order of the tasks. When some
// failed, the first failure in task order is rethrown and the others are reported as unobserved.
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!first)
                first = std::current_exception();
            else
                ReportUnobserved(std::current_exception());
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first)
                first = std::current_exception();
            else
                ReportUnobserved(std::current_exception());
        }
    }
    if (first) std::rethrow_exception(first);
}

template <typename... Ts>
requires(sizeof...(Ts) > 1 &&
         (std::same_as<Ts, Task<void>> && ...)) Task<void> WhenAll(Ts... tasks) {
    std::vector<Task<void>> list;
    list.reserve(sizeof...(Ts));
    (list.push_back(std::move(tasks)), ...);
    return WhenAll(std::move(list));
}

namespace detail {

struct AnyState {
    bool done = false;
    std::size_t winner = 0;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;

    struct Awaiter {
        AnyState* state;
        bool await_ready() const { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiter = h; }
        void await_resume() const {}
    };
};

template <typename T>
Task<void> WatchAny(Task<T> task, std::size_t index, std::shared_ptr<AnyState> state) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    if (state->done) {
        ReportUnobserved(error);
        co_return;
    }
    state->done = true;
    state->winner = index;
    state->error = error;
    if (auto waiter = std::exchange(state->waiter, {})) waiter.resume();
}

}  // namespace detail

// The index of the first task to finish; its failure, if it failed, is rethrown. The others run
// on; their later failures are reported as unobserved. An empty list is an error.
template <typename T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("tasks");
    auto state = std::make_shared<detail::AnyState>();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        detail::WatchAny(std::move(tasks[i]), i, state).Forget();
    }
    co_await detail::AnyState::Awaiter{state.get()};
    if (state->error) std::rethrow_exception(state->error);
    co_return state->winner;
}

}  // namespace Platform::Tasks
