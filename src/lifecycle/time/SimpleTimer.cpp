/*
 * Keeps one countdown in server time: a start, a finish, a state and an optional callback.
 * TimeLeft and Progress are worked out from the server clock when asked, so nothing here ticks;
 * firing is up to TimeSystem, which lists timers by finish and calls Complete when one is due.
 * ForceAdjust and Restart therefore go through TimeSystem::Current. Saving keeps both times and
 * the state but not the callback, which Restart supplies after a load.
 */
#include "lifecycle/time/SimpleTimer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/ClockFields.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"

namespace Project {

namespace {

Core::DateTime ServerNow() {
    return ServerClock::Require().ApproximateServerTime();
}

// The position is noted before the read, so it marks where the eight bytes begin. Ticks are
// checked before a DateTime is built from them; a value out of range ends in a SerializationError.
Core::DateTime ReadTicks(Core::BinaryReader& reader) {
    Core::ClockFieldRecording::Note(reader.Position(), sizeof(std::int64_t));
    const std::int64_t ticks = reader.ReadInt64();
    if (ticks < Core::DateTime::MinTicks || ticks > Core::DateTime::MaxTicks) {
        throw Core::SerializationError("SimpleTimer: date-time ticks out of range");
    }
    return Core::DateTime(ticks);
}

}  // namespace

SimpleTimer::SimpleTimer(Core::DateTime startTime, Core::DateTime finishTime,
                         TimerCallback callback)
    : state(SimpleTimerState::Active),
      finishTime(finishTime),
      startTime(startTime),
      callback(std::move(callback)) {}

void SimpleTimer::SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const {
    // LoadBinary reads in this same order: 8 + 8 + 1 bytes, the 17 of BodySize.
    writer.WriteInt64(startTime.Ticks());
    writer.WriteInt64(finishTime.Ticks());
    writer.WriteByte(static_cast<std::uint8_t>(state));
}

void SimpleTimer::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    const Core::DateTime start = ReadTicks(reader);
    const Core::DateTime finish = ReadTicks(reader);
    const std::uint8_t value = reader.ReadByte();
    if (value > static_cast<std::uint8_t>(SimpleTimerState::ExpiredOnRestart)) {
        throw Core::SerializationError("SimpleTimer: unknown state");
    }
    // Members change only after the reads and checks above have passed, so a throw leaves the
    // timer as it was.
    startTime = start;
    finishTime = finish;
    state = static_cast<SimpleTimerState>(value);
    callback = nullptr;
}

Core::TypeAlias SimpleTimer::GetTypeAlias() const {
    return Core::TypeAlias::SimpleTimer;
}

Core::TimeSpan SimpleTimer::TimeLeft() const {
    if (state != SimpleTimerState::Active) return Core::TimeSpan::Zero;
    const Core::TimeSpan left = finishTime - ServerNow();
    return left < Core::TimeSpan::Zero ? Core::TimeSpan::Zero : left;
}

void SimpleTimer::ForceAdjust(Core::TimeSpan timeSpan, bool adjustStartTime) {
    finishTime += timeSpan;
    if (adjustStartTime) startTime += timeSpan;
    // The finish is changed first because UpdateTimer takes the new list key from it.
    if (TimeSystem* system = TimeSystem::Current()) system->UpdateTimer(*this);
}

void SimpleTimer::Complete(SimpleTimerState newState) {
    state = newState;
    if (!callback) return;
    // The callback may cancel or restart this timer, which replaces the stored function while
    // it runs: call a copy.
    TimerCallback call = callback;
    call(*this);
}

float SimpleTimer::Progress() const {
    if (state != SimpleTimerState::Active) return 1.0f;
    const auto elapsed = static_cast<float>((ServerNow() - startTime).TotalMilliseconds());
    const auto whole = static_cast<float>((finishTime - startTime).TotalMilliseconds());
    // A timer without length is as good as done (the plain division would give NaN).
    if (!(whole > 0.0f)) return 1.0f;
    // Start 0 s, finish 10 s and now 4 s give 0.4; the clamp covers a clock before the start or
    // past the finish.
    return std::clamp(elapsed / whole, 0.0f, 1.0f);
}

void SimpleTimer::Cancel() {
    state = SimpleTimerState::Canceled;
    callback = nullptr;
}

void SimpleTimer::Restart(TimerCallback newCallback) {
    if (IsExpired()) return;
    callback = std::move(newCallback);
    // Active must be set before the timer is listed, as the firing pass drops entries in any other
    // state.
    state = SimpleTimerState::Active;
    TimeSystem* system = TimeSystem::Current();
    if (system == nullptr) {
        Platform::Log::Error("SimpleTimer: Restart without a running game time system");
        return;
    }
    std::shared_ptr<SimpleTimer> self = weak_from_this().lock();
    if (!self) {
        Platform::Log::Error("SimpleTimer: Restart of a timer that is not shared");
        return;
    }
    system->Restart(self);
}

}  // namespace Project
