#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Ease.h"

namespace Platform::Tweening {

enum class LoopType : std::int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };

class Tween;
class Sequence;

namespace detail {

// The state of one tween or sequence. The manager holds the running top-level ones; a sequence
// holds its children. Handles share it.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Settings.
    double duration = 0;  // one loop
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool autoKill = true;
    bool independentUpdate = false;
    float timeScale = 1;
    std::weak_ptr<Engine::ObjectLife> link;
    bool linked = false;
    // What the tween moves, for Tweens::Kill(target); not a link (the tween outlives it).
    std::weak_ptr<Engine::ObjectLife> target;
    bool HasTarget(const std::shared_ptr<Engine::ObjectLife>& life) const {
        return !target.owner_before(life) && !life.owner_before(target) && life;
    }

    std::function<void()> onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill,
        onRewind;

    // State.
    bool active = true;
    bool playing = true;
    bool complete = false;
    bool backwards = false;
    bool started = false;
    bool delayComplete = true;
    float elapsedDelay = 0;
    int completedLoops = 0;
    double position = 0;  // within the current loop
    // Nothing applied since the last rewind: callbacks at 0 are still ahead.
    bool atStart = true;
    TweenCore* parent = nullptr;
    // Changes whenever a control call moves the playhead, so a traversal that a callback
    // restarted or killed stops.
    std::uint64_t generation = 0;

    double FullDuration() const;
    double FullPosition() const { return completedLoops * duration + position; }
    bool LinkAlive() const {
        if (!linked) return true;
        const auto life = link.lock();
        return life && life->alive;
    }

    // One frame of the manager.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Moves the playhead to a time of the whole timeline (clamped), loop by loop. Per-loop and
    // completion callbacks fire when `lifecycle` is set; a sequence's own callbacks when
    // `withCallbacks` is. Reaching the end completes the tween (killing it with auto-kill when
    // `mayKill`).
    void MoveTo(double target, bool withCallbacks, bool lifecycle, bool mayKill);
    // Back to the start: applies the start state of what has started, callbacks ahead again.
    void ResetToStart();
    // Marks it and its children killed; frees their callbacks.
    void MarkKilled();
    void Fire(const std::function<void()>& callback);

    // The values at a loop-local time, moving from `from` (-1: from before the start).
    virtual void ApplySegment(double from, double to, int loopIndex, bool withCallbacks) = 0;
    virtual void ReleaseCallbacks();
    virtual void KillChildren() {}
    // Restart loops of a sequence start from its children's start states.
    virtual void RewindChildren() {}

protected:
    void Complete(bool lifecycle, bool mayKill);
    void ApplyLoop(int loopIndex, double from, double to, bool withCallbacks);
    void StartUp(bool withCallbacks);
};

template <typename T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
inline Engine::Color Lerp(const Engine::Color& a, const Engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
template <typename T>
T Offset(const T& value, const T& start, const T& end, int times) {
    return value + (end - start) * static_cast<float>(times);
}
inline Engine::Color Offset(const Engine::Color& value, const Engine::Color& start,
                            const Engine::Color& end, int times) {
    const float k = static_cast<float>(times);
    return {value.r + (end.r - start.r) * k, value.g + (end.g - start.g) * k,
            value.b + (end.b - start.b) * k, value.a + (end.a - start.a) * k};
}

// A value driven from its value at the first frame (or a fixed start) to an end value.
template <typename T>
class TweenerCore final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T startValue{};
    T endValue{};
    bool fixedStart = false;

    void ApplySegment(double, double to, int loopIndex, bool withCallbacks) override {
        if (!started) {
            StartUp(withCallbacks);
            if (!fixedStart && getter) startValue = getter();
        }
        if (!setter || !LinkAlive()) return;
        const float share = duration > 0 ? static_cast<float>(to / duration) : 1.0f;
        T value = Lerp(startValue, endValue, Evaluate(ease, share));
        if (loopType == LoopType::Incremental && loopIndex > 0)
            value = Offset(value, startValue, endValue, loopIndex);
        setter(value);
    }
    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        getter = nullptr;
        setter = nullptr;
    }
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double Span() const;
    };
    std::vector<Item> items;  // by start time, then by insertion
    double lastInsert = 0;

    void Add(Item item, bool first = false);
    void Shift(double by);
    void Recompute();
    void ApplySegment(double from, double to, int loopIndex, bool withCallbacks) override;
    void ReleaseCallbacks() override;
    void KillChildren() override;
    void RewindChildren() override;
};

// Registers a new top-level tween with the manager (and the manager with the frame loop).
void Register(const std::shared_ptr<TweenCore>& core);

}  // namespace detail

// A handle to a tween: a value change over time, or a sequence of them. Copies share the tween.
// A default handle, or one whose tween was killed, ignores every call and answers "inactive".
// Tweens start playing on the next frame unless paused; with auto-kill (the default) a tween
// is killed when it completes. Killed tweens never call back. A tween linked to an object is
// killed without callbacks once the object is destroyed.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core(std::move(core)) {}

    bool IsValid() const { return core != nullptr; }
    // Not killed.
    bool IsActive() const { return core && core->active; }
    bool IsPlaying() const { return IsActive() && core->playing && !core->complete; }
    bool IsComplete() const { return IsActive() && core->complete; }
    bool IsBackwards() const { return IsActive() && core->backwards; }
    // Inside a sequence, which controls it.
    bool IsSequenced() const { return core && core->parent; }
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float Delay() const { return core ? core->delay : 0; }
    int Loops() const { return core ? core->loops : 0; }
    int CompletedLoops() const { return core ? core->completedLoops : 0; }

    Tween& SetEase(Ease ease);
    // Seconds before the first loop (again after a restart that includes the delay).
    Tween& SetDelay(float seconds);
    // -1 loops for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill = true);
    // Unscaled frame time instead of the scaled one.
    Tween& SetUpdate(bool isIndependentUpdate);
    Tween& SetTimeScale(float scale);
    Tween& SetLink(const Engine::Object& target);
    // Names the object the tween moves, so Tweens::Kill(object) finds it.
    Tween& SetTarget(const Engine::Object& target);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnPlay(std::function<void()> callback);
    Tween& OnPause(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    Tween& OnRewind(std::function<void()> callback);

    // These do nothing on a tween inside a sequence (the sequence controls it).
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start and playing; the delay runs again unless told otherwise.
    void Restart(bool includeDelay = true, float changeDelayTo = -1);
    // Back to the start, paused.
    void Rewind(bool includeDelay = true);
    // To the end of its last loop (nothing for endless loops); a sequence's own callbacks on the
    // way fire only when asked. Auto-kill applies.
    void Complete(bool withCallbacks = false);
    // Killed at once; with `complete`, completed first.
    void Kill(bool complete = false);
    // To a time of the whole timeline, without a sequence's own callbacks.
    void Goto(float to, bool andPlay = false);
    void PlayBackwards();
    void PlayForward();

    friend bool operator==(const Tween& a, const Tween& b) { return a.core == b.core; }

protected:
    friend class Sequence;
    bool Controllable(const char* what) const;
    std::shared_ptr<detail::TweenCore> core;
};

// Tweens and callbacks on one timeline. Children are placed when added: Append at the end,
// Join at the start of the last placed child, Insert at a time, Prepend before everything. A
// child's delay is part of the room it takes. Children are controlled by the sequence only.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atPosition, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float interval);
    Sequence& PrependInterval(float interval);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);

private:
    detail::SequenceCore* Core() const;
    bool Accepts(const Tween& tween) const;
    void Place(double at, const Tween& tween, bool first);
};

// The tween library's entry points.
class Tweens {
public:
    // A tween of a value from its value at the first frame to `end`.
    template <typename T>
    static Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                    float duration) {
        auto core = std::make_shared<detail::TweenerCore<T>>();
        core->getter = std::move(getter);
        core->setter = std::move(setter);
        core->endValue = end;
        core->duration = duration > 0 ? duration : 0;
        detail::Register(core);
        return Tween(core);
    }
    // A tween of a number that is only reported (a virtual tween).
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    static Sequence CreateSequence();

    // Runs every playing tween by the frame's times; the frame loop calls it on its own.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Kills every tween (without callbacks); run on a frame-loop reset.
    static void KillAll();
    // Kills every top-level tween whose target is the object, as Tween::Kill does (OnKill is
    // told); the number killed.
    static int Kill(const Engine::Object& target, bool complete = false);
    // Top-level tweens not killed.
    static int TotalActive();
    static int TotalPlaying();
};

}  // namespace Platform::Tweening
