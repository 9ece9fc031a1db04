#pragma once

#include "platform/engine/FrameLoop.h"

namespace Project {

class TimeSystem;

// The single-instance driver of the game's time system: each frame it hands the engine's
// unscaled frame time to the attached time system.
class TimeCounter {
public:
    static TimeCounter& Instance();

    // Attaching subscribes the counter to the frame loop; detaching (null) ends that.
    void SetTimeSystem(TimeSystem* system);
    TimeSystem* GetTimeSystem() const { return timeSystem; }
    // One frame: IncreaseTime with the unscaled frame time when a time system is attached.
    void Update(float unscaledDeltaTime);

private:
    TimeSystem* timeSystem = nullptr;
    Platform::Engine::FrameRegistration frame;
};

}  // namespace Project
