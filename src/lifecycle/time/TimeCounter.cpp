/*
 * Links the engine's frame loop to one TimeSystem, which the counter points to but does not own.
 * TimeSystem attaches itself in Initialize and detaches in Disable.
 */
#include "lifecycle/time/TimeCounter.h"

#include "lifecycle/time/TimeSystem.h"
#include "platform/engine/Time.h"

namespace Project {

TimeCounter& TimeCounter::Instance() {
    // Never destroyed: its frame registration must not outlive the frame loop's statics.
    static TimeCounter* instance = new TimeCounter();
    return *instance;
}

void TimeCounter::SetTimeSystem(TimeSystem* system) {
    timeSystem = system;
    // The earlier registration is dropped first, so swapping systems never leaves two updates per
    // frame.
    frame.Reset();
    if (timeSystem != nullptr) {
        frame = Platform::Engine::FrameRegistration(Platform::Engine::FramePhase::Update, [this] {
            Update(Platform::Engine::Time::UnscaledDeltaTime());
        });
    }
}

void TimeCounter::Update(float unscaledDeltaTime) {
    if (timeSystem != nullptr) timeSystem->IncreaseTime(unscaledDeltaTime);
}

}  // namespace Project
