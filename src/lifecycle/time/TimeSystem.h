#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimerList.h"

namespace Project {

class IServerClock;
class TimeCounter;

// The timers of one loaded game. Once per frame, while running, every listed timer whose finish
// has passed in server time fires, earliest first; while paused, every listed timer is pushed
// later by the frame time, so paused time never counts.
class TimeSystem {
public:
    TimeSystem();
    ~TimeSystem();
    TimeSystem(const TimeSystem&) = delete;
    TimeSystem& operator=(const TimeSystem&) = delete;

    // The time system of the current game: the last one initialised and not yet disabled.
    static TimeSystem* Current() { return current; }

    // Takes the application's server clock and time counter, attaches itself to the counter,
    // becomes the current time system and starts paused.
    void Initialize();
    void Initialize(const IServerClock* serverClock, TimeCounter* timeCounter);
    // Detaches from the counter; nothing drives this system afterwards.
    void Disable();

    void RunTime() { timeIsRunning = true; }
    void PauseTime() { timeIsRunning = false; }
    bool TimeIsRunning() const { return timeIsRunning; }
    // The last frame's scaled time while running, 0 while paused.
    float DeltaTime() const { return deltaTime; }
    Core::DateTime DateTimeNow() const;

    // Where DeltaTime's scale comes from; the engine's time scale unless given.
    void SetTimeScaleSource(std::function<float()> source) { timeScaleSource = std::move(source); }

    std::shared_ptr<SimpleTimer> AddTimer(float delayInSeconds, TimerCallback callback);
    std::shared_ptr<SimpleTimer> AddTimer(Core::TimeSpan delay, TimerCallback callback);
    // The name is only a label for readers of the calling code.
    std::shared_ptr<SimpleTimer> AddTimer(std::string_view timerName, Core::TimeSpan delay,
                                          TimerCallback callback);
    // The finish may already have passed; the timer then fires in the next running frame.
    std::shared_ptr<SimpleTimer> AddTimer(Core::DateTime finishTime, TimerCallback callback);

    // Completes a timer whose finish has been reached at once (ExpiredOnRestart, callback inside
    // this call); lists any other. An entry already listed stays.
    void Restart(const std::shared_ptr<SimpleTimer>& timer);
    // Removes the first entry of the timer, if any, and lists it again by its current finish.
    void UpdateTimer(SimpleTimer& timer);

    // The per-frame step.
    void IncreaseTime(float unscaledDeltaTime);
    // Fires the due timers; the argument is not used.
    void UpdateTimers(float deltaTime);

    const TimerList& Timers() const { return timers; }
    std::size_t TimerCount() const { return timers.Count(); }

private:
    void List(std::shared_ptr<SimpleTimer> timer);
    void ShiftListedTimers(float unscaledDeltaTime);

    static inline TimeSystem* current = nullptr;

    const IServerClock* serverTimeController = nullptr;
    TimerList timers;
    TimeCounter* timeCounter = nullptr;
    std::function<float()> timeScaleSource;
    float deltaTime = 0.0f;
    bool timeIsRunning = false;

    // Firing passes are numbered. A timer listed by a callback of a timer that was itself
    // listed during the same pass waits for the next pass, so a callback that keeps adding
    // due timers cannot hold the frame forever.
    std::uint32_t pass = 1;
    bool firing = false;
    bool firingListedThisPass = false;
};

}  // namespace Project
