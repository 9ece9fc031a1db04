#pragma once

#include <cstdint>

#include "platform/engine/FrameLoop.h"
#include "platform/rx/Observable.h"

namespace Platform::Rx {

using Engine::FramePhase;

// Which time a timer counts: the scaled frame time (stops at time scale 0), the unscaled frame
// time, or the real-time clock.
enum class TimeKind { Scaled = 0, Unscaled = 1, Realtime = 2 };

// Streams driven by the frame loop. Each subscription starts counting at the frame after the one
// it was made in, and emits during the frame loop phase named (Update unless given).

// 0, 1, 2, ... once per frame.
Observable<std::int64_t> EveryUpdate();
Observable<std::int64_t> EveryLateUpdate();
// One value on the next frame, then completion.
Observable<Unit> NextFrame(FramePhase phase = FramePhase::Update);
// 0, 1, 2, ... every `frames` frames (at least 1).
Observable<std::int64_t> IntervalFrame(int frames, FramePhase phase = FramePhase::Update);
// One value after `frames` frames (at least 1), then completion.
Observable<std::int64_t> TimerFrame(int frames, FramePhase phase = FramePhase::Update);
// One value on the first frame at which `seconds` of the given time have passed, then
// completion. Checked once per frame update, so it fires at the first frame past its time.
Observable<std::int64_t> Timer(double seconds, TimeKind kind = TimeKind::Scaled);
// 0, 1, 2, ... every `seconds` of the given time; several periods passing in one frame give
// several values in that frame. A period of 0 or less emits once per frame.
Observable<std::int64_t> Interval(double seconds, TimeKind kind = TimeKind::Scaled);

}  // namespace Platform::Rx
