#pragma once

#include <cstdint>

namespace Platform::Engine {

class IClock;

// Frame times of the main loop. Values change only when FrameLoop starts a frame, except the
// real time, which is read from the installed clock on every call.
class Time {
public:
    // Scaled frame time: min(unscaled, MaximumDeltaTime) × TimeScale.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // A negative scale is a caller error: logged and ignored.
    static void SetTimeScale(float scale);
    // Upper bound of the scaled frame time, so a long stall does not become one huge game step.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Number of the current frame (1 during the first frame, 0 before any frame).
    static std::int64_t FrameCount();
    // Sums of the scaled and unscaled frame times of all frames so far.
    static double ScaledTime();
    static double UnscaledTime();
    // Seconds of the real-time clock since it was installed (or since the last reset).
    static double RealtimeSinceStartup();

    // The clock used for real time; null restores the system clock. Restarts real time at 0.
    static void SetClock(IClock* clock);
    static IClock& Clock();

private:
    friend class FrameLoop;
    static void BeginFrame(float unscaledDeltaTime);
    static void Reset();
};

}  // namespace Platform::Engine
