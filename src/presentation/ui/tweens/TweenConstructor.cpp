/*
 * Turns lists of animation steps kept as data into one playable sequence, and supplies the anchor,
 * fade and scale tweens those steps can refer to. A constructor walks its steps, tracks where the
 * current group begins and lets each step place its own content. The result is built on first
 * request, kept paused and handed out again while it stays active. Links are resolved through the
 * constructor's owner, which therefore has to be set before a build. Cloning copies the settings
 * but neither the built sequence nor the owner.
 */
#include "presentation/ui/tweens/TweenConstructor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/tween/UiTweens.h"

namespace Core::UI {

namespace Tw = Platform::Tweening;
using Platform::Engine::Behaviour;
using Platform::Engine::Ref;

// --- TweenComponent --------------------------------------------------------------------------

std::string TweenComponent::Alias() const {
    // The scene object's address, printed as a decimal number, tells apart equal descriptions on
    // different objects. It can differ between runs, so the text is no stored key.
    return fmt::format("{0}   {1}", Description(),
                       reinterpret_cast<std::uintptr_t>(&GetSceneObject()));
}

// Last step of the components' HandleSequence methods. startTime matters for Join alone; an
// appended tween goes to the end of the sequence.
void TweenComponent::Add(Tw::Tween tween, Tw::Sequence& sequence, TweenMode mode,
                         float startTime) const {
    if (!tween.IsValid()) return;
    // TotalDuration counts the delay by the same test; if the two differed, later groups would get
    // wrong start times.
    if (delay > 0) tween.SetDelay(delay);
    // Join uses an explicit time: after groups of 0.5 and 0.3, a joined component is inserted at
    // 0.8.
    if (mode == TweenMode::Join)
        sequence.Insert(startTime, tween);
    else
        sequence.Append(tween);
}

// Used by the Clone overrides; a base field not copied here falls back to its default in clones.
void TweenComponent::CopyComponentFields(TweenComponent& copy) const {
    copy.duration = duration;
    copy.delay = delay;
    copy.ease = ease;
}

// --- TweenInfo -------------------------------------------------------------------------------

Tw::Tween TweenInfo::MakeTween(const Behaviour* owner) const {
    // The enum can hold a number outside its list; such a value matches no case and reaches the
    // throw.
    switch (type) {
        case TweenType::CanvasGroup: {
            // A null owner counts as a missing target: it is logged and gives an invalid tween,
            // which HandleSequence skips.
            auto* group = owner ? canvasGroup.Get(*owner) : nullptr;
            if (!group) {
                Platform::Log::Error("TweenInfo: нет canvasGroup");
                return {};
            }
            return Tw::DOFade(*group, floatValue, duration);
        }
        case TweenType::Scale: {
            auto* node = owner ? transform.Get(*owner) : nullptr;
            if (!node) {
                Platform::Log::Error("TweenInfo: нет transform");
                return {};
            }
            return Tw::DOScale(*node, floatValue, duration);
        }
    }
    throw std::out_of_range("type");
}

void TweenInfo::HandleSequence(Tw::Sequence& sequence, const SequenceStep& step,
                               const Behaviour* owner) const {
    Tw::Tween tween = MakeTween(owner);
    if (!tween.IsValid()) return;
    tween.SetEase(ease);
    if (delay > 0) tween.SetDelay(delay);
    Add(tween, sequence, step.mode);
}

// Takes no start time, unlike TweenComponent::Add, and leaves the placing of a joined tween to the
// sequence.
void TweenInfo::Add(Tw::Tween tween, Tw::Sequence& sequence, TweenMode mode) {
    if (mode == TweenMode::Join)
        sequence.Join(tween);
    else
        sequence.Append(tween);
}

// Copies everything, then replaces the links, so a new plain field comes along by itself while a
// new link needs its own line.
TweenInfo TweenInfo::CloneFor(const Behaviour& original) const {
    TweenInfo copy = *this;
    copy.canvasGroup = canvasGroup.CloneFor(original);
    copy.transform = transform.CloneFor(original);
    return copy;
}

// --- SequenceStep ----------------------------------------------------------------------------

ITweenSource* SequenceStep::OtherSource(const Behaviour* owner) const {
    if (!owner) return nullptr;
    // A cross-cast, as Behaviour and ITweenSource are unrelated types. An unset link and a
    // behaviour that is no tween source both give null, which callers treat as no tween and zero
    // length.
    return dynamic_cast<ITweenSource*>(otherSequence.Get(*owner));
}

// Length of this step alone, whatever its mode; grouping is the constructor's work. It can be
// infinite when the nested source loops endlessly.
float SequenceStep::TotalDuration(const Behaviour* owner) const {
    switch (stepType) {
        case StepType::Tween:
            return tweenInfo.TotalDuration();
        case StepType::Interval:
            return interval;
        case StepType::Callback:
            return 0;
        case StepType::OtherSequence: {
            ITweenSource* source = OtherSource(owner);
            return source ? source->TotalDuration() : 0;
        }
        case StepType::Component: {
            const TweenComponent* component = owner ? tweenComponent.Get(*owner) : nullptr;
            return component ? component->TotalDuration() : 0;
        }
    }
    throw std::out_of_range("stepType");
}

// startTime is the start of the step's group and is used by component steps alone.
void SequenceStep::HandleSequence(Tw::Sequence& sequence, float startTime,
                                  const Behaviour* owner) const {
    switch (stepType) {
        case StepType::Tween:
            tweenInfo.HandleSequence(sequence, *this, owner);
            return;
        case StepType::Interval:
            sequence.AppendInterval(interval);
            return;
        case StepType::Callback: {
            // The callback runs after the build, so it holds a Ref to test whether the owner still
            // exists, plus its own copy of the event. With a null owner nothing is invoked.
            const Ref<Behaviour> holder(const_cast<Behaviour*>(owner));
            const EditorEvent event = callback;
            sequence.AppendCallback([holder, event] {
                if (holder) event.Invoke(holder.Get());
            });
            return;
        }
        case StepType::OtherSequence: {
            ITweenSource* source = OtherSource(owner);
            if (!source) return;
            // This is the source's kept tween, which a constructor builds now if it has no active
            // one.
            Tw::Tween other = source->GetTween(index);
            if (!other.IsValid()) return;
            TweenInfo::Add(other, sequence, mode);
            return;
        }
        case StepType::Component: {
            TweenComponent* component = owner ? tweenComponent.Get(*owner) : nullptr;
            if (component) component->HandleSequence(sequence, *this, startTime);
            return;
        }
    }
    throw std::out_of_range("stepType");
}

// Copied field by field, so a new field has to be added here too.
SequenceStep SequenceStep::CloneFor(const Behaviour& original) const {
    SequenceStep copy;
    copy.stepType = stepType;
    copy.interval = interval;
    copy.mode = mode;
    copy.tweenInfo = tweenInfo.CloneFor(original);
    copy.callback = callback.CloneFor(original);
    copy.tweenComponent = tweenComponent.CloneFor(original);
    copy.otherSequence = otherSequence.CloneFor(original);
    copy.index = index;
    return copy;
}

// --- TweenConstructor ------------------------------------------------------------------------

Tw::Sequence TweenConstructor::GetBrandNewTween(int) {
    Tw::Sequence sequence = Tw::Tweens::CreateSequence();
    // groupStart is when the current group begins, groupLength its longest step so far. Steps of
    // 0.3 (Append), 0.5 (Join) and 0.2 (Append) get starts of 0, 0 and 0.5.
    float groupStart = 0, groupLength = 0;
    for (const auto& step : steps) {
        // Intervals and callbacks open a new group even if their mode says Join.
        const bool join = TweenConstructorExtensions::IsJoinModeAvailable(step.stepType) &&
                          step.mode == TweenMode::Join;
        // The finished group has to be added before this step is placed. A Join in first position
        // skips this and starts at 0.
        if (!join) {
            groupStart += groupLength;
            groupLength = 0;
        }
        const float length = step.TotalDuration(owner);
        step.HandleSequence(sequence, groupStart, owner);
        groupLength = std::max(groupLength, length);
    }
    if (onRewind.HasListeners()) {
        const Ref<Behaviour> holder(const_cast<Behaviour*>(owner));
        const EditorEvent event = onRewind;
        sequence.OnRewind([holder, event] {
            if (holder) event.Invoke(holder.Get());
        });
    }
    if (loop) sequence.SetLoops(loopCycles, loopMode);
    // A sequence killed on completion could not be restarted by TweenConstructorTransition::Play
    // and would have to be rebuilt.
    sequence.SetAutoKill(false);
    if (owner) sequence.SetLink(*owner);
    // Building must not start the animation; the holder does that.
    sequence.Pause();
    return sequence;
}

// Builds when the kept handle is inactive, as before first use or after Kill. Edits to the steps
// do not reach a sequence that is still active.
Tw::Tween TweenConstructor::GetTween(int index) {
    if (!tween.IsActive()) tween = GetBrandNewTween(index);
    return tween;
}

// Walks backwards, because joined steps follow the step they join; group holds the longest of
// those still waiting for it. For Append 1.0, Join 2.0, Interval 0.5 the interval makes sum 0.5,
// the join sets group to 2.0, and the append adds max(1.0, 2.0), giving 2.5.
float TweenConstructor::TotalDuration() {
    float sum = 0, group = 0;
    for (std::size_t n = steps.size(); n-- > 0;) {
        const SequenceStep& step = steps[n];
        switch (step.stepType) {
            case StepType::Callback:
                // The callback has no length itself, but the steps joined to it do.
                sum += group;
                group = 0;
                break;
            case StepType::Interval:
                sum += std::max(step.interval, group);
                group = 0;
                break;
            case StepType::Tween:
            case StepType::OtherSequence:
            case StepType::Component: {
                const float length = step.TotalDuration(owner);
                if (step.mode == TweenMode::Join) {
                    group = std::max(group, length);
                } else {
                    sum += std::max(length, group);
                    group = 0;
                }
                break;
            }
            default:
                throw std::out_of_range("stepType");
        }
    }
    // group is still pending here when the list begins with joined steps.
    const float base = sum + group;
    if (!loop) return base;
    // Cycles of -1 mean endless and 0 counts as one pass; otherwise they multiply, so 2.5 with 3
    // cycles gives 7.5.
    if (loopCycles == -1) return std::numeric_limits<float>::infinity();
    if (loopCycles == 0) return base;
    return base * static_cast<float>(loopCycles);
}

// Lets components and nested sources save the state that OnBeforeEditorRewind puts back; other
// step types are skipped.
void TweenConstructor::OnBeforeEditorPlay() {
    for (std::size_t n = steps.size(); n-- > 0;) {
        const SequenceStep& step = steps[n];
        if (step.stepType == StepType::Component) {
            if (auto* c = owner ? step.tweenComponent.Get(*owner) : nullptr)
                c->OnBeforeEditorPlay();
        } else if (step.stepType == StepType::OtherSequence) {
            if (ITweenSource* source = step.OtherSource(owner)) source->OnBeforeEditorPlay();
        }
    }
}

// Has to reach the same steps as OnBeforeEditorPlay. Going from last to first, the earliest step's
// saved value is written last and wins on a shared target.
void TweenConstructor::OnBeforeEditorRewind() {
    for (std::size_t n = steps.size(); n-- > 0;) {
        const SequenceStep& step = steps[n];
        if (step.stepType == StepType::Component) {
            if (auto* c = owner ? step.tweenComponent.Get(*owner) : nullptr)
                c->OnBeforeEditorRewind();
        } else if (step.stepType == StepType::OtherSequence) {
            if (ITweenSource* source = step.OtherSource(owner)) source->OnBeforeEditorRewind();
        }
    }
}

void TweenConstructor::Interrupt() {
    if (tween.IsPlaying()) tween.Pause();
}

void TweenConstructor::Kill() {
    tween.Kill();
    // With an empty handle the next GetTween builds afresh.
    tween = {};
}

// owner and the kept sequence stay at their defaults, so the copy's holder must set owner before
// the first build.
TweenConstructor TweenConstructor::CloneFor(const Behaviour& original) const {
    TweenConstructor copy;
    copy.tweenName = tweenName;
    copy.loop = loop;
    copy.loopCycles = loopCycles;
    copy.loopMode = loopMode;
    for (const auto& step : steps)
        copy.steps.push_back(step.CloneFor(original));
    copy.onRewind = onRewind.CloneFor(original);
    return copy;
}

std::unique_ptr<Behaviour> TweenConstructorBehaviour::Clone() const {
    auto copy = std::make_unique<TweenConstructorBehaviour>();
    copy->tweenConstructor = tweenConstructor.CloneFor(*this);
    // The assignment above also overwrote the owner set by the behaviour's constructor with null;
    // without this line the clone's links would not resolve.
    copy->tweenConstructor.owner = copy.get();
    return copy;
}

// --- The tween components --------------------------------------------------------------------

namespace {

// Keeps descriptions printable while a link is unset.
std::string NameOf(const Platform::Engine::SceneObject* object) {
    return object ? object->Name() : "null";
}

std::string Pair(Platform::Vector2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

}  // namespace

// Without a target it logs and leaves the sequence unchanged.
void AnchorsTweenComponent::HandleSequence(Tw::Sequence& sequence, const SequenceStep& step,
                                           float startTime) {
    auto* rect = rectTransform.Get(*this);
    if (!rect) {
        Platform::Log::Error("AnchorsTweenComponent: нет rectTransform на " +
                             GetSceneObject().Name());
        return;
    }
    if (setAnchorsToStart) {
        const auto start = startAnchors;
        // The rectangle may be gone when the callback runs, hence a Ref; copying the anchors frees
        // the callback from needing this component.
        const Ref<Platform::Ui::RectTransform> target(rect);
        sequence.PrependCallback([target, start] {
            if (auto* r = target.Get()) {
                r->anchorMin = start.anchorMin;
                r->anchorMax = start.anchorMax;
            }
        });
    }
    // Nesting lets Add place and delay both anchor tweens as one, while the ease goes on each
    // inner tween.
    Tw::Sequence nested = Tw::Tweens::CreateSequence();
    nested.Append(Tw::DOAnchorMin(*rect, targetAnchors.anchorMin, duration).SetEase(ease));
    nested.Join(Tw::DOAnchorMax(*rect, targetAnchors.anchorMax, duration).SetEase(ease));
    Add(nested, sequence, step.mode, startTime);
}

std::string AnchorsTweenComponent::Description() const {
    const auto* rect = rectTransform.Get(*this);
    return fmt::format("Anchors {0} {1}, {2} за {3}с",
                       NameOf(rect ? &rect->GetSceneObject() : nullptr),
                       Pair(targetAnchors.anchorMin), Pair(targetAnchors.anchorMax), duration);
}

// Saves the current anchors, which the start callback is going to overwrite.
void AnchorsTweenComponent::OnBeforeEditorPlay() {
    if (!setAnchorsToStart) return;
    if (auto* rect = rectTransform.Get(*this)) cache = EventHandlers::AnchorsInfo::Create(*rect);
}

// Checks the same flag as the save, so a cache that was skipped there is not written back.
void AnchorsTweenComponent::OnBeforeEditorRewind() {
    if (!setAnchorsToStart) return;
    if (auto* rect = rectTransform.Get(*this)) {
        rect->anchorMin = cache.anchorMin;
        rect->anchorMax = cache.anchorMax;
    }
}

void AnchorsTweenComponent::Reset() {
    rectTransform = Platform::Engine::Link<Platform::Ui::RectTransform>(
        GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>());
}

// cache is left out, since OnBeforeEditorPlay fills it.
std::unique_ptr<Behaviour> AnchorsTweenComponent::Clone() const {
    auto copy = std::make_unique<AnchorsTweenComponent>();
    CopyComponentFields(*copy);
    copy->rectTransform = rectTransform.CloneFor(*this);
    copy->setAnchorsToStart = setAnchorsToStart;
    copy->startAnchors = startAnchors;
    copy->targetAnchors = targetAnchors;
    return copy;
}

void CanvasGroupTweenComponent::HandleSequence(Tw::Sequence& sequence, const SequenceStep& step,
                                               float startTime) {
    auto* group = canvasGroup.Get(*this);
    if (!group) {
        Platform::Log::Error("CanvasGroupTweenComponent: нет canvasGroup на " +
                             GetSceneObject().Name());
        return;
    }
    const Ref<Platform::Ui::CanvasGroup> target(group);
    if (setStartAlpha) {
        const float alpha = startAlpha;
        sequence.PrependCallback([target, alpha] {
            if (auto* g = target.Get()) g->alpha = alpha;
        });
    }
    // Queued ahead of the fade, so in an Append step the flags switch before the fade rather than
    // after it. A target of 1 turns both on, 0 turns both off, and 0.3 passes neither test.
    if (targetAlpha > 0.5f) {
        sequence.AppendCallback([target] {
            if (auto* g = target.Get()) g->interactable = g->blocksRaycasts = true;
        });
    } else if (targetAlpha < 0.1f) {
        sequence.AppendCallback([target] {
            if (auto* g = target.Get()) g->interactable = g->blocksRaycasts = false;
        });
    }
    Add(Tw::DOFade(*group, targetAlpha, duration).SetEase(ease), sequence, step.mode, startTime);
}

std::string CanvasGroupTweenComponent::Description() const {
    const auto* group = canvasGroup.Get(*this);
    return fmt::format("CanvasGroup {0} – {1} за {2}с",
                       NameOf(group ? &group->GetSceneObject() : nullptr), targetAlpha, duration);
}

// Saves the alpha alone; interactable and blocksRaycasts are not part of the cache.
void CanvasGroupTweenComponent::OnBeforeEditorPlay() {
    if (!setStartAlpha) return;
    if (auto* group = canvasGroup.Get(*this)) cacheAlpha = group->alpha;
}

void CanvasGroupTweenComponent::OnBeforeEditorRewind() {
    if (!setStartAlpha) return;
    if (auto* group = canvasGroup.Get(*this)) group->alpha = cacheAlpha;
}

void CanvasGroupTweenComponent::Reset() {
    canvasGroup = Platform::Engine::Link<Platform::Ui::CanvasGroup>(
        GetSceneObject().GetBehaviour<Platform::Ui::CanvasGroup>());
}

// cacheAlpha is not copied, as it belongs to one editor preview.
std::unique_ptr<Behaviour> CanvasGroupTweenComponent::Clone() const {
    auto copy = std::make_unique<CanvasGroupTweenComponent>();
    CopyComponentFields(*copy);
    copy->canvasGroup = canvasGroup.CloneFor(*this);
    copy->setStartAlpha = setStartAlpha;
    copy->startAlpha = startAlpha;
    copy->targetAlpha = targetAlpha;
    return copy;
}

void ScaleTweenComponent::HandleSequence(Tw::Sequence& sequence, const SequenceStep& step,
                                         float startTime) {
    auto* node = target.Get(*this);
    if (!node) {
        Platform::Log::Error("ScaleTweenComponent: нет target на " + GetSceneObject().Name());
        return;
    }
    // The jump to startScale is prepended to the sequence, while the tween itself goes where the
    // step's mode puts it.
    if (setStartScale) {
        const Ref<Platform::Engine::SceneObject> object(node);
        const Platform::Vector3 scale = startScale;
        sequence.PrependCallback([object, scale] {
            if (auto* o = object.Get()) o->localScale = scale;
        });
    }
    Add(Tw::DOScale(*node, targetScale, duration).SetEase(ease), sequence, step.mode, startTime);
}

std::string ScaleTweenComponent::Description() const {
    const auto* node = target.Get(*this);
    return fmt::format("Scale {0} ({1:.2f}, {2:.2f}, {3:.2f}) за {4}с", NameOf(node), targetScale.x,
                       targetScale.y, targetScale.z, duration);
}

// Saved whether or not setStartScale is on, because the tween changes the scale in both cases.
void ScaleTweenComponent::OnBeforeEditorPlay() {
    if (auto* node = target.Get(*this)) scaleCache = node->localScale;
}

void ScaleTweenComponent::OnBeforeEditorRewind() {
    if (auto* node = target.Get(*this)) node->localScale = scaleCache;
}

// Targets the component's own object, so no lookup is needed.
void ScaleTweenComponent::Reset() {
    target = Platform::Engine::Link<Platform::Engine::SceneObject>(&GetSceneObject());
}

std::unique_ptr<Behaviour> ScaleTweenComponent::Clone() const {
    auto copy = std::make_unique<ScaleTweenComponent>();
    CopyComponentFields(*copy);
    copy->target = target.CloneFor(*this);
    copy->setStartScale = setStartScale;
    copy->startScale = startScale;
    copy->targetScale = targetScale;
    return copy;
}

// --- TweenConstructorShowHideHandler ---------------------------------------------------------

namespace EventHandlers {

// Restart works for a freshly built paused sequence as well as for one that was interrupted or has
// finished.
void TweenConstructorTransition::Play() {
    Tw::Tween kept = tweenConstructor.GetTween(0);
    kept.Restart();
}

TweenConstructorTransition TweenConstructorTransition::CloneFor(const Behaviour& original) const {
    TweenConstructorTransition copy;
    copy.mode = mode;
    copy.tweenConstructor = tweenConstructor.CloneFor(original);
    return copy;
}

// The owner is set on each request because cloned transitions arrive without one, and Play needs
// it to resolve links.
const std::vector<ITransition*>& TweenConstructorShowHideHandler::ShowHandlers() {
    for (auto& t : showTransitions)
        t.tweenConstructor.owner = this;
    return Bind(showTransitions, showCache);
}

const std::vector<ITransition*>& TweenConstructorShowHideHandler::HideHandlers() {
    for (auto& t : hideTransitions)
        t.tweenConstructor.owner = this;
    return Bind(hideTransitions, hideCache);
}

// The transitions have no destroy hook of their own, so their kept sequences are killed here.
void TweenConstructorShowHideHandler::OnDestroy() {
    for (auto& t : showTransitions)
        t.tweenConstructor.Kill();
    for (auto& t : hideTransitions)
        t.tweenConstructor.Kill();
}

// The pointer caches stay empty in the copy, as copied pointers would lead to this handler's
// transitions.
std::unique_ptr<Behaviour> TweenConstructorShowHideHandler::Clone() const {
    auto copy = std::make_unique<TweenConstructorShowHideHandler>();
    for (const auto& t : showTransitions)
        copy->showTransitions.push_back(t.CloneFor(*this));
    for (const auto& t : hideTransitions)
        copy->hideTransitions.push_back(t.CloneFor(*this));
    return copy;
}

}  // namespace EventHandlers

}  // namespace Core::UI
