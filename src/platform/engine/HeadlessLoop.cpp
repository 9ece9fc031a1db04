/*
 * Drives the frame loop from a stepped clock, moving the clock before each frame so that callbacks
 * read the new time.
 */
#include "platform/engine/HeadlessLoop.h"

#include "platform/engine/Random.h"

namespace Platform::Engine {

HeadlessLoop::HeadlessLoop(double clockStart, std::optional<std::uint32_t> randomSeed)
    : clock(clockStart) {
    FrameLoop::Reset();
    Time::SetClock(&clock);
    if (randomSeed) Random::InitState(*randomSeed);
}

HeadlessLoop::~HeadlessLoop() {
    FrameLoop::Reset();
    // Time holds a plain pointer to the clock member, so it must be released before that member is
    // destroyed.
    Time::SetClock(nullptr);
}

void HeadlessLoop::RunFrame(double delta) {
    clock.Advance(delta);
    FrameLoop::RunFrame(static_cast<float>(delta));
}

void HeadlessLoop::RunFrames(int count, double delta) {
    for (int i = 0; i < count; ++i)
        RunFrame(delta);
}

void HeadlessLoop::RunFor(double seconds, double delta) {
    // Without a positive delta the clock would never reach the end.
    if (delta <= 0.0) return;
    const double end = clock.Now() + seconds;
    // A small tolerance keeps sums like 60 × (1/60) from needing one extra frame.
    while (clock.Now() + 1e-9 < end)
        RunFrame(delta);
}

}  // namespace Platform::Engine
