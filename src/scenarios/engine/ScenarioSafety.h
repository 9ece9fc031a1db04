#pragma once

namespace Project {

// What the running scenario changed that would leave the game stuck if the scenario stopped
// halfway: input restricted by its steps, the time system or day clock paused, the engine's time
// scale at 0. The steps note each change and its undo; when a scenario's run ends, whether
// completed, failed or cancelled, what is still changed is put back (regular input, running
// time, time scale 1). One scenario runs at a time, so one record serves them all.
class ScenarioSafety {
public:
    static void InputRestricted(bool restricted) { Get().input = restricted; }
    static void TimePaused(bool paused) { Get().time = paused; }
    static void TimeStopped(bool stopped) { Get().scale = stopped; }

    static bool HoldsInput() { return Get().input; }
    static bool HoldsTime() { return Get().time; }
    static bool HoldsTimeScale() { return Get().scale; }

    // Puts back what is still changed and forgets it.
    static void Restore();
    // Forgets without restoring (a new game, tests).
    static void Reset() { Get() = {}; }

private:
    struct State {
        bool input = false;
        bool time = false;
        bool scale = false;
    };
    static State& Get() {
        static State state;
        return state;
    }
};

}  // namespace Project
