#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"

namespace Platform::Tasks {

namespace detail {

template <typename T>
struct CompletionState {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
    bool set = false;
    std::coroutine_handle<> waiter;

    struct Awaiter {
        CompletionState* state;
        bool await_ready() const { return state->set; }
        void await_suspend(std::coroutine_handle<> h) { state->waiter = h; }
        void await_resume() const {}
    };
};

template <typename T>
Task<T> AwaitCompletion(std::shared_ptr<CompletionState<T>> state) {
    co_await typename CompletionState<T>::Awaiter{state.get()};
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (std::is_void_v<T>) {
        co_return;
    } else {
        co_return std::move(*state->value);
    }
}

}  // namespace detail

// A task finished by hand, for callback-style operations. Setting it resumes the awaiting
// task at once. A source destroyed unset cancels its task (resumed at the next frame), so an
// abandoned operation never leaves a task waiting for ever.
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource()
        : state(std::make_shared<detail::CompletionState<T>>()),
          task(detail::AwaitCompletion<T>(state)) {}
    ~TaskCompletionSource() {
        if (state->set) return;
        state->set = true;
        state->error = std::make_exception_ptr(OperationCanceled());
        if (auto waiter = std::exchange(state->waiter, {})) Scheduler::Post(waiter);
    }
    TaskCompletionSource(const TaskCompletionSource&) = delete;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = delete;

    // The task; it can be taken once (later calls log an error and answer an empty task).
    Task<T> GetTask() {
        if (!task.IsValid()) Log::Error("TaskCompletionSource: the task was already taken");
        return std::move(task);
    }

    template <typename... Args>
    bool TrySetResult(Args&&... args) {
        if (state->set) return false;
        if constexpr (std::is_void_v<T>) {
            static_assert(sizeof...(Args) == 0);
            state->value.emplace(true);
        } else {
            state->value.emplace(std::forward<Args>(args)...);
        }
        return Finish();
    }
    bool TrySetException(std::exception_ptr error) {
        if (state->set) return false;
        state->error = error;
        return Finish();
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }
    bool IsSet() const { return state->set; }

private:
    bool Finish() {
        state->set = true;
        auto kept = state;  // resuming may destroy this source
        if (auto waiter = std::exchange(kept->waiter, {})) waiter.resume();
        return true;
    }

    std::shared_ptr<detail::CompletionState<T>> state;
    Task<T> task;
};

}  // namespace Platform::Tasks
