#include "lifecycle/time/TimeSystem.h"

#include <stdexcept>
#include <utility>

#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeCounter.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Project {

namespace {

// Each pause step stamps the timers it moved, so a timer listed twice moves once.
std::uint64_t shiftStamp = 0;

}  // namespace

TimeSystem::TimeSystem() = default;

TimeSystem::~TimeSystem() {
    Disable();
    if (current == this) current = nullptr;
}

void TimeSystem::Initialize() {
    Initialize(ServerClock::Current(), &TimeCounter::Instance());
}

void TimeSystem::Initialize(const IServerClock* serverClock, TimeCounter* counter) {
    // Without a clock every timer would count from the zero date-time.
    if (serverClock == nullptr)
        throw std::invalid_argument(
            "serverClock: the time system has no server clock (no ServerTimeController in a "
            "loaded scene)");
    serverTimeController = serverClock;
    timers.Clear();
    timeCounter = counter;
    if (timeCounter != nullptr) timeCounter->SetTimeSystem(this);
    timeIsRunning = false;
    current = this;
}

void TimeSystem::Disable() {
    if (timeCounter != nullptr && timeCounter->GetTimeSystem() == this) {
        timeCounter->SetTimeSystem(nullptr);
    }
    timeCounter = nullptr;
    if (current == this) current = nullptr;
}

Core::DateTime TimeSystem::DateTimeNow() const {
    if (serverTimeController == nullptr)
        throw std::logic_error("TimeSystem: not initialised with a server clock");
    return serverTimeController->ApproximateServerTime();
}

std::shared_ptr<SimpleTimer> TimeSystem::AddTimer(float delayInSeconds, TimerCallback callback) {
    return AddTimer(Core::TimeSpan::FromSeconds(delayInSeconds), std::move(callback));
}

std::shared_ptr<SimpleTimer> TimeSystem::AddTimer(Core::TimeSpan delay, TimerCallback callback) {
    const Core::DateTime finish = DateTimeNow() + delay;
    // The start is read after the finish was computed, as the clock may have moved on.
    auto timer = std::make_shared<SimpleTimer>(DateTimeNow(), finish, std::move(callback));
    List(timer);
    return timer;
}

std::shared_ptr<SimpleTimer> TimeSystem::AddTimer(std::string_view, Core::TimeSpan delay,
                                                  TimerCallback callback) {
    return AddTimer(delay, std::move(callback));
}

std::shared_ptr<SimpleTimer> TimeSystem::AddTimer(Core::DateTime finishTime,
                                                  TimerCallback callback) {
    auto timer = std::make_shared<SimpleTimer>(DateTimeNow(), finishTime, std::move(callback));
    List(timer);
    return timer;
}

void TimeSystem::Restart(const std::shared_ptr<SimpleTimer>& timer) {
    if (!timer) return;
    if (timer->FinishTime() <= DateTimeNow()) {
        timer->Complete(SimpleTimerState::ExpiredOnRestart);
        return;
    }
    List(timer);
}

void TimeSystem::UpdateTimer(SimpleTimer& timer) {
    timers.RemoveFirst(&timer);
    std::shared_ptr<SimpleTimer> shared = timer.weak_from_this().lock();
    if (shared) List(std::move(shared));
}

void TimeSystem::List(std::shared_ptr<SimpleTimer> timer) {
    const std::int64_t key = timer->FinishTime().Ticks();
    timers.Insert(std::move(timer), key, pass, firing && firingListedThisPass);
}

void TimeSystem::IncreaseTime(float unscaledDeltaTime) {
    if (timeIsRunning) {
        const float scale =
            timeScaleSource ? timeScaleSource() : Platform::Engine::Time::TimeScale();
        deltaTime = scale * unscaledDeltaTime;
        UpdateTimers(deltaTime);
    } else {
        deltaTime = 0.0f;
        ShiftListedTimers(unscaledDeltaTime);
    }
}

void TimeSystem::UpdateTimers(float) {
    if (firing) return;  // a callback that drives the frame itself must not nest passes
    ++pass;
    firing = true;
    // A callback that throws ends this pass; the timers still due fire in the next one.
    struct PassEnd {
        TimeSystem& system;
        ~PassEnd() {
            system.firing = false;
            system.firingListedThisPass = false;
        }
    } passEnd{*this};
    while (!timers.Empty()) {
        const Core::DateTime now = DateTimeNow();
        if (timers.LastKey() > now.Ticks()) break;
        if (timers.LastDeferred() && timers.LastPass() == pass) break;
        firingListedThisPass = timers.LastPass() == pass;
        std::shared_ptr<SimpleTimer> timer = timers.PopLast();
        if (timer->State() != SimpleTimerState::Active) continue;
        if (timer->FinishTime() > now) {
            // The entry was listed under an older finish and the timer has been moved later
            // since: it is not due yet, list it under the finish it has now.
            List(std::move(timer));
            continue;
        }
        timer->Complete(SimpleTimerState::Expired);
    }
}

void TimeSystem::ShiftListedTimers(float unscaledDeltaTime) {
    const Core::TimeSpan shift = Core::TimeSpan::FromSeconds(unscaledDeltaTime);
    if (shift <= Core::TimeSpan::Zero || timers.Empty()) return;
    const std::uint64_t stamp = ++shiftStamp;
    // A time at the end of the calendar (a "never" finish, or a damaged save) stays there.
    const auto moved = [&shift](Core::DateTime time) {
        return time.Ticks() > Core::DateTime::MaxTicks - shift.Ticks() ? Core::DateTime::MaxValue
                                                                       : time + shift;
    };
    timers.ForEachEntry([&](SimpleTimer& timer) {
        if (timer.lastShift == stamp) return;
        timer.lastShift = stamp;
        timer.startTime = moved(timer.startTime);
        timer.finishTime = moved(timer.finishTime);
    });
    timers.ShiftKeys(shift.Ticks(), Core::DateTime::MaxTicks);
}

}  // namespace Project
