#pragma once

#include <memory>

#include "framework/scene_objects/SingletonBehaviour.h"
#include "framework/state_machines/InstantState.h"
#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"

namespace Project {

// The game's clock: the network time of the last fetch, advanced by the engine's real-time
// clock. The device's wall clock is never read. One instance lives in the project scene.
class ServerTimeController : public Core::Quillmoth::SingletonBehaviour<ServerTimeController>,
                             public IServerClock {
public:
    static constexpr const char* ShiftLastSeenKey = "ShiftLastSeen";

    // Fails with NoConnection when the engine reports no network at all.
    class EnsureNetworkConnectionExists : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
    };

    // Fetches the network time into the single controller; fails with ServerTimeFetchingFailed
    // when no server answered. The frame loop keeps running while it waits.
    class UpdateServerTimestamp : public Core::InstantState {
    public:
        ~UpdateServerTimestamp() override;
        void Enter(Core::IStackStateMachine& stateMachine) override;

    private:
        Platform::Tasks::Task<> Fetch(Core::IStackStateMachine& stateMachine,
                                      Platform::Tasks::CancellationToken token);
        void OnTime(Core::IStackStateMachine& stateMachine, Core::DateTime time);

        // Cancelled when the state goes, so a dropped flow hears nothing more from the fetch.
        Platform::Tasks::CancellationTokenSource cancel;
        Platform::Tasks::Task<> fetching;
    };

    // The network time of the last successful fetch; the zero date-time before the first.
    Core::DateTime LoginTimestamp;
    // The engine's real time since start, in seconds, when LoginTimestamp was set; 0 before.
    float LoginTimestampUpdateTime = 0.0f;

    Core::DateTime ApproximateServerTime() const override;
    Core::TimeSpan TimeSinceLoginTimestamp() const;
    // How many of the instants time, time + 7 days, time + 14 days, ... are not later than now.
    int WeekSinceDateTime(Core::DateTime time) const;
    Core::TimeSpan TimeTillMidnight() const;

    // A debugging aid: keeps a total and stores it in hours; the clock does not move.
    void AddCheatTimeShift(Core::TimeSpan shift);
    void ResetCheatTimeShift() {}
    Core::TimeSpan CheatTotalShift() const { return cheatTotalShift; }

protected:
    // Created in the project scene, the single instance becomes the application's server clock
    // (a second instance is destroyed by the base and installs nothing).
    void Awake() override;
    void OnDestroy() override;
    // A controller with no time fetched yet.
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Core::TimeSpan cheatTotalShift;
};

}  // namespace Project
