/*
 * Runs a center's day clock and fires the callbacks scheduled at times of day. Each frame OnUpdate
 * hands the frame time to Advance, which moves the date-time and passes the stretch covered to
 * UpdateTimers; SetTime takes the same path for jumps. A stretch leaves out its start and includes
 * its end, so a stamp exactly on a frame's end fires in that frame and not again in the next. The
 * stamp list must stay sorted by time, because Position searches it by halving. Binding pauses the
 * clock, so it needs RunTime as well as Activate to move.
 */
#include "lifecycle/time/IntradayTimeController.h"

#include "framework/serialization/TypeAlias.h"

#include <algorithm>
#include <utility>

#include "framework/entities/Entity.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Project {

namespace {

// The last instant of a day that the midnight split fires up to, and the instant before
// midnight from which the morning part fires (so a stamp at 00:00 is included).
const Core::TimeSpan EndOfDay = Core::TimeSpan(0, 23, 59, 59, 999);
const Core::TimeSpan BeforeMidnight = Core::TimeSpan::FromMilliseconds(-1);

}  // namespace

void IntradayTimeController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) {
        Bind(nullptr, nullptr);
        return;
    }
    const auto* found =
        entity->GetComponent<IntradayTimeSettings>(Core::TypeAlias::IntradayTimeSettings);
    // Missing settings do not stop the binding: the status is still attached, and OnAfterCreated
    // then leaves the clock's time alone.
    if (found == nullptr) {
        Platform::Log::Error("IntradayTimeController: no IntradayTimeSettings on " +
                             entity->ToString());
    }
    Bind(found,
         &entity->GetOrAddComponent<IntradayTimeStatus>(Core::TypeAlias::IntradayTimeStatus));
}

// Either pointer may be null. The components are not owned and must outlive the binding. Stamps
// and the frame subscription stay as they are.
void IntradayTimeController::Bind(const IntradayTimeSettings* boundSettings,
                                  IntradayTimeStatus* boundStatus) {
    settings = boundSettings;
    status = boundStatus;
    timeScale = IntradayTimeSettings::TimeSpeedFactor;
    PauseTime();
}

void IntradayTimeController::OnAfterCreated() {
    if (settings != nullptr) SetCenterDateTime(settings->StartTime());
}

// Reads and writes choose the same place, the bound status or else ownStatus. Binding a status
// later does not carry over the time kept in ownStatus.
Core::DateTime IntradayTimeController::CenterDateTime() const {
    return status != nullptr ? status->centerTime : ownStatus.centerTime;
}

void IntradayTimeController::SetCenterDateTime(Core::DateTime value) {
    (status != nullptr ? status : &ownStatus)->centerTime = value;
}

void IntradayTimeController::Activate() {
    // The old registration goes first, so that activating twice does not advance the clock twice
    // per frame.
    sub.Reset();
    sub = Platform::Engine::FrameRegistration(Platform::Engine::FramePhase::Update,
                                              [this] { OnUpdate(); });
}

// The clock keeps its time but loses its stamps, so they have to be scheduled again after the next
// Activate.
void IntradayTimeController::Deactivate() {
    sub.Reset();
    timers.clear();
}

void IntradayTimeController::OnUpdate() {
    Advance(Platform::Engine::Time::DeltaTime());
}

void IntradayTimeController::Advance(float frameTime) {
    if (isPaused) return;
    const Core::TimeSpan previous = CenterTimeOfDay();
    // At scale 120, a frame of 0.5 seconds moves the clock by one minute.
    SetCenterDateTime(CenterDateTime() +
                      Core::TimeSpan::FromSeconds(static_cast<double>(frameTime) * timeScale));
    const Core::TimeSpan now = CenterTimeOfDay();
    // A time of day that went down means midnight was passed, so the stretch is fired in two
    // parts. This can recognise one midnight per step, which holds for steps shorter than a game
    // day: 720 seconds of frame time at scale 120.
    if (now >= previous) {
        UpdateTimers(previous, now);
    } else {
        UpdateTimers(previous, EndOfDay);
        UpdateTimers(BeforeMidnight, now);
    }
}

// Works on a paused clock too. A jump from 22:00 to 06:00 fires the stamps after 22:00, then those
// from 00:00 to 06:00, yet the date does not move on. Callbacks already see the target time.
void IntradayTimeController::SetTime(Core::TimeSpan timeOfDay) {
    Core::TimeSpan previous = CenterTimeOfDay();
    SetCenterDateTime(CenterDateTime().Date() + timeOfDay);
    const Core::TimeSpan now = CenterTimeOfDay();
    isRewind = true;
    // Cleared also when a callback throws.
    struct RewindEnd {
        bool& flag;
        ~RewindEnd() { flag = false; }
    } rewindEnd{isRewind};
    if (now < previous) {
        UpdateTimers(previous, EndOfDay);
        previous = BeforeMidnight;
    }
    UpdateTimers(previous, now);
}

// With stamps at 08:00, 12:00, 12:00 and 18:00, the result is 3 for 12:00 and 1 for 11:59.
std::size_t IntradayTimeController::Position(Core::TimeSpan time) const {
    // The number of stamps whose time is at or before `time`.
    int lo = 0;
    // Signed, so that an empty list gives -1, the loop is skipped and the result is 0.
    int hi = static_cast<int>(timers.size()) - 1;
    while (hi >= lo) {
        const int mid = lo + (hi - lo) / 2;
        if (timers[mid]->timeSpan <= time) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<std::size_t>(lo);
}

void IntradayTimeController::UpdateTimers(Core::TimeSpan previousFrameTime,
                                          Core::TimeSpan thisFrameTime) {
    // The stamps from a up to but not including b are due. In the example at Position, going from
    // 11:59 to 12:00 gives a = 1 and b = 3, so both noon stamps fire.
    const std::size_t a = Position(previousFrameTime);
    const std::size_t b = Position(thisFrameTime);
    if (a >= b) return;
    // Callbacks may schedule, cancel or clear stamps: work on a copy of the due ones.
    const std::vector<TimestampPtr> due(timers.begin() + static_cast<std::ptrdiff_t>(a),
                                        timers.begin() + static_cast<std::ptrdiff_t>(b));
    for (const TimestampPtr& stamp : due) {
        // A stamp cancelled by an earlier callback of this pass is still in the copy, but its
        // callback is empty by now.
        if (stamp->callback) {
            // Called through a copy, because a callback that cancels its own stamp would otherwise
            // destroy the function while it runs.
            IntradayCallback call = stamp->callback;
            call(*stamp);
        }
        // Read after the call, so a repeating stamp that cancels itself is removed at once. It is
        // looked up by pointer because the callback may have shifted the list or already emptied
        // it.
        if (!stamp->repeat) {
            const auto it = std::find(timers.begin(), timers.end(), stamp);
            if (it != timers.end()) timers.erase(it);
        }
    }
}

IntradayTimeController::TimestampPtr IntradayTimeController::Schedule(IntradayTime time,
                                                                      bool repeat,
                                                                      IntradayCallback callback,
                                                                      std::any context) {
    return Schedule(time.ToTimeSpan(), repeat, std::move(callback), std::move(context));
}

IntradayTimeController::TimestampPtr IntradayTimeController::Schedule(Core::TimeSpan timeSpan,
                                                                      bool repeat,
                                                                      IntradayCallback callback,
                                                                      std::any context) {
    auto stamp = std::make_shared<IntradayTimestamp>(timeSpan, repeat, std::move(callback),
                                                     std::move(context));
    // Inserting at this place keeps the list sorted. Nothing sorts it again, so a listed stamp's
    // timeSpan must not be changed.
    timers.insert(timers.begin() + static_cast<std::ptrdiff_t>(Position(timeSpan)), stamp);
    return stamp;
}

void IntradayTimeController::ScheduleEveryHour(IntradayCallback callback, int minutes,
                                               std::any context) {
    for (int hour = 0; hour < 24; ++hour) {
        // The callback and context are copied, not moved, since each of the 24 stamps needs its
        // own.
        Schedule(Core::TimeSpan(hour, minutes, 0), true, callback, context);
    }
}

IntradayTimeController::TimestampPtr IntradayTimeController::ScheduleOnceAfterTime(
    Core::TimeSpan timeSpan, IntradayCallback callback, std::any context) {
    // At 23:50 plus 30 minutes the sum is one day and 00:20; without the day it becomes a stamp at
    // 00:20, reached just after midnight.
    const Core::TimeSpan t = CenterTimeOfDay() + timeSpan;
    return Schedule(Core::TimeSpan(t.Hours(), t.Minutes(), 0), false, std::move(callback),
                    std::move(context));
}

}  // namespace Project

// The keys of the saved and registered classes declared in IntradayTimeController.h.
Core::TypeAlias Project::IntradayTimeController::GetTypeAlias() const {
    return Core::TypeAlias::IntradayTimeController;
}
