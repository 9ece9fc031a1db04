#include "platform/rx/FrameObservables.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/engine/Time.h"

namespace Platform::Rx {

namespace {

using Engine::FrameLoop;
using Engine::Time;

// The state of one subscription's frame callback.
struct FrameSink : RefCounted {
    Ref<IObserver<std::int64_t>> down;
    FrameLoop::Id id = 0;
    std::int64_t startFrame = Time::FrameCount();
    std::int64_t emitted = 0;
    double elapsed = 0.0;
    double startRealtime = Time::RealtimeSinceStartup();

    void Finish() {
        FrameLoop::Unregister(id);
        id = 0;
        if (auto d = std::move(down)) d->OnCompleted();
    }
};

template <typename Step>
Observable<std::int64_t> FrameStream(FramePhase phase, Step step) {
    return Observable<std::int64_t>::Create([phase, step](Ref<IObserver<std::int64_t>> down) {
        auto sink = MakeRef<FrameSink>();
        sink->down = std::move(down);
        FrameSink* raw = sink.Get();
        // When the loop drops the callback (a reset), the observer is let go, so nothing waits
        // on a stream that will never emit again.
        std::shared_ptr<void> release(nullptr, [sink](void*) { sink->down.Reset(); });
        sink->id = FrameLoop::Register(phase, [sink, step, release]() mutable {
            // Frames of the subscription's own frame never count (a later phase may still run).
            if (!sink->down || Time::FrameCount() <= sink->startFrame) return;
            // Keeps the observer alive if it ends the subscription from inside OnNext.
            Ref<IObserver<std::int64_t>> keep = sink->down;
            step(*sink);
        });
        return Subscription::Create([raw, keep = sink] {
            FrameLoop::Unregister(raw->id);
            raw->id = 0;
            raw->down.Reset();
        });
    });
}

// Sums of frame times carry rounding; a microsecond of slack keeps 10 × 0.1 s at 1 s.
constexpr double TimeSlack = 1e-6;

double ElapsedOf(FrameSink& sink, TimeKind kind) {
    switch (kind) {
        case TimeKind::Scaled:
            sink.elapsed += Time::DeltaTime();
            return sink.elapsed;
        case TimeKind::Unscaled:
            sink.elapsed += Time::UnscaledDeltaTime();
            return sink.elapsed;
        case TimeKind::Realtime:
            return Time::RealtimeSinceStartup() - sink.startRealtime;
    }
    throw std::out_of_range("kind");
}

}  // namespace

Observable<std::int64_t> EveryUpdate() {
    return FrameStream(FramePhase::Update, [](FrameSink& s) { s.down->OnNext(s.emitted++); });
}

Observable<std::int64_t> EveryLateUpdate() {
    return FrameStream(FramePhase::LateUpdate, [](FrameSink& s) { s.down->OnNext(s.emitted++); });
}

Observable<Unit> NextFrame(FramePhase phase) {
    return TimerFrame(1, phase).AsUnit();
}

Observable<std::int64_t> IntervalFrame(int frames, FramePhase phase) {
    const std::int64_t period = std::max(frames, 1);
    return FrameStream(phase, [period](FrameSink& s) {
        if (Time::FrameCount() - s.startFrame >= period * (s.emitted + 1)) {
            s.down->OnNext(s.emitted++);
        }
    });
}

Observable<std::int64_t> TimerFrame(int frames, FramePhase phase) {
    const std::int64_t due = std::max(frames, 1);
    return FrameStream(phase, [due](FrameSink& s) {
        if (Time::FrameCount() - s.startFrame < due) return;
        Ref<IObserver<std::int64_t>> d = s.down;
        d->OnNext(0);
        s.Finish();
    });
}

Observable<std::int64_t> Timer(double seconds, TimeKind kind) {
    return FrameStream(FramePhase::Update, [seconds, kind](FrameSink& s) {
        if (ElapsedOf(s, kind) + TimeSlack < seconds) return;
        Ref<IObserver<std::int64_t>> d = s.down;
        d->OnNext(0);
        s.Finish();
    });
}

Observable<std::int64_t> Interval(double seconds, TimeKind kind) {
    return FrameStream(FramePhase::Update, [seconds, kind](FrameSink& s) {
        const double elapsed = ElapsedOf(s, kind);
        if (seconds <= 0.0) {
            s.down->OnNext(s.emitted++);
            return;
        }
        // s.down is re-checked: a subscriber may end the stream from inside OnNext.
        while (s.down && elapsed + TimeSlack >= seconds * static_cast<double>(s.emitted + 1)) {
            Ref<IObserver<std::int64_t>> d = s.down;
            d->OnNext(s.emitted++);
        }
    });
}

}  // namespace Platform::Rx
