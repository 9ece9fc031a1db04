#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Link.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/core/EditorEvent.h"
#include "presentation/ui/handlers/ShowHideHandlers.h"

namespace Core::UI {

enum class StepType : std::int32_t {
    Tween = 0,
    Interval = 1,
    Callback = 2,
    OtherSequence = 3,
    Component = 4
};
enum class TweenMode : std::int32_t { Append = 0, Join = 1 };
enum class TweenType : std::int32_t { CanvasGroup = 0, Scale = 1 };

class TweenConstructorExtensions {
public:
    // Only tweens, other sequences and components can be joined to the group before them.
    static bool IsJoinModeAvailable(StepType stepType) {
        return stepType == StepType::Tween || stepType == StepType::OtherSequence ||
               stepType == StepType::Component;
    }
};

// Something that gives a tween built from data, and its length.
class ITweenSource {
public:
    virtual ~ITweenSource() = default;
    // The kept tween (built on first use).
    virtual Platform::Tweening::Tween GetTween(int index) = 0;
    virtual float TotalDuration() = 0;
    virtual void OnBeforeEditorPlay() = 0;
    virtual void OnBeforeEditorRewind() = 0;
};

struct SequenceStep;

// A tween placed on a scene object that a constructor step adds to its sequence.
class TweenComponent : public Platform::Engine::Behaviour {
public:
    float duration = 0.2f;
    float delay = 0;
    Platform::Tweening::Ease ease = Platform::Tweening::Ease::OutQuad;

    // "<description>   <object id>", for the editor's step picker.
    virtual std::string Alias() const;
    // Adds its start-state callback (when asked for) and its tween at the group start.
    virtual void HandleSequence(Platform::Tweening::Sequence& sequence, const SequenceStep& step,
                                float startTime) = 0;
    virtual std::string Description() const = 0;
    virtual void OnBeforeEditorPlay() {}
    virtual void OnBeforeEditorRewind() {}

    // Duration plus a positive delay.
    float TotalDuration() const { return delay > 0 ? duration + delay : duration; }
    // Sets a positive delay, then inserts the tween at the group start (Join) or appends it.
    void Add(Platform::Tweening::Tween tween, Platform::Tweening::Sequence& sequence,
             TweenMode mode, float startTime) const;
    std::string Des() const { return Description(); }

protected:
    void CopyComponentFields(TweenComponent& copy) const;
};

// The tween of a Tween step: a canvas group's alpha or an object's uniform scale.
struct TweenInfo {
    TweenType type = TweenType::CanvasGroup;
    Platform::Engine::Link<Platform::Ui::CanvasGroup> canvasGroup;
    Platform::Engine::Link<Platform::Engine::SceneObject> transform;
    float floatValue = 0;
    float duration = 0.2f;
    float delay = 0;
    Platform::Tweening::Ease ease = Platform::Tweening::Ease::OutQuad;

    // std::out_of_range("type") for a type outside the list; an invalid tween (logged) when the
    // target is missing.
    Platform::Tweening::Tween MakeTween(const Platform::Engine::Behaviour* owner) const;
    void HandleSequence(Platform::Tweening::Sequence& sequence, const SequenceStep& step,
                        const Platform::Engine::Behaviour* owner) const;
    float TotalDuration() const { return delay > 0 ? duration + delay : duration; }
    // Joins the tween to the sequence or appends it.
    static void Add(Platform::Tweening::Tween tween, Platform::Tweening::Sequence& sequence,
                    TweenMode mode);
    TweenInfo CloneFor(const Platform::Engine::Behaviour& original) const;
};

struct SequenceStep {
    StepType stepType = StepType::Interval;
    float interval = 0;
    TweenMode mode = TweenMode::Append;
    TweenInfo tweenInfo;
    EditorEvent callback;
    Platform::Engine::Link<TweenComponent> tweenComponent;
    // A behaviour expected to be a tween source; anything else adds nothing.
    Platform::Engine::Link<Platform::Engine::Behaviour> otherSequence;
    int index = -1;

    // std::out_of_range("stepType") for a type outside the list.
    float TotalDuration(const Platform::Engine::Behaviour* owner) const;
    void HandleSequence(Platform::Tweening::Sequence& sequence, float startTime,
                        const Platform::Engine::Behaviour* owner) const;
    ITweenSource* OtherSource(const Platform::Engine::Behaviour* owner) const;
    SequenceStep CloneFor(const Platform::Engine::Behaviour& original) const;
};

// An animation composed as data: the steps run one after the other, a joinable step in Join
// mode with the group before it. Built once into a paused sequence that is kept (and killed
// with its holder); the length is computed without building.
class TweenConstructor : public ITweenSource {
public:
    std::string tweenName;
    bool loop = false;
    int loopCycles = -1;
    Platform::Tweening::LoopType loopMode = Platform::Tweening::LoopType::Restart;
    std::vector<SequenceStep> steps;
    EditorEvent onRewind;
    // Where the steps' links are resolved from; set by the behaviour that holds the constructor.
    const Platform::Engine::Behaviour* owner = nullptr;

    Platform::Tweening::Tween GetTween(int index) override;
    float TotalDuration() override;
    void OnBeforeEditorPlay() override;
    void OnBeforeEditorRewind() override;
    virtual std::string GetTweenName(int index) const { return tweenName; }
    // A new paused sequence; the caller keeps it.
    virtual Platform::Tweening::Sequence GetBrandNewTween(int index);
    // Pauses the kept sequence when it plays.
    void Interrupt();
    void Kill();
    TweenConstructor CloneFor(const Platform::Engine::Behaviour& original) const;

private:
    Platform::Tweening::Sequence tween;
};

// A constructor on a scene object, so that another constructor's step can refer to it.
class TweenConstructorBehaviour : public Platform::Engine::Behaviour, public ITweenSource {
public:
    TweenConstructor tweenConstructor;

    TweenConstructorBehaviour() { tweenConstructor.owner = this; }
    Platform::Tweening::Tween GetTween(int index) override {
        return tweenConstructor.GetTween(index);
    }
    float TotalDuration() override { return tweenConstructor.TotalDuration(); }
    void OnBeforeEditorPlay() override { tweenConstructor.OnBeforeEditorPlay(); }
    void OnBeforeEditorRewind() override { tweenConstructor.OnBeforeEditorRewind(); }
    std::string GetTweenName(int index) const { return tweenConstructor.GetTweenName(index); }
    Platform::Tweening::Sequence GetBrandNewTween(int index) {
        return tweenConstructor.GetBrandNewTween(index);
    }

protected:
    void OnDestroy() override { tweenConstructor.Kill(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Anchors of a rectangle to a target set, optionally from a start set.
class AnchorsTweenComponent : public TweenComponent {
public:
    Platform::Engine::Link<Platform::Ui::RectTransform> rectTransform;
    bool setAnchorsToStart = false;
    EventHandlers::AnchorsInfo startAnchors;
    EventHandlers::AnchorsInfo targetAnchors;
    EventHandlers::AnchorsInfo cache;

    void HandleSequence(Platform::Tweening::Sequence& sequence, const SequenceStep& step,
                        float startTime) override;
    std::string Description() const override;
    void OnBeforeEditorPlay() override;
    void OnBeforeEditorRewind() override;
    void Reset();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A canvas group's alpha to a target, optionally from a start alpha; a target above 0.5 makes
// the group interactable, one below 0.1 lets hits pass (in between nothing changes).
class CanvasGroupTweenComponent : public TweenComponent {
public:
    Platform::Engine::Link<Platform::Ui::CanvasGroup> canvasGroup;
    bool setStartAlpha = false;
    float startAlpha = 0;
    float targetAlpha = 1;
    float cacheAlpha = 0;

    void HandleSequence(Platform::Tweening::Sequence& sequence, const SequenceStep& step,
                        float startTime) override;
    std::string Description() const override;
    void OnBeforeEditorPlay() override;
    void OnBeforeEditorRewind() override;
    void Reset();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// An object's local scale to a target, optionally from a start scale.
class ScaleTweenComponent : public TweenComponent {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> target;
    bool setStartScale = false;
    Platform::Vector3 startScale{1, 1, 1};
    Platform::Vector3 targetScale{1, 1, 1};
    Platform::Vector3 scaleCache{1, 1, 1};

    void HandleSequence(Platform::Tweening::Sequence& sequence, const SequenceStep& step,
                        float startTime) override;
    std::string Description() const override;
    void OnBeforeEditorPlay() override;
    void OnBeforeEditorRewind() override;
    void Reset();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

namespace EventHandlers {

// Plays a constructor's kept sequence from its start (delay included) for the modes of its
// mask; interrupting pauses it.
class TweenConstructorTransition : public ITransition {
public:
    TransitionMode mode = TransitionMode::Any;
    TweenConstructor tweenConstructor;

    void Play() override;
    void Interrupt() override { tweenConstructor.Interrupt(); }
    bool CanHandle(TransitionMode m) const override { return Accepts(mode, m); }
    TweenConstructorTransition CloneFor(const Platform::Engine::Behaviour& original) const;
};

class TweenConstructorShowHideHandler : public TransitionsShowHideHandler {
public:
    std::vector<TweenConstructorTransition> showTransitions;
    std::vector<TweenConstructorTransition> hideTransitions;

    const std::vector<ITransition*>& ShowHandlers() override;
    const std::vector<ITransition*>& HideHandlers() override;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::vector<ITransition*> showCache;
    std::vector<ITransition*> hideCache;
};

}  // namespace EventHandlers

}  // namespace Core::UI
