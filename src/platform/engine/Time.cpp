/*
 * Keeps the frame times and the clock they are read from in one static state. BeginFrame advances
 * the frame values once per frame, while RealtimeSinceStartup asks the clock at each call and so
 * moves within a frame too.
 */
#include "platform/engine/Time.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/log/Log.h"

namespace Platform::Engine {

namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    IClock* clock = nullptr;
    double clockOrigin = SystemClock::Instance().Now();
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::TimeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused as well.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Log::Error(fmt::format("Time scale must be a finite value of at least 0, got {}", scale));
        return;
    }
    State().timeScale = scale;
}

float Time::MaximumDeltaTime() {
    return State().maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Log::Error(fmt::format("Maximum delta time must be above 0, got {}", seconds));
        return;
    }
    State().maximumDeltaTime = seconds;
}

std::int64_t Time::FrameCount() {
    return State().frameCount;
}
double Time::ScaledTime() {
    return State().scaledTime;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}

double Time::RealtimeSinceStartup() {
    auto& s = State();
    return Clock().Now() - s.clockOrigin;
}

void Time::SetClock(IClock* clock) {
    auto& s = State();
    s.clock = clock;
    // Real time restarts from 0 with each clock, as origins of different clocks cannot be
    // compared.
    s.clockOrigin = Clock().Now();
}

IClock& Time::Clock() {
    auto& s = State();
    return s.clock ? *s.clock : SystemClock::Instance();
}

void Time::BeginFrame(float unscaledDeltaTime) {
    auto& s = State();
    // A negative, NaN or infinite delta counts as 0, which keeps the running totals finite; the
    // frame is still counted.
    if (!(unscaledDeltaTime >= 0.0f) || std::isinf(unscaledDeltaTime)) unscaledDeltaTime = 0.0f;
    s.frameCount += 1;
    s.unscaledDeltaTime = unscaledDeltaTime;
    // The cap applies before the scale: a 0.5 second frame at scale 2 gives 1/3 * 2, about 0.667,
    // while the unscaled delta stays 0.5.
    s.deltaTime = std::min(unscaledDeltaTime, s.maximumDeltaTime) * s.timeScale;
    s.scaledTime += s.deltaTime;
    s.unscaledTime += s.unscaledDeltaTime;
}

void Time::Reset() {
    auto& s = State();
    // The assignment below clears the pointer, so the clock is saved and installed again, which
    // also restarts real time. The maximum delta returns to its default too.
    IClock* clock = s.clock;
    s = TimeState{};
    SetClock(clock);
}

}  // namespace Platform::Engine
