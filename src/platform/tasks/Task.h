#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/tasks/CancellationToken.h"

namespace Platform::Tasks {

// Logs a task failure that nobody will see otherwise. Cancellations are not failures and are
// not logged.
void ReportUnobserved(std::exception_ptr error);
bool IsCancellation(std::exception_ptr error);

enum class TaskStatus { Pending = 0, Succeeded = 1, Faulted = 2, Canceled = 3 };

template <typename T = void>
class Task;

namespace detail {

class PromiseBase {
public:
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            return self.promise().OnFinished(self);
        }
        void await_resume() noexcept {}
    };

    // Tasks start at once and run until their first wait, as the callers of an async method
    // expect.
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::coroutine_handle<> OnFinished(std::coroutine_handle<> self) noexcept {
        if (continuation) return std::exchange(continuation, {});
        if (detached) {
            // Nobody holds the task any more: report a failure now and free the frame.
            if (error) ReportUnobserved(error);
            self.destroy();
        }
        return std::noop_coroutine();
    }

    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool observed = false;
};

template <typename T>
class Promise : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& value) {
        result.emplace(std::forward<U>(value));
    }
    T& Value() { return *result; }

private:
    std::optional<T> result;
};

template <>
class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

// A coroutine task run on the main loop. It starts at once; waits resume from the frame loop's
// task scheduler. co_await gives the result or rethrows the failure (OperationCanceled when it
// was cancelled). A task dropped or Forget()-ed before it ends keeps running; if it then fails,
// or if a failed task is destroyed without anyone reading its result, the failure is logged
// through Platform::Log::Error.
//
// A coroutine lambda must not capture: its captures live in the closure, which dies at the end
// of the expression that called it while the coroutine may still be waiting. Pass what the
// coroutine needs as parameters (they are copied into the coroutine frame), or use a function.
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept : handle(handle) {}
    ~Task() { Release(); }
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsCompleted() const { return handle && handle.done(); }
    TaskStatus Status() const {
        if (!IsCompleted()) return TaskStatus::Pending;
        const auto& error = handle.promise().error;
        if (!error) return TaskStatus::Succeeded;
        return IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    }

    // The result of a finished task (a reference into the task), or its failure rethrown.
    // std::logic_error while pending.
    decltype(auto) Result() {
        if (!IsCompleted()) throw std::logic_error("Task::Result: the task has not finished");
        return Take();
    }

    // Lets the task run on unobserved; its failure, if any, is logged.
    void Forget() {
        Release();
        handle = {};
    }

    template <typename U>
    requires(!std::is_void_v<T>) static Task FromResult(U value) { co_return std::move(value); }
    static Task CompletedTask() requires std::is_void_v<T> { co_return; }
    static Task FromException(std::exception_ptr error) {
        co_await std::suspend_never{};  // makes this a coroutine, so the error lands in the task
        std::rethrow_exception(error);
    }
    static Task FromCanceled() {
        return FromException(std::make_exception_ptr(OperationCanceled()));
    }

    struct Awaiter {
        Task& task;
        bool await_ready() const {
            if (!task.handle) throw std::logic_error("Task: awaiting an empty task");
            return task.handle.done();
        }
        void await_suspend(std::coroutine_handle<> continuation) {
            auto& promise = task.handle.promise();
            if (promise.continuation) throw std::logic_error("Task: awaited twice at once");
            promise.continuation = continuation;
        }
        T await_resume() {
            if constexpr (std::is_void_v<T>) {
                task.Take();
            } else {
                return std::move(task.Take());
            }
        }
    };
    Awaiter operator co_await() & { return Awaiter{*this}; }
    Awaiter operator co_await() && { return Awaiter{*this}; }

private:
    decltype(auto) Take() {
        auto& promise = handle.promise();
        promise.observed = true;
        if (promise.error) std::rethrow_exception(promise.error);
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return static_cast<T&>(promise.Value());
        }
    }

    void Release() {
        if (!handle) return;
        auto owned = std::exchange(handle, {});
        auto& promise = owned.promise();
        if (owned.done()) {
            if (promise.error && !promise.observed) ReportUnobserved(promise.error);
            owned.destroy();
        } else {
            promise.detached = true;
        }
    }

    Handle handle;
};

namespace detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace detail

}  // namespace Platform::Tasks
