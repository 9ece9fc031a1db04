/*
 * Keeps server time as one fetched timestamp plus the engine seconds that have passed since it was
 * stored, so reading the time needs no network. UpdateServerTimestamp fetches asynchronously and
 * writes both values into the single controller; ApproximateServerTime adds them up, and the week
 * and midnight queries build on that sum. Until a fetch has succeeded, the sum counts from the
 * zero date-time.
 */
#include "lifecycle/server_time/ServerTimeController.h"

#include <fmt/format.h>

#include <utility>

#include "framework/errors/ProjectError.h"
#include "lifecycle/server_time/NTPTime.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/network/Reachability.h"
#include "platform/storage/PlayerPrefs.h"

namespace Project {
namespace {

float RealtimeNow() {
    return static_cast<float>(Platform::Engine::Time::RealtimeSinceStartup());
}

}  // namespace

void ServerTimeController::Awake() {
    SingletonBehaviour::Awake();
    // The base may have destroyed this object as a duplicate; going on would replace the clock of
    // the surviving instance.
    if (IsDestroyed()) return;
    ServerClock::SetCurrent(this);
}

void ServerTimeController::OnDestroy() {
    // Clears only its own registration, so destroying an instance that was not installed leaves
    // the working clock in place.
    if (ServerClock::Current() == this) ServerClock::SetCurrent(nullptr);
}

Core::TimeSpan ServerTimeController::TimeSinceLoginTimestamp() const {
    const float now = RealtimeNow();
    float elapsed = now - LoginTimestampUpdateTime;
    // A negative difference is logged and counted as zero, so the approximate time does not fall
    // behind the fetched timestamp.
    if (elapsed < 0.0f) {
        Platform::Log::Error(
            fmt::format("Time: unscaled: {0}, LoginUpdate: {1}", now, LoginTimestampUpdateTime));
        elapsed = 0.0f;
    }
    return Core::TimeSpan::FromSeconds(elapsed);
}

Core::DateTime ServerTimeController::ApproximateServerTime() const {
    return LoginTimestamp + TimeSinceLoginTimestamp();
}

int ServerTimeController::WeekSinceDateTime(Core::DateTime time) const {
    const Core::DateTime now = ApproximateServerTime();
    if (time > now) return 0;
    constexpr std::int64_t TicksPerWeek = 7 * Core::TimeSpan::TicksPerDay;
    // Whole weeks passed, plus the one in progress: 3 days ago gives 0 + 1 = 1, exactly 7 days
    // gives 2, 15 days gives 2 + 1 = 3.
    return static_cast<int>((now - time).Ticks() / TicksPerWeek) + 1;
}

Core::TimeSpan ServerTimeController::TimeTillMidnight() const {
    const Core::DateTime now = ApproximateServerTime();
    // At 22:30 this gives 1 h 30 min; exactly at midnight it gives a full 24 hours, not zero.
    return now.Date().AddDays(1) - now;
}

void ServerTimeController::AddCheatTimeShift(Core::TimeSpan shift) {
    cheatTotalShift += shift;
    Platform::PlayerPrefs::SetFloat(ShiftLastSeenKey,
                                    static_cast<float>(cheatTotalShift.TotalHours()));
}

void ServerTimeController::EnsureNetworkConnectionExists::Enter(
    Core::IStackStateMachine& stateMachine) {
    if (Platform::Reachability::Current() != Platform::NetworkReachability::NotReachable) {
        stateMachine.StateCompleted(this);
        return;
    }
    stateMachine.StateFailed(this, ProjectError(ProjectErrors::NoConnection, ""));
}

ServerTimeController::UpdateServerTimestamp::~UpdateServerTimestamp() {
    cancel.Cancel();
}

void ServerTimeController::UpdateServerTimestamp::Enter(Core::IStackStateMachine& stateMachine) {
    // Entered again (a retried flow): the earlier fetch must not report any more.
    cancel.Cancel();
    cancel = Platform::Tasks::CancellationTokenSource();
    fetching = Fetch(stateMachine, cancel.Token());
}

Platform::Tasks::Task<> ServerTimeController::UpdateServerTimestamp::Fetch(
    Core::IStackStateMachine& stateMachine, Platform::Tasks::CancellationToken token) {
    const Core::DateTime time = co_await NTPTime::GetNetworkTime(token);
    // Uses the state and the machine after the wait, so both must still exist here; that is why
    // the destructor cancels the token.
    OnTime(stateMachine, time);
}

void ServerTimeController::UpdateServerTimestamp::OnTime(Core::IStackStateMachine& stateMachine,
                                                         Core::DateTime time) {
    // The zero date-time is how the fetch reports failure. It is turned away before anything is
    // stored, so an earlier timestamp stays in use.
    if (time == Core::DateTime()) {
        stateMachine.StateFailed(this, ProjectError(ProjectErrors::ServerTimeFetchingFailed, ""));
        return;
    }
    // Looked up after the wait, not before it, because the controller may have gone while the
    // fetch was running.
    ServerTimeController* controller = Instance();
    if (controller == nullptr) {
        Platform::Log::Error("ServerTimeController: no controller to take the server time");
        stateMachine.StateFailed(this, ProjectError(ProjectErrors::ServerTimeFetchingFailed, ""));
        return;
    }
    controller->LoginTimestamp = time;
    // Elapsed time is measured from this reading, so it must change together with the timestamp,
    // and before completion lets the next state read the clock.
    controller->LoginTimestampUpdateTime = RealtimeNow();
    stateMachine.StateCompleted(this);
}

}  // namespace Project

namespace Project {

std::unique_ptr<Platform::Engine::Behaviour> ServerTimeController::Clone() const {
    return std::make_unique<ServerTimeController>();
}

}  // namespace Project
