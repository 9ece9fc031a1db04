#pragma once

#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeCounter.h"
#include "lifecycle/time/TimeSystem.h"

namespace Testing {

// A server clock that moves only when told.
class FakeServerClock : public Project::IServerClock {
public:
    Core::DateTime now{2026, 3, 1, 12, 0, 0, Core::DateTimeKind::Utc};

    Core::DateTime ApproximateServerTime() const override { return now; }
    void Advance(double seconds) { now += Core::TimeSpan::FromSeconds(seconds); }
};

// A running time system on a fake clock, installed as the current one and as the application's
// server clock for the test's lifetime.
class TimeSystemFixture {
public:
    TimeSystemFixture() {
        previousClock = Project::ServerClock::Current();
        Project::ServerClock::SetCurrent(&clock);
        system.Initialize(&clock, &counter);
        system.RunTime();
    }
    ~TimeSystemFixture() { Project::ServerClock::SetCurrent(previousClock); }

    // One frame: the server time moves on by the frame time, then the counter steps the system.
    void Frame(double seconds) {
        clock.Advance(seconds);
        counter.Update(static_cast<float>(seconds));
    }

    FakeServerClock clock;
    Project::TimeCounter counter;
    Project::TimeSystem system;

private:
    Project::IServerClock* previousClock = nullptr;
};

}  // namespace Testing
