#pragma once

namespace Project {

// The resets of process-wide state of the subsystems above (running transports, dead bodies,
// ...): Game::Initialize runs them, in the order registered, at every new game and load before
// the game is built, so nothing of the previous session reaches the next one.
class SessionResets {
public:
    using Reset = void (*)();
    // Registering a reset again does nothing.
    static void Register(Reset reset);
    static void RunAll();
};

}  // namespace Project
