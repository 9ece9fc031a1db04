/*
 * Parks suspended coroutines and resumes them from the frame loop. A co_await on a frame awaitable
 * queues it through await_suspend, Poll calls Ready() on the queued waiters and resumes those that
 * answer true, and await_resume then returns or throws inside the coroutine. A cancelled token or
 * CancelAll takes another path to the same end: it sets `canceled` and resumes. The shared list
 * holds raw pointers into coroutine frames, so an entry has to leave it before its coroutine goes
 * on. The state has no lock.
 */
#include "platform/tasks/Scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"

namespace Platform::Tasks {

namespace {

using Engine::FrameLoop;
using Engine::Time;

struct SchedulerState {
    std::vector<FrameWaiter*> waiters;  // null entries were removed during a poll
    std::vector<std::coroutine_handle<>> posted;
    FrameLoop::Id frameId = 0;
    bool polling = false;
    bool hookAdded = false;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

void EnsureRegistered() {
    auto& s = State();
    if (!s.hookAdded) {
        s.hookAdded = true;
        FrameLoop::AddResetHook([] { Scheduler::CancelAll(); });
    }
    // The stored id may no longer be registered, so it is checked on each Add and Post and renewed
    // when needed.
    if (s.frameId == 0 || !FrameLoop::IsRegistered(s.frameId)) {
        s.frameId = FrameLoop::Register(
            Engine::FramePhase::Update, [] { Scheduler::Poll(); }, FrameLoop::TasksOrder);
    }
}

}  // namespace

void Scheduler::Add(FrameWaiter* waiter) {
    EnsureRegistered();
    State().waiters.push_back(waiter);
}

void Scheduler::Remove(FrameWaiter* waiter) {
    auto& s = State();
    auto it = std::find(s.waiters.begin(), s.waiters.end(), waiter);
    if (it == s.waiters.end()) return;
    // Poll walks by index, so an entry is blanked here and erased only when the poll ends.
    if (s.polling)
        *it = nullptr;
    else
        s.waiters.erase(it);
}

// Remove does not search the posted handles, so a posted coroutine has to stay alive until it is
// resumed.
void Scheduler::Post(std::coroutine_handle<> handle) {
    if (!handle) return;
    EnsureRegistered();
    State().posted.push_back(handle);
}

std::size_t Scheduler::PendingCount() {
    auto& s = State();
    return s.posted.size() +
           static_cast<std::size_t>(std::count_if(s.waiters.begin(), s.waiters.end(),
                                                  [](FrameWaiter* w) { return w != nullptr; }));
}

void Scheduler::Poll() {
    auto& s = State();
    if (s.polling) return;
    s.polling = true;
    // Taken out first, so a handle posted by a resumed coroutine waits for the next poll.
    auto posted = std::move(s.posted);
    s.posted.clear();
    for (auto handle : posted)
        handle.resume();
    // Waiters added by resumed coroutines sit beyond `count` and wait for the next frame.
    const std::size_t count = s.waiters.size();
    for (std::size_t i = 0; i < count; ++i) {
        FrameWaiter* waiter = s.waiters[i];
        if (!waiter) continue;
        bool ready = false;
        try {
            ready = waiter->Ready();
        } catch (...) {
            waiter->error = std::current_exception();
            ready = true;
        }
        if (!ready) continue;
        // Cleared before the resume, because the awaitable usually dies as its coroutine goes on;
        // `waiter` is not touched afterwards.
        s.waiters[i] = nullptr;
        waiter->handle.resume();
    }
    std::erase(s.waiters, nullptr);
    s.polling = false;
}

void Scheduler::CancelAll() {
    auto& s = State();
    const bool wasPolling = s.polling;
    s.polling = false;
    // One waiter at a time from the live list: a resumed coroutine may cancel or end others.
    // Cancelled coroutines may wait again; a few rounds drain even those.
    for (int round = 0; round < 8 && (!s.posted.empty() || !s.waiters.empty()); ++round) {
        auto posted = std::move(s.posted);
        s.posted.clear();
        for (auto handle : posted)
            handle.resume();
        // Bounded by the size at the start of the round, so waiters added meanwhile fall to the
        // next round.
        for (std::size_t n = s.waiters.size(); n > 0 && !s.waiters.empty(); --n) {
            FrameWaiter* waiter = s.waiters.front();
            s.waiters.erase(s.waiters.begin());
            if (!waiter) continue;
            waiter->canceled = true;
            waiter->handle.resume();
        }
    }
    s.polling = wasPolling;
}

namespace detail {

// A coroutine frame destroyed while it waits takes its pointer out of the scheduler here.
FrameAwaitable::~FrameAwaitable() {
    if (queued) Scheduler::Remove(this);
}

bool FrameAwaitable::await_ready() {
    if (token.IsCancellationRequested()) {
        canceled = true;
        return true;
    }
    return ReadyNow();
}

// The callback reads `queued` and `handle`, so both are set before it is registered. It clears
// `queued` first, which turns a second call into a no-op, and touches no member after the resume.
void FrameAwaitable::await_suspend(std::coroutine_handle<> h) {
    handle = h;
    queued = true;
    Scheduler::Add(this);
    registration = token.Register([this] {
        if (!queued) return;
        queued = false;
        Scheduler::Remove(this);
        canceled = true;
        handle.resume();
    });
}

// Cancellation wins over a stored error.
void FrameAwaitable::await_resume() {
    queued = false;
    registration.Dispose();
    if (canceled) throw OperationCanceled();
    if (error) std::rethrow_exception(std::exchange(error, nullptr));
}

NextFrameAwaitable::NextFrameAwaitable(CancellationToken token)
    : FrameAwaitable(std::move(token)), startFrame(Time::FrameCount()) {}

bool NextFrameAwaitable::Ready() {
    return Time::FrameCount() > startFrame;
}

// Zero or negative counts become 1. Created in frame 10 with 3 frames, it is due in frame 13.
DelayFrameAwaitable::DelayFrameAwaitable(int frames, CancellationToken token)
    : FrameAwaitable(std::move(token)), dueFrame(Time::FrameCount() + std::max(frames, 1)) {}

bool DelayFrameAwaitable::Ready() {
    return Time::FrameCount() >= dueFrame;
}

DelayAwaitable::DelayAwaitable(double seconds, DelayType type, CancellationToken token)
    : FrameAwaitable(std::move(token)),
      seconds(seconds),
      type(type),
      startFrame(Time::FrameCount()),
      startRealtime(Time::RealtimeSinceStartup()) {}

// Adds the frame's time on each call, so it must run once per frame. The frame of creation does
// not count.
bool DelayAwaitable::Ready() {
    if (Time::FrameCount() <= startFrame) return false;
    switch (type) {
        case DelayType::Scaled:
            elapsed += Time::DeltaTime();
            break;
        case DelayType::Unscaled:
            elapsed += Time::UnscaledDeltaTime();
            break;
        case DelayType::Realtime:
            elapsed = Time::RealtimeSinceStartup() - startRealtime;
            break;
        default:
            // Poll catches this and await_resume rethrows it in the waiting coroutine.
            throw std::out_of_range("type");
    }
    // Sums of frame times carry rounding; a microsecond of slack keeps 10 × 0.1 s at 1 s.
    return elapsed + 1e-6 >= seconds;
}

}  // namespace detail

}  // namespace Platform::Tasks
