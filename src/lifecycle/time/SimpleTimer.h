#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/time/IProgress.h"
#include "lifecycle/time/ITimer.h"

namespace Project {

class TimeSystem;

using TimerCallback = std::function<void(ITimer&)>;

// A start and a finish in server time and a callback called once when the server time reaches
// the finish. Shared between the time system's list and the owner that keeps (and saves) it; the
// callback is never saved, so after a load the owner hands it a new one with Restart.
class SimpleTimer : public Core::IBinarySerializable,
                    public ITimer,
                    public IProgress,
                    public std::enable_shared_from_this<SimpleTimer> {
public:
    static constexpr std::size_t BodySize = 17;

    // A blank timer (state None), as the reader creates before LoadBinary.
    SimpleTimer() = default;
    explicit SimpleTimer(Core::BlankTag) {}
    // Active. Only the time system creates running timers.
    SimpleTimer(Core::DateTime startTime, Core::DateTime finishTime, TimerCallback callback);

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
    Core::TypeAlias GetTypeAlias() const override;

    SimpleTimerState State() const override { return state; }
    Core::DateTime FinishTime() const override { return finishTime; }
    Core::DateTime StartTime() const { return startTime; }
    // Finish minus the server time while Active, never below zero; zero otherwise.
    Core::TimeSpan TimeLeft() const override;
    // Moves the finish (and the start when asked) and re-sorts the timer in the current time
    // system. A negative span brings the finish nearer.
    void ForceAdjust(Core::TimeSpan timeSpan, bool adjustStartTime) override;
    // Sets the state, then calls the callback with this timer, if there is one.
    void Complete(SimpleTimerState state) override;
    // 1 when not Active; else the elapsed share of the whole, limited to 0..1.
    float Progress() const override;
    // Canceled, callback dropped; a listed entry is dropped without a call when it comes due.
    virtual void Cancel();

    // In the states None, Active and Canceled: keeps the callback, becomes Active and is listed
    // again in the current time system (or completes at once when its finish has passed).
    // Expired timers stay as they are. The timer must be owned by a shared_ptr.
    void Restart(TimerCallback callback);

    bool IsExpired() const {
        return state == SimpleTimerState::Expired || state == SimpleTimerState::ExpiredOnRestart;
    }
    bool HasCallback() const { return static_cast<bool>(callback); }

private:
    friend class TimeSystem;

    SimpleTimerState state = SimpleTimerState::None;
    Core::DateTime finishTime;
    Core::DateTime startTime;
    TimerCallback callback;
    // The pause step of the time system moves each timer once even when it is listed twice.
    std::uint64_t lastShift = 0;
};

}  // namespace Project
