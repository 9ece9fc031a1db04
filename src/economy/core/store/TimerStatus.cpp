/*
 * Keeps one pending timer in the game's time system and replaces it at each firing, so that a
 * chain of single firings forms a calendar with a fixed gap. StartTimer enters the chain, either
 * by firing at once or by re-registering a timer that is still pending; OnTimer and Schedule carry
 * it on. Each delay is worked out anew from the start date, so a late firing does not shift the
 * steps after it. LoadBinary restores the pending timer without a callback or a calendar, so
 * StartTimer has to follow it.
 */
#include "economy/core/store/TimerStatus.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

// The callbacks capture this, so the timer is cancelled here and not merely released: the time
// system can hold its own reference to it.
TimerStatus::~TimerStatus() {
    if (updateTimer) updateTimer->Cancel();
}

void TimerStatus::StartTimer(Core::DateTime start, std::int32_t gap) {
    startDate = start;
    gapTotalSeconds = gap;
    if (gapTotalSeconds <= 0) {
        Platform::Log::Error("Offer timer: the gap must be a positive number of seconds, not " +
                             std::to_string(gapTotalSeconds));
        return;
    }
    // OnTimer is virtual, so in a DayTimer or WeekTimer this immediate firing also publishes the
    // completion message.
    if (!updateTimer || updateTimer->IsExpired()) {
        OnTimer(nullptr);
        return;
    }
    // No step lies more than a gap ahead: a saved one that does (a clock that was wrong when
    // the game was saved, a damaged file) would hold back every step until it came. The next
    // step is counted from now instead, without firing.
    if (TimeSystem* system = Game::TimeSystem();
        system != nullptr && (updateTimer->FinishTime() - system->DateTimeNow()).TotalSeconds() >
                                 static_cast<double>(gapTotalSeconds)) {
        Platform::Log::Warning(
            "Offer timer: the saved step lies more than a gap ahead; "
            "rescheduled from now");
        // Schedule is called directly and not through OnTimer, so no completion message goes out.
        // With a gap of 86400, a finish 90000 seconds ahead ends up here, while one 80000 seconds
        // ahead, or already past, goes on to Restart.
        updateTimer->Cancel();
        updateTimer = nullptr;
        Schedule();
        return;
    }
    // The callback carries a weak reference to life beside this; once the status is gone the check
    // fails before this is touched.
    std::weak_ptr<const char> alive = life;
    updateTimer->Restart([this, alive](ITimer& timer) {
        if (!alive.expired()) OnTimer(&timer);
    });
}

// Cancelling before the replacement keeps at most one firing pending. When Schedule gives up,
// updateTimer stays null, and the next StartTimer fires at once.
void TimerStatus::OnTimer(ITimer*) {
    if (updateTimer) updateTimer->Cancel();
    updateTimer = nullptr;
    Schedule();
}

void TimerStatus::Schedule() {
    // This guard also keeps a zero gap away from the remainder in SecondsToNextStep, where it
    // would be a division by zero.
    if (gapTotalSeconds <= 0) return;
    TimeSystem* system = Game::TimeSystem();
    if (system == nullptr) {
        Platform::Log::Error("Offer timer: no game time system to schedule the next step in");
        return;
    }
    std::weak_ptr<const char> alive = life;
    updateTimer =
        system->AddTimer(Core::TimeSpan::FromSeconds(static_cast<double>(CalculateTotalSeconds())),
                         [this, alive](ITimer& timer) {
                             if (!alive.expired()) OnTimer(&timer);
                         });
}

std::int32_t TimerStatus::TimeLeft() const {
    if (!updateTimer) return 0;
    // Saturated: a span beyond the 32-bit range has no value there (the cast would be undefined).
    const double left = std::trunc(updateTimer->TimeLeft().TotalSeconds());
    // Written as a negation so that not-a-number gives 0 too, just like a finish that has passed.
    if (!(left > 0)) return 0;
    if (left >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(left);
}

std::int64_t TimerStatus::CalculateTotalSeconds() const {
    TimeSystem* system = Game::TimeSystem();
    Core::DateTime now = system != nullptr ? system->DateTimeNow() : Core::DateTime();
    // The shift moves only the time used for the calculation, while the delay runs on the
    // unshifted clock, so a positive shift brings the steps forward. With a start at midnight, a
    // gap of 86400 and a shift of 2, 23:00 counts as 01:00: 86400 - 3600 gives 82800 seconds, and
    // the step comes at 22:00.
    if (timeShift != 0.0f) {
        try {
            now = now.AddHours(static_cast<double>(timeShift));
        } catch (const std::out_of_range&) {
            Platform::Log::Error("Offer timer: the saved time shift leaves the calendar; ignored");
        }
    }
    return SecondsToNextStep(now, startDate, gapTotalSeconds);
}

std::int64_t TimerStatus::UnixSeconds(Core::DateTime instant) {
    return (instant.Ticks() - Core::DateTime::UnixEpochTicks) / Core::TimeSpan::TicksPerSecond;
}

std::int64_t TimerStatus::SecondsToNextStep(Core::DateTime now, Core::DateTime start,
                                            std::int32_t gap) {
    const std::int64_t difference = UnixSeconds(now) - UnixSeconds(start);
    // With a gap of 100, a difference of 250 gives 100 - 50 = 50, 300 gives 100, and -30 gives 100
    // + 30 = 130. The result is never 0, so a firing cannot reschedule itself without a delay.
    return gap - difference % gap;
}

void TimerStatus::SaveBinary(Core::BinaryWriter& writer,
                             const Core::SerializationContext* context) const {
    Core::BinarySerializationExtensions::WriteObjectIfExists(writer, updateTimer.get(), context);
    writer.WriteFloat(timeShift);
}

void TimerStatus::LoadBinary(Core::BinaryReader& reader,
                             const Core::SerializationContext* context) {
    std::shared_ptr<SimpleTimer> timer =
        Core::BinarySerializationExtensions::ReadObjectIfExists<SimpleTimer>(reader, context);
    const float shift = reader.ReadFloat();
    // Both values are read before anything changes, so a read that throws leaves the status as it
    // was. The old timer is cancelled because dropping the pointer alone need not stop it from
    // firing.
    if (updateTimer) updateTimer->Cancel();
    updateTimer = std::move(timer);
    timeShift = shift;
}

void DayTimer::OnTimer(ITimer* timer) {
    // Taken before publishing, since the member can no longer be read once a receiver has
    // destroyed this object; the local copy outlives it.
    std::weak_ptr<const char> alive = Life();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::DayTimerCompleted{});
    // A receiver may have torn the game down.
    if (!alive.expired()) TimerStatus::OnTimer(timer);
}

// Receivers run before the next step exists, so during the message updateTimer is still the old
// timer, or null on a first start. Without a broker the message is dropped, but the chain goes on.
void WeekTimer::OnTimer(ITimer* timer) {
    std::weak_ptr<const char> alive = Life();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::WeekTimerCompleted{});
    if (!alive.expired()) TimerStatus::OnTimer(timer);
}

}  // namespace Project
