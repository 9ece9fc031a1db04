#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/controllers/EntityController.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/time/IntradayTime.h"
#include "lifecycle/time/IntradayTimeSettings.h"
#include "lifecycle/time/IntradayTimeStatus.h"
#include "lifecycle/time/IntradayTimestamp.h"
#include "platform/engine/FrameLoop.h"

namespace Project {

// A center's day clock: a date-time that runs 120 times faster than the engine's scaled frame
// time while the center is shown, and fires every scheduled time of day it passes, once per
// pass, across midnight too. It never reads server time.
class IntradayTimeController : public Core::EntityController {
public:
    using TimestampPtr = std::shared_ptr<IntradayTimestamp>;

    IntradayTimeController() = default;
    ~IntradayTimeController() override = default;
    IntradayTimeController(const IntradayTimeController&) = delete;
    IntradayTimeController& operator=(const IntradayTimeController&) = delete;

    Core::TypeAlias GetTypeAlias() const override;

    // Takes the entity's settings (from its blueprint) and status (added when missing), sets the
    // time scale and pauses the clock.
    void SetEntity(Core::Entity* entity) override;
    // The same with the two components given directly.
    void Bind(const IntradayTimeSettings* settings, IntradayTimeStatus* status);
    // For a new center only: the clock starts at the settings' start time.
    void OnAfterCreated() override;
    // Ends the per-frame subscription and drops every stamp.
    void Disable() override { Deactivate(); }

    // Subscribes the per-frame advance (again).
    void Activate();
    void Deactivate();
    void RunTime() { isPaused = false; }
    void PauseTime() { isPaused = true; }
    bool IsPaused() const { return isPaused; }
    bool IsActive() const { return sub.Id() != 0; }
    // True only while SetTime fires stamps.
    bool IsRewind() const { return isRewind; }
    int TimeScale() const { return timeScale; }
    float GameHours(float realHours) const { return realHours * static_cast<float>(timeScale); }

    Core::DateTime CenterDateTime() const;
    void SetCenterDateTime(Core::DateTime value);
    // Ticks since midnight of the current date.
    Core::TimeSpan CenterTimeOfDay() const { return CenterDateTime().TimeOfDay(); }

    // Jumps to a time of day on the same date, firing the stamps in between (through midnight
    // when the target is earlier), with IsRewind set meanwhile.
    void SetTime(Core::TimeSpan timeOfDay);

    TimestampPtr Schedule(IntradayTime time, bool repeat, IntradayCallback callback,
                          std::any context = {});
    // Lists the stamp after every stamp of the same or an earlier time.
    TimestampPtr Schedule(Core::TimeSpan timeSpan, bool repeat, IntradayCallback callback,
                          std::any context = {});
    // 24 repeating stamps at hh:minutes, each with the same callback and context.
    void ScheduleEveryHour(IntradayCallback callback, int minutes, std::any context = {});
    // One stamp at the hour and minute (seconds and whole days dropped) of now + timeSpan.
    TimestampPtr ScheduleOnceAfterTime(Core::TimeSpan timeSpan, IntradayCallback callback,
                                       std::any context = {});

    // One frame of `frameTime` scaled seconds (the per-frame subscription passes the engine's).
    void Advance(float frameTime);

    const std::vector<TimestampPtr>& Timestamps() const { return timers; }

protected:
    const IntradayTimeSettings* settings = nullptr;
    IntradayTimeStatus* status = nullptr;

private:
    void OnUpdate();
    std::size_t Position(Core::TimeSpan time) const;
    void UpdateTimers(Core::TimeSpan previousFrameTime, Core::TimeSpan thisFrameTime);

    std::vector<TimestampPtr> timers;
    // Used when the controller is not bound to an entity (its status lives here then).
    IntradayTimeStatus ownStatus;
    bool isPaused = true;
    bool isRewind = false;
    Platform::Engine::FrameRegistration sub;
    int timeScale = IntradayTimeSettings::TimeSpeedFactor;
};

}  // namespace Project
