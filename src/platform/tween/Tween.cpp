/*
 * Advances tweens and sequences once per frame and carries out the commands of their handles. A
 * shared manager list owns the top-level cores; Tweens::Update calls TweenCore::Update, which
 * turns frame time into a target for MoveTo. MoveTo splits the way there into loops, and ApplyLoop
 * and ApplySegment apply each piece, where a sequence moves its children through their own MoveTo.
 * User callbacks may kill, restart or move a tween in the middle of this, so the moving code notes
 * `generation` beforehand and stops when it has changed.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Platform::Tweening {
namespace detail {
namespace {

// Runs after the behaviours of the frame (which start and restart tweens) and before the
// callbacks of the game.
constexpr int TweensOrder = Engine::FrameLoop::TasksOrder + 2;
constexpr double Infinite = std::numeric_limits<double>::infinity();
// More loops than this in one frame are counted without their per-loop work.
constexpr int MaxLoopsPerMove = 64;

struct Manager {
    // Owns top-level tweens; a tween placed in a sequence is dropped from here and kept alive by
    // its item.
    std::vector<std::shared_ptr<TweenCore>> tweens;
    Engine::FrameLoop::Id frameId = 0;
    bool hookAdded = false;
    // Set while Tweens::Update walks the list by index; Compact then leaves the list alone.
    bool updating = false;
};

Manager& M() {
    static Manager manager;
    return manager;
}

void EnsureRegistered() {
    auto& m = M();
    if (!m.hookAdded) {
        m.hookAdded = true;
        Engine::FrameLoop::AddResetHook([] { Tweens::KillAll(); });
    }
    // The stored id may no longer be registered, so it is checked whenever a tween is created.
    if (m.frameId == 0 || !Engine::FrameLoop::IsRegistered(m.frameId))
        m.frameId = Engine::FrameLoop::Register(
            Engine::FramePhase::Update,
            [] { Tweens::Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime()); },
            TweensOrder);
}

void Compact() {
    auto& m = M();
    if (m.updating) return;
    // Holds the removed cores until erase_if is done: freeing one can run destructors of captured
    // objects, which must not meet a half-edited list.
    std::vector<std::shared_ptr<TweenCore>> dead;
    std::erase_if(m.tweens, [&](const std::shared_ptr<TweenCore>& t) {
        if (t->active && !t->parent) return false;
        dead.push_back(t);
        return true;
    });
}

}  // namespace

void Register(const std::shared_ptr<TweenCore>& core) {
    EnsureRegistered();
    M().tweens.push_back(core);
}

// --- TweenCore -------------------------------------------------------------------------------

double TweenCore::FullDuration() const {
    // Endless tweens have no finite end. Otherwise 0 loops count as one: 0.5 s with 3 loops gives
    // 1.5 s.
    if (loops < 0) return Infinite;
    return duration * std::max(loops, 1);
}

void TweenCore::Fire(const std::function<void()>& callback) {
    // A killed tween fires nothing, so a kill inside one callback silences those that would
    // follow.
    if (callback && active) callback();
}

void TweenCore::StartUp(bool withCallbacks) {
    // Set before onStart runs, so the tween already counts as started inside the callback.
    started = true;
    if (withCallbacks) Fire(onStart);
}

// A callback may capture a handle to its own tween; dropping the callbacks breaks that ownership
// cycle so the core can be freed.
void TweenCore::ReleaseCallbacks() {
    onStart = onPlay = onPause = onUpdate = onStepComplete = onComplete = onKill = onRewind =
        nullptr;
}

// Ends the tween without firing anything; a second call does nothing. The raised generation stops
// a MoveTo or Update of this tween that is still on the stack.
void TweenCore::MarkKilled() {
    if (!active) return;
    active = false;
    playing = false;
    ++generation;
    KillChildren();
    ReleaseCallbacks();
}

void TweenCore::ApplyLoop(int loopIndex, double from, double to, bool withCallbacks) {
    // Odd Yoyo loops run mirrored: with a duration of 2, a step from 0.5 to 0.8 is applied as 1.5
    // to 1.2. A negative `from` is a marker for "start included", not a position, so it stays as
    // it is.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) {
        from = from < 0 ? from : duration - from;
        to = duration - to;
    }
    ApplySegment(from, to, loopIndex, withCallbacks);
}

void TweenCore::Complete(bool lifecycle, bool mayKill) {
    complete = true;
    // Cleared before the callbacks, so a Restart inside onComplete can set it again. Restart also
    // raises the generation, and the checks below then return before the auto-kill, which keeps
    // the restarted tween alive.
    playing = false;
    if (lifecycle) {
        const auto gen = generation;
        Fire(onStepComplete);
        if (gen != generation) return;
        Fire(onComplete);
        if (gen != generation) return;
    }
    // A child stays alive after its end, because its sequence may loop or run backwards over it.
    if (mayKill && autoKill && !parent) {
        MarkKilled();
        Compact();
    }
}

// Moves to a time counted over all loops, clamped to the full length, one loop piece at a time.
// `withCallbacks` covers onStart and the callbacks placed in sequences, `lifecycle` covers
// onStepComplete and onComplete, and `mayKill` permits the auto-kill at the end.
void TweenCore::MoveTo(double target, bool withCallbacks, bool lifecycle, bool mayKill) {
    if (!active) return;
    // A callback may drop the last outside reference; this one keeps the core alive until the move
    // returns.
    auto keep = shared_from_this();
    const auto gen = generation;
    const double full = FullDuration();
    target = std::clamp(target, 0.0, full);
    const int loopCount = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1);

    if (duration <= 0) {
        // An instant tween: the first move forward applies it and completes it.
        if (complete || !atStart) return;
        ApplyLoop(0, -1, 0, withCallbacks);
        atStart = false;
        if (!active || gen != generation) return;
        // Counts as standing in the last loop, as a tween with a length does when it completes.
        completedLoops = loops < 0 ? 0 : std::max(loops, 1) - 1;
        position = 0;
        Complete(lifecycle, mayKill);
        return;
    }

    const double current = FullPosition();
    // While `atStart` is set, even a move of zero length runs once, so the start itself is
    // applied.
    if (target > current || (atStart && target >= current)) {
        complete = false;
        int skipped = 0;
        while (true) {
            if (skipped >= MaxLoopsPerMove) {
                // Whole loops that this move passes over are only counted.
                const double whole = std::floor((target - completedLoops * duration) / duration);
                const double room = static_cast<double>(loopCount) - 1 - completedLoops;
                // Stops one loop short of the last whole one, which the code below then walks.
                // With a duration of 1, endless loops and a target of 1000.5, the first 64 loops
                // run in full; then `whole` is 936, `jump` is 935 and completedLoops becomes 999.
                const double jump = std::min(whole - 1, room - 1);
                if (jump >= 1) {
                    completedLoops += static_cast<int>(jump);
                    position = 0;
                    atStart = loopType != LoopType::Yoyo;
                }
            }
            const int loop = completedLoops;
            const double loopStart = loop * duration;
            const double loopEnd = loopStart + duration;
            const double segmentEnd = std::min(target, loopEnd);
            // -1 lies before every item of a sequence, so a callback at time 0 passes the test
            // `from < item.start`. Later pieces begin at `position`, which was already covered.
            const double from = atStart ? -1 : position;
            const double to = segmentEnd - loopStart;
            // Past the limit, only the piece that reaches the target is applied.
            if (skipped < MaxLoopsPerMove || segmentEnd >= target) {
                ApplyLoop(loop, from, to, withCallbacks);
                if (!active || gen != generation) return;
            }
            atStart = false;
            position = to;
            if (segmentEnd < loopEnd) break;
            // The end of a loop.
            if (loop + 1 >= loopCount) {
                // The last loop is not added to completedLoops; the position stays at its end
                // instead. Three loops of 2 s finish with completedLoops 2 and position 2, and 2 *
                // 2 + 2 is the full 6 s.
                position = duration;
                Complete(lifecycle, mayKill);
                return;
            }
            ++completedLoops;
            position = 0;
            if (lifecycle && skipped < MaxLoopsPerMove) {
                Fire(onStepComplete);
                if (!active || gen != generation) return;
            }
            ++skipped;
            // The next loop starts over, so the children go back to their start. A Yoyo loop
            // continues from where they stand.
            if (loopType != LoopType::Yoyo) {
                RewindChildren();
                atStart = true;
            }
            // The target lies exactly on the loop boundary, so the next loop is left for a later
            // move.
            if (segmentEnd >= target) break;
        }
        return;
    }

    if (target < current) {
        complete = false;
        while (true) {
            // Steps back over a loop boundary. With a duration of 2, going from 2.5 to 1.5 first
            // takes loop 1 from 0.5 to 0, then comes here and takes loop 0 from 2 to 1.5.
            if (position <= 0 && completedLoops > 0) {
                --completedLoops;
                position = duration;
                if (lifecycle) {
                    Fire(onStepComplete);
                    if (!active || gen != generation) return;
                }
                // The children stand at the start of the later loop and must be put at the end of
                // the earlier one before they can run backwards. With Yoyo the two states are the
                // same.
                if (loopType != LoopType::Yoyo) {
                    // The previous loop as it ended, without its callbacks.
                    ApplyLoop(completedLoops, -1, duration, false);
                    if (!active || gen != generation) return;
                }
            }
            const int loop = completedLoops;
            const double loopStart = loop * duration;
            const double segmentEnd = std::max(target, loopStart);
            const double to = segmentEnd - loopStart;
            ApplyLoop(loop, position, to, withCallbacks);
            if (!active || gen != generation) return;
            position = to;
            if (segmentEnd <= target || loop == 0) break;
        }
    }
}

void TweenCore::ResetToStart() {
    // Raised first, so a move that called into this reset stops on its return and does not
    // overwrite the fields set here.
    ++generation;
    if (started && !atStart) MoveTo(0, false, false, false);
    completedLoops = 0;
    position = 0;
    complete = false;
    atStart = true;
    RewindChildren();
}

void TweenCore::Update(float deltaTime, float unscaledDeltaTime) {
    // A child gets its time from its sequence, not from the frame.
    if (!active || parent) return;
    // Checked before `playing`, so a paused tween also ends with the object it is linked to.
    if (!LinkAlive()) {
        MarkKilled();
        return;
    }
    if (!playing) return;
    auto keep = shared_from_this();
    double dt = static_cast<double>(independentUpdate ? unscaledDeltaTime : deltaTime) * timeScale;
    if (dt < 0) dt = 0;
    const auto gen = generation;
    // Running backwards spends no delay and does not auto-kill: at 0 the tween stops, fires
    // onRewind and can be played again.
    if (backwards) {
        MoveTo(FullPosition() - dt, true, true, false);
        if (!active || gen != generation) return;
        if (FullPosition() <= 0) {
            playing = false;
            Fire(onRewind);
        }
    } else {
        if (!delayComplete) {
            elapsedDelay += static_cast<float>(dt);
            if (elapsedDelay < delay) return;
            // Only the time beyond the delay moves the tween: with a delay of 0.5, frames of 0.4
            // and 0.2 leave 0.1.
            dt = elapsedDelay - delay;
            delayComplete = true;
        }
        MoveTo(FullPosition() + dt, true, true, true);
    }
    // A tween killed or restarted by this move gets no onUpdate for it.
    if (!active || gen != generation) return;
    Fire(onUpdate);
}

// --- SequenceCore ----------------------------------------------------------------------------

double SequenceCore::Item::Span() const {
    return tween ? tween->delay + tween->FullDuration() : 0;
}

// Keeps the items sorted by start, as ApplySegment visits them in list order. Among equal starts a
// new item goes last, or first when `first` is set: with starts 0, 1, 1, 2, a new item at 1 lands
// at index 3 or at index 1.
void SequenceCore::Add(Item item, bool first) {
    auto it = first ? std::find_if(items.begin(), items.end(),
                                   [&](const Item& i) { return i.start >= item.start; })
                    : std::find_if(items.begin(), items.end(),
                                   [&](const Item& i) { return i.start > item.start; });
    items.insert(it, std::move(item));
    Recompute();
}

void SequenceCore::Shift(double by) {
    for (auto& item : items)
        item.start += by;
    // Moves along with the items, so a later Join still lines up with the tween placed last.
    lastInsert += by;
}

void SequenceCore::Recompute() {
    // Begins at the present duration, so the length only grows and trailing intervals are kept.
    double end = duration;
    for (const auto& item : items)
        end = std::max(end, item.start + item.Span());
    duration = end;
}

void SequenceCore::ApplySegment(double from, double to, int, bool withCallbacks) {
    if (!started) StartUp(withCallbacks);
    const auto gen = generation;
    // The ease bends the sequence's own time: with OutQuad and a duration of 2, time 1 becomes
    // 0.75 * 2 = 1.5. The negative start marker is not eased, or callbacks at 0 would be lost.
    if (ease != Ease::Unset && ease != Ease::Linear && duration > 0) {
        if (from >= 0) from = Evaluate(ease, static_cast<float>(from / duration)) * duration;
        to = Evaluate(ease, static_cast<float>(to / duration)) * duration;
    }
    auto moved = [&] { return !active || gen != generation; };
    if (to >= from) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (!item.tween) {
                // The range excludes `from` and includes `to`, so neighbouring steps share no
                // callback: one at 1.0 fires on the step from 0.6 to 1.0, not on that from 1.0 to
                // 1.4.
                if (withCallbacks && item.callback && from < item.start && item.start <= to) {
                    auto callback = item.callback;  // it may clear the sequence
                    callback();
                    if (moved()) return;
                }
                continue;
            }
            auto child = item.tween;
            // A child's delay is part of its place on the timeline: it moves only once the
            // sequence has passed both its start and its delay.
            const double childStart = item.start + child->delay;
            const double childEnd = item.start + item.Span();
            if (to < childStart) continue;
            // A child already passed is skipped only if it also completed; otherwise it is still
            // brought to its end.
            if (from >= childEnd && child->complete) continue;
            child->MoveTo(std::min(to - childStart, child->FullDuration()), withCallbacks,
                          withCallbacks, false);
            if (moved()) return;
        }
    } else {
        // Runs from last to first, so where two children drive the same value, the earlier one
        // writes last.
        for (std::size_t n = items.size(); n-- > 0;) {
            Item& item = items[n];
            if (!item.tween) {
                // The mirrored range: going back, `to` is included and `from` is not.
                if (withCallbacks && item.callback && to <= item.start && item.start < from) {
                    auto callback = item.callback;
                    callback();
                    if (moved()) return;
                }
                continue;
            }
            auto child = item.tween;
            const double childStart = item.start + child->delay;
            const double childEnd = item.start + item.Span();
            if (to >= childEnd) continue;
            // The child had not begun at `from`, so there is nothing to undo.
            if (from <= childStart || !child->started) continue;
            child->MoveTo(std::max(to - childStart, 0.0), withCallbacks, withCallbacks, false);
            if (moved()) return;
        }
    }
}

void SequenceCore::RewindChildren() {
    // Last to first, so the start of the earliest child is the one that remains on a shared value.
    for (std::size_t n = items.size(); n-- > 0;)
        if (items[n].tween) items[n].tween->ResetToStart();
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (auto& item : items)
        item.callback = nullptr;
}

void SequenceCore::KillChildren() {
    // The list is emptied before the children are killed, so the sequence no longer refers to them
    // while their callbacks are released.
    auto children = std::move(items);
    items.clear();
    for (auto& item : children)
        if (item.tween) item.tween->MarkKilled();
}

}  // namespace detail

// --- Tween -----------------------------------------------------------------------------------

bool Tween::Controllable(const char* what) const {
    // A command on an empty or killed tween is ignored silently; one on a tween inside a sequence
    // is ignored with an error, as the sequence decides its time.
    if (!core || !core->active) return false;
    if (core->parent) {
        Log::Error(std::string("Tween: ") + what + " on a tween inside a sequence is ignored");
        return false;
    }
    return true;
}

float Tween::Duration(bool includeLoops) const {
    if (!core) return 0;
    return static_cast<float>(includeLoops ? core->FullDuration() : core->duration);
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core) return 0;
    return static_cast<float>(includeLoops ? core->FullPosition() : core->position);
}

Tween& Tween::SetEase(Ease ease) {
    if (core) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!core) return *this;
    core->delay = seconds > 0 ? seconds : 0;
    // Once the tween has started, a new delay no longer touches the running countdown.
    if (!core->started) {
        core->delayComplete = core->delay <= 0;
        core->elapsedDelay = 0;
    }
    // A longer delay moves the child's end, so the sequence may have to grow. The cast holds
    // because Place sets `parent` to a sequence.
    if (core->parent) static_cast<detail::SequenceCore*>(core->parent)->Recompute();
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core) return *this;
    // Negative counts become -1, for endless, and 0 becomes 1.
    core->loops = loops < 0 ? -1 : std::max(loops, 1);
    core->loopType = type;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core) core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetUpdate(bool isIndependentUpdate) {
    if (core) core->independentUpdate = isIndependentUpdate;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // Negative scales are ignored. At 0 the tween stands still but still counts as playing.
    if (core && scale >= 0) core->timeScale = scale;
    return *this;
}

Tween& Tween::SetLink(const Engine::Object& target) {
    if (!core) return *this;
    // The next update after the linked object's life ends kills the tween.
    core->link = target.Life();
    core->linked = true;
    return *this;
}

Tween& Tween::SetTarget(const Engine::Object& target) {
    if (core) core->target = target.Life();
    return *this;
}

// Defines a setter that replaces the earlier callback. A killed tween takes none, as its callbacks
// were already released and would not be released again.
#define PV_TWEEN_CALLBACK(Name, field)                               \
    Tween& Tween::Name(std::function<void()> callback) {             \
        if (core && core->active) core->field = std::move(callback); \
        return *this;                                                \
    }
PV_TWEEN_CALLBACK(OnStart, onStart)
PV_TWEEN_CALLBACK(OnPlay, onPlay)
PV_TWEEN_CALLBACK(OnPause, onPause)
PV_TWEEN_CALLBACK(OnUpdate, onUpdate)
PV_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
PV_TWEEN_CALLBACK(OnComplete, onComplete)
PV_TWEEN_CALLBACK(OnKill, onKill)
PV_TWEEN_CALLBACK(OnRewind, onRewind)
#undef PV_TWEEN_CALLBACK

void Tween::Play() {
    if (!Controllable("Play")) return;
    // A completed tween can only play backwards; to run it forward again, use Restart.
    if (core->complete && !core->backwards) return;
    const bool was = core->playing;
    core->playing = true;
    if (!was) core->Fire(core->onPlay);
}

void Tween::Pause() {
    if (!Controllable("Pause")) return;
    const bool was = core->playing;
    core->playing = false;
    if (was) core->Fire(core->onPause);
}

void Tween::TogglePause() {
    if (!Controllable("TogglePause")) return;
    if (core->playing)
        Pause();
    else
        Play();
}

void Tween::Restart(bool includeDelay, float changeDelayTo) {
    if (!Controllable("Restart")) return;
    auto keep = core;
    // A negative value keeps the present delay.
    if (changeDelayTo >= 0) core->delay = changeDelayTo;
    // onRewind is fired only if the tween had started; otherwise nothing was moved back.
    const bool moved = core->started;
    core->ResetToStart();
    core->backwards = false;
    core->elapsedDelay = 0;
    core->delayComplete = !includeDelay || core->delay <= 0;
    if (moved) {
        const auto gen = core->generation;
        core->Fire(core->onRewind);
        // onRewind may have killed, restarted or moved the tween; that newer command then stands.
        if (!core->active || gen != core->generation) return;
    }
    const bool was = core->playing;
    core->playing = true;
    if (!was) core->Fire(core->onPlay);
}

void Tween::Rewind(bool includeDelay) {
    if (!Controllable("Rewind")) return;
    auto keep = core;
    const bool moved = core->started;
    core->ResetToStart();
    core->playing = false;
    core->backwards = false;
    core->elapsedDelay = 0;
    core->delayComplete = !includeDelay || core->delay <= 0;
    if (moved) core->Fire(core->onRewind);
}

void Tween::Complete(bool withCallbacks) {
    if (!Controllable("Complete")) return;
    // An endless tween has no end to jump to.
    if (core->loops < 0 || core->complete) return;
    auto keep = core;
    core->delayComplete = true;
    core->backwards = false;
    ++core->generation;
    // onStepComplete and onComplete fire whatever `withCallbacks` says; it governs onStart and the
    // callbacks inside a sequence.
    core->MoveTo(core->FullDuration(), withCallbacks, true, true);
}

void Tween::Kill(bool complete) {
    if (!Controllable("Kill")) return;
    auto keep = core;
    if (complete && core->loops >= 0 && !core->complete) {
        core->delayComplete = true;
        ++core->generation;
        // Finishes without auto-kill, since the kill follows below and has to fire onKill.
        core->MoveTo(core->FullDuration(), false, true, false);
    }
    if (!core->active) return;
    // MarkKilled clears the callbacks, so onKill is moved out first and called when the tween is
    // already dead.
    auto onKill = std::move(core->onKill);
    core->MarkKilled();
    detail::Compact();
    if (onKill) onKill();
}

void Tween::Goto(float to, bool andPlay) {
    if (!Controllable("Goto")) return;
    auto keep = core;
    core->delayComplete = true;
    ++core->generation;
    // Moves silently: neither placed callbacks nor onStepComplete or onComplete fire.
    core->MoveTo(std::max(0.0f, to), false, false, false);
    if (!core->active) return;
    if (core->FullPosition() >= core->FullDuration()) core->complete = true;
    // A jump to the end leaves the tween stopped, even with `andPlay`.
    core->playing = andPlay && !core->complete;
}

void Tween::PlayBackwards() {
    if (!Controllable("PlayBackwards")) return;
    core->backwards = true;
    // At position 0 there is nothing to play back, so the tween is not set playing.
    if (core->FullPosition() > 0) core->playing = true;
}

void Tween::PlayForward() {
    if (!Controllable("PlayForward")) return;
    core->backwards = false;
    if (!core->complete) core->playing = true;
}

// --- Sequence --------------------------------------------------------------------------------

detail::SequenceCore* Sequence::Core() const {
    // Null for an empty or killed sequence, which turns the building calls into no-ops.
    return core && core->active ? static_cast<detail::SequenceCore*>(core.get()) : nullptr;
}

bool Sequence::Accepts(const Tween& tween) const {
    if (!Core()) return false;
    if (!tween.core || !tween.core->active) {
        Log::Error("Sequence: a killed or empty tween cannot be added");
        return false;
    }
    if (tween.core->parent) {
        Log::Error("Sequence: the tween is already inside a sequence");
        return false;
    }
    // Walks up from this sequence through its parents. If A holds B, adding A to B meets A on the
    // way, and the cycle is refused.
    for (const detail::TweenCore* c = core.get(); c; c = c->parent)
        if (c == tween.core.get()) {
            Log::Error("Sequence: a sequence cannot contain itself");
            return false;
        }
    return true;
}

void Sequence::Place(double at, const Tween& tween, bool first) {
    auto* seq = Core();
    auto child = tween.core;
    // An endless child would give the sequence an infinite length, and nothing could be appended
    // after it.
    if (child->loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        child->loops = 1;
    }
    child->parent = seq;
    child->playing = true;
    // The sequence applies the delay through the item's position, so the child must not count it
    // again.
    child->delayComplete = true;
    seq->lastInsert = at;
    seq->Add({at, child, nullptr}, first);
    // With a parent set, the child leaves the manager's list; the item added above now keeps it
    // alive.
    detail::Compact();
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Accepts(tween)) Place(Core()->duration, tween, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Starts together with the tween placed last: after appending A (2 s) and B, a joined C starts
    // at 2 along with B. Callbacks and appended intervals do not change this point.
    if (Accepts(tween)) Place(Core()->lastInsert, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    if (Accepts(tween)) Place(std::max(0.0f, atPosition), tween, false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (!Accepts(tween)) return *this;
    auto* seq = Core();
    // Room for one play of an endless tween, as Place cuts it to one loop. Prepending a 1 s tween
    // with a 0.5 s delay to a 2 s sequence shifts its items by 1.5 and makes it 3.5 s long.
    const double span = tween.core->delay +
                        (tween.core->loops < 0 ? tween.core->duration : tween.core->FullDuration());
    seq->Shift(span);
    seq->duration += span;
    Place(0, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float interval) {
    if (auto* seq = Core(); seq && interval > 0) seq->duration += interval;
    return *this;
}

Sequence& Sequence::PrependInterval(float interval) {
    if (auto* seq = Core(); seq && interval > 0) {
        seq->Shift(interval);
        seq->duration += interval;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = Core()) seq->Add({seq->duration, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    // A callback placed past the end lengthens the sequence up to that time.
    if (auto* seq = Core()) seq->Add({std::max(0.0f, atPosition), nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    // Goes in front of other items at 0 and shifts nothing.
    if (auto* seq = Core()) seq->Add({0, nullptr, std::move(callback)}, true);
    return *this;
}

// --- Tweens ----------------------------------------------------------------------------------

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto core = std::make_shared<detail::TweenerCore<float>>();
    core->fixedStart = true;
    core->startValue = from;
    core->endValue = to;
    core->setter = [onUpdate = std::move(onUpdate)](const float& v) {
        if (onUpdate) onUpdate(v);
    };
    // Zero, negative and NaN durations become 0, an instant tween that MoveTo applies and
    // completes in one step.
    core->duration = duration > 0 ? duration : 0;
    detail::Register(core);
    return Tween(core);
}

Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    detail::Register(core);
    return Sequence(core);
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    auto& m = detail::M();
    if (m.updating) return;
    m.updating = true;
    // Tweens created by callbacks in this pass lie beyond `count` and get their first update in
    // the next frame.
    const std::size_t count = m.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a callback may add tweens and so reallocate the list; it also keeps this
        // core alive through its update.
        auto tween = m.tweens[i];
        tween->Update(deltaTime, unscaledDeltaTime);
    }
    // Cleared before Compact, which does nothing while it is set.
    m.updating = false;
    detail::Compact();
}

// Ends the tweens without completing them and without firing onKill.
void Tweens::KillAll() {
    auto& m = detail::M();
    auto all = std::move(m.tweens);
    m.tweens.clear();
    for (auto& t : all)
        t->MarkKilled();
}

int Tweens::Kill(const Engine::Object& target, bool complete) {
    const auto& life = target.Life();
    // Collected first, because each kill may shrink the list and its callbacks may change it. The
    // handles keep the cores alive meanwhile.
    std::vector<Tween> found;
    for (const auto& t : detail::M().tweens)
        if (t->active && !t->parent && t->HasTarget(life)) found.emplace_back(t);
    for (Tween& t : found)
        t.Kill(complete);
    // Counts the matches found at the start, including one that the callback of an earlier one
    // ended first.
    return static_cast<int>(found.size());
}

// A sequence counts once, whatever it holds. Killed tweens can stay in the list during an update,
// so `active` is checked.
int Tweens::TotalActive() {
    int n = 0;
    for (const auto& t : detail::M().tweens)
        if (t->active && !t->parent) ++n;
    return n;
}

// A tween still waiting out its delay counts as playing.
int Tweens::TotalPlaying() {
    int n = 0;
    for (const auto& t : detail::M().tweens)
        if (t->active && !t->parent && t->playing && !t->complete) ++n;
    return n;
}

}  // namespace Platform::Tweening
