#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace Platform::Sdk {

using TimerId = std::uint64_t;

// Delayed calls on the main thread, in unscaled real time: the ad back-off, the store's queue
// poll, the time-outs of service start-up and the simulated latency of the local back-ends.
class IScheduler {
public:
    virtual ~IScheduler() = default;
    // Runs the callback once after delaySeconds (0 = at the next tick); answers an id for Cancel.
    virtual TimerId Schedule(double delaySeconds, std::function<void()> callback) = 0;
    // Cancelling an id that already ran or was cancelled does nothing.
    virtual void Cancel(TimerId id) = 0;
    virtual double Now() const = 0;
};

// A scheduler driven from outside: the game loop advances it by each frame's unscaled time, and
// tests step it exactly. Calls fall due in time order, ties in the order they were scheduled;
// calls scheduled while advancing run in the same advance when they fall due within it.
class ManualScheduler final : public IScheduler {
public:
    TimerId Schedule(double delaySeconds, std::function<void()> callback) override;
    void Cancel(TimerId id) override;
    double Now() const override { return now; }

    void Advance(double seconds);
    // Runs what is due now without moving the clock.
    void RunDue() { Advance(0.0); }
    std::size_t PendingCount() const { return pending.size(); }
    // Seconds until the next call falls due; a negative value when nothing is pending.
    double NextDueIn() const;

private:
    // Keyed by (due time, id) so equal due times keep their scheduling order.
    std::map<std::pair<double, TimerId>, std::function<void()>> pending;
    std::map<TimerId, double> dueById;
    double now = 0.0;
    TimerId nextId = 1;
};

// A scheduler advanced by the engine's frame loop with each frame's unscaled time. It joins the
// loop when something is scheduled, so it follows a loop that was reset.
class FrameLoopScheduler final : public IScheduler {
public:
    FrameLoopScheduler() = default;
    ~FrameLoopScheduler() override;
    FrameLoopScheduler(const FrameLoopScheduler&) = delete;
    FrameLoopScheduler& operator=(const FrameLoopScheduler&) = delete;

    TimerId Schedule(double delaySeconds, std::function<void()> callback) override;
    void Cancel(TimerId id) override { calls.Cancel(id); }
    double Now() const override { return calls.Now(); }

private:
    ManualScheduler calls;
    std::uint64_t registration = 0;
};

// The scheduler the platform services use. The default follows the engine's frame loop; tests
// install their own.
class SdkScheduler {
public:
    static IScheduler& Current();
    static FrameLoopScheduler& Default();
    // nullptr restores the default.
    static void Set(IScheduler* scheduler);
};

}  // namespace Platform::Sdk
