#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"

namespace Platform::Engine {

// A fresh, deterministic main loop for tests and headless runs: installs a stepped clock and
// resets the frame loop; on destruction resets it again (tasks still waiting are cancelled)
// and restores the system clock. With a seed, the shared Random is seeded too, so a whole run
// repeats exactly.
class HeadlessLoop {
public:
    static constexpr double DefaultDelta = 1.0 / 60.0;

    explicit HeadlessLoop(double clockStart = 0.0,
                          std::optional<std::uint32_t> randomSeed = std::nullopt);
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    SteppedClock& Clock() { return clock; }
    // Advances the clock by delta and runs one frame with that delta.
    void RunFrame(double delta = DefaultDelta);
    void RunFrames(int count, double delta = DefaultDelta);
    // Runs frames of `delta` until at least `seconds` of clock time have passed.
    void RunFor(double seconds, double delta = DefaultDelta);

private:
    SteppedClock clock;
};

}  // namespace Platform::Engine
