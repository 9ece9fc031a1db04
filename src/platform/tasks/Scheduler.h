#pragma once

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/tasks/CancellationToken.h"

namespace Platform::Tasks {

// A coroutine suspended until a frame condition holds. Polled once per frame by the scheduler.
class FrameWaiter {
public:
    virtual ~FrameWaiter() = default;
    // Answers whether the coroutine may go on; an exception goes to the awaiting coroutine.
    virtual bool Ready() = 0;

    std::coroutine_handle<> handle;
    std::exception_ptr error;
    bool canceled = false;
};

// Runs task continuations from the frame loop: one poll per frame, at the start of the Update
// phase (FrameLoop::TasksOrder). A waiter added during a poll is first polled on the next
// frame. Resetting the frame loop cancels every waiter, so nothing is left hanging.
class Scheduler {
public:
    static void Add(FrameWaiter* waiter);
    static void Remove(FrameWaiter* waiter);
    // Resumes the coroutine at the next poll.
    static void Post(std::coroutine_handle<> handle);
    // Resumes every waiting coroutine with OperationCanceled (and every posted one).
    static void CancelAll();
    static std::size_t PendingCount();
    static void Poll();
};

enum class DelayType { Scaled = 0, Unscaled = 1, Realtime = 2 };

namespace detail {

// The common shape of the frame awaitables: honours a cancellation token and hands the
// coroutine to the scheduler.
class FrameAwaitable : public FrameWaiter {
public:
    explicit FrameAwaitable(CancellationToken token) : token(std::move(token)) {}
    FrameAwaitable(const FrameAwaitable&) = delete;
    FrameAwaitable& operator=(const FrameAwaitable&) = delete;
    ~FrameAwaitable() override;

    bool await_ready();
    void await_suspend(std::coroutine_handle<> h);
    void await_resume();

protected:
    // Checked once before suspending; true lets the coroutine go on without waiting.
    virtual bool ReadyNow() { return false; }

private:
    CancellationToken token;
    CancellationRegistration registration;
    bool queued = false;
};

class NextFrameAwaitable final : public FrameAwaitable {
public:
    explicit NextFrameAwaitable(CancellationToken token);
    bool Ready() override;

private:
    std::int64_t startFrame;
};

class YieldAwaitable final : public FrameAwaitable {
public:
    using FrameAwaitable::FrameAwaitable;
    bool Ready() override { return true; }
};

class DelayFrameAwaitable final : public FrameAwaitable {
public:
    DelayFrameAwaitable(int frames, CancellationToken token);
    bool Ready() override;

private:
    std::int64_t dueFrame;
};

class DelayAwaitable final : public FrameAwaitable {
public:
    DelayAwaitable(double seconds, DelayType type, CancellationToken token);
    bool Ready() override;

private:
    double seconds;
    DelayType type;
    std::int64_t startFrame;
    double startRealtime;
    double elapsed = 0.0;
};

class WaitUntilAwaitable final : public FrameAwaitable {
public:
    WaitUntilAwaitable(std::function<bool()> predicate, CancellationToken token)
        : FrameAwaitable(std::move(token)), predicate(std::move(predicate)) {}
    bool Ready() override { return predicate(); }

protected:
    bool ReadyNow() override { return predicate(); }

private:
    std::function<bool()> predicate;
};

}  // namespace detail

// co_await NextFrame(): resumes on the next frame.
inline detail::NextFrameAwaitable NextFrame(CancellationToken token = {}) {
    return detail::NextFrameAwaitable(std::move(token));
}
// co_await Yield(): resumes at the scheduler's next poll (the next frame).
inline detail::YieldAwaitable Yield(CancellationToken token = {}) {
    return detail::YieldAwaitable(std::move(token));
}
// Resumes once `frames` frames (at least 1) have started since the call.
inline detail::DelayFrameAwaitable DelayFrame(int frames, CancellationToken token = {}) {
    return detail::DelayFrameAwaitable(frames, std::move(token));
}
// Resumes at the first frame by which `seconds` of the given time have passed, counting the
// frames after the call (scaled time does not advance at time scale 0).
inline detail::DelayAwaitable Delay(double seconds, DelayType type = DelayType::Scaled,
                                    CancellationToken token = {}) {
    return detail::DelayAwaitable(seconds, type, std::move(token));
}
inline detail::DelayAwaitable Delay(std::chrono::milliseconds duration,
                                    DelayType type = DelayType::Scaled,
                                    CancellationToken token = {}) {
    return detail::DelayAwaitable(static_cast<double>(duration.count()) / 1000.0, type,
                                  std::move(token));
}
// Resumes as soon as the predicate holds: at once, or at the first frame it does.
inline detail::WaitUntilAwaitable WaitUntil(std::function<bool()> predicate,
                                            CancellationToken token = {}) {
    return detail::WaitUntilAwaitable(std::move(predicate), std::move(token));
}

}  // namespace Platform::Tasks
