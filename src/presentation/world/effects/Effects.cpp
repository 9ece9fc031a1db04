/*
 * Runs the life of an effect object from Play to its return. Play tells the handlers, keeps the
 * description as source and switches the object on, which registers LateUpdate; that counts time
 * and, for markers and snapped effects, follows the target. Dispose hands the object to the
 * source. The isActive flag makes Play do nothing on a running effect and Dispose do nothing on an
 * ended one. Handlers can end or destroy the effect that calls them, so its state is checked again
 * after they run.
 */
#include "presentation/world/effects/Effects.h"

#include <stdexcept>

#include "platform/engine/Time.h"
#include "platform/math/Rotation.h"
#include "presentation/world/effects/IWorldProjection.h"

namespace Project {

using Platform::Engine::FramePhase;
using Platform::Engine::FrameRegistration;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

namespace {

void FindHandlers(const SceneObject& root, std::vector<Ref<VisualEffectHandler>>& handlers) {
    std::vector<VisualEffectHandler*> found;
    // Inactive children are included, because the effect's object may still be off when its
    // handlers are first looked up.
    ComponentsInChildren<VisualEffectHandler>(root, true, found);
    handlers.clear();
    for (auto* h : found)
        handlers.emplace_back(h);
}

// Handlers may end the effect that plays them: each is re-checked before it is called.
void PlayAll(const std::vector<Ref<VisualEffectHandler>>& handlers, const std::any& context) {
    for (std::size_t i = 0; i < handlers.size(); ++i)
        if (VisualEffectHandler* h = handlers[i].Get()) h->OnPlay(context);
}

[[noreturn]] void ThrowCustomMode() {
    throw std::out_of_range("positionMode");
}

}  // namespace

// --- CanvasEffect ----------------------------------------------------------------------------

CanvasEffect& CanvasEffect::SetTarget(SceneObject* value) {
    target = Ref<SceneObject>(value);
    // Remembers that a target was given, so LateUpdate can tell a destroyed target, which ends the
    // marker, from a marker placed at a point.
    isTransformTarget = value != nullptr;
    if (isTransformTarget) position = {};
    return *this;
}

CanvasEffect& CanvasEffect::SetPosition(Platform::Vector3 value) {
    position = value;
    target.Reset();
    isTransformTarget = false;
    return *this;
}

const std::vector<Ref<VisualEffectHandler>>& CanvasEffect::Handlers() {
    if (!handlersFound) {
        // Set even when nothing is found, so the search runs once per object; handlers added below
        // it later are not noticed.
        handlersFound = true;
        FindHandlers(GetSceneObject(), handlers);
    }
    return handlers;
}

void CanvasEffect::Play(std::shared_ptr<IEffectSource> effectSource, const std::any& context) {
    if (isActive || IsDestroyed()) return;
    isActive = true;
    // CanvasEffectInstance compares this count to tell its own play from a later one of the same
    // object.
    ++playCount;
    // A handler may destroy this object, so the reference is tested before any member is read
    // again.
    const Ref<CanvasEffect> self(this);
    PlayAll(Handlers(), context);
    if (!self || !isActive) return;  // a handler ended it
    source = std::move(effectSource);
    elapsedTime = 0;
    // Last, so that source and time are ready when OnEnable registers LateUpdate.
    GetSceneObject().SetActive(true);
}

void CanvasEffect::Replay(const std::any& context) {
    // Neither the count nor the elapsed time changes: the owner's handle stays valid and an
    // automatic release still comes at its first time.
    PlayAll(Handlers(), context);
}

void CanvasEffect::Dispose() {
    if (!isActive) return;
    const Ref<CanvasEffect> self(this);
    for (const auto& h : Handlers())
        if (h) h->OnDispose();
    // If a handler has already ended or destroyed the marker, going on would release the object
    // twice.
    if (!self || !isActive) return;
    // Cleared before Release, so a Dispose reached from there returns at once.
    isActive = false;
    // Releasing switches the object off, which drops the source: keep it for the call.
    std::shared_ptr<IEffectSource> from = std::move(source);
    source.reset();
    if (from) from->Release(&GetSceneObject());
}

Platform::Ui::RectTransform* CanvasEffect::Rect() const {
    // A link that is set but leads nowhere gives null; the object's own rect is used only when no
    // link was set.
    if (rectTransform.IsSet()) return rectTransform.Get(*this);
    return GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>();
}

void CanvasEffect::LateUpdate() {
    if (!isActive) return;
    IWorldProjection* camera = WorldProjection::Current();
    // With no enabled camera the time stands still too, so an automatic release waits until the
    // camera is back.
    if (!camera || !camera->IsCameraEnabled()) return;
    if (isTransformTarget && !target) {
        Dispose();
        return;
    }
    elapsedTime += Platform::Engine::Time::DeltaTime();
    // The comparison is strict: with a release time of 2, the marker still shows at exactly 2 s.
    if (source && source->ReleaseStrategy() == ReleaseStrategy::Auto &&
        elapsedTime > source->ReleaseAfter()) {
        Dispose();
        return;
    }
    const Platform::Vector3 world = (isTransformTarget ? target->Position() : position) + offset;
    const Platform::Vector3 viewport = camera->WorldToViewportPoint(world);
    if (Platform::Ui::RectTransform* rect = Rect()) {
        // Both anchors sit at the viewport point, so the place is a fraction of the parent: (0.5,
        // 0.5) is its centre whatever its size. The zero offset keeps the pivot on that point.
        rect->anchorMin = rect->anchorMax = {viewport.x, viewport.y};
        rect->anchoredPosition = {};
    }
    const float size = camera->OrthographicSize();
    // A reference size of 10 and a camera size of 20 give a scale of 0.5, so the marker shrinks as
    // the view widens. A size of 0 would divide by zero and leaves the scale alone.
    if (size > 0) {
        const float scale = referenceOrthographicSize / size;
        GetSceneObject().localScale = {scale, scale, scale};
    }
}

void CanvasEffect::OnEnable() {
    lateUpdate = FrameRegistration(FramePhase::LateUpdate, [this] { LateUpdate(); });
}

void CanvasEffect::OnDisable() {
    // The callback captures this, so the registration must not outlast the enabled object.
    lateUpdate.Reset();
    source.reset();
}

std::unique_ptr<Platform::Engine::Behaviour> CanvasEffect::Clone() const {
    // The handler list is not copied: its references point into the original, and the copy finds
    // its own.
    auto copy = std::make_unique<CanvasEffect>();
    copy->rectTransform = rectTransform.CloneFor(*this);
    copy->referenceOrthographicSize = referenceOrthographicSize;
    copy->offset = offset;
    return copy;
}

// --- WorldEffect -----------------------------------------------------------------------------

WorldEffect& WorldEffect::SetTarget(SceneObject* value) {
    target = Ref<SceneObject>(value);
    // Kept as a fallback: when the target is destroyed, a world effect stays at the last known
    // position instead of ending like a marker.
    if (value) position = value->Position();
    return *this;
}

WorldEffect& WorldEffect::SetPosition(Platform::Vector3 value) {
    position = value;
    target.Reset();
    return *this;
}

const std::vector<Ref<VisualEffectHandler>>& WorldEffect::Handlers() {
    if (!handlersFound) {
        handlersFound = true;
        FindHandlers(GetSceneObject(), handlers);
    }
    return handlers;
}

Platform::Vector3 WorldEffect::TargetPosition() const {
    return target ? target->Position() : position;
}

void WorldEffect::Play(std::shared_ptr<IEffectSource> effectSource, const std::any& context) {
    if (isActive || IsDestroyed()) return;
    const Project::PositionMode mode =
        effectSource ? effectSource->PositionMode() : PositionMode::LeaveItBe;
    // Refused before isActive is set, so the effect can still be played after the exception.
    if (mode == PositionMode::Custom) ThrowCustomMode();
    isActive = true;
    ++playCount;
    const Ref<WorldEffect> self(this);
    PlayAll(Handlers(), context);
    if (!self || !isActive) return;
    source = std::move(effectSource);
    elapsedTime = 0;
    SceneObject& object = GetSceneObject();
    switch (mode) {
        case PositionMode::ParentToTarget:
            // The object already hangs under the target, so the offset is added in the target's
            // space.
            object.localPosition = object.localPosition + offset;
            break;
        case PositionMode::SnapToTarget:
            Platform::Rotation::SetWorldPosition(object, TargetPosition() + offset);
            // Snapping drops any rotation the object came with, while LeaveItBe keeps the one
            // given by the source.
            Platform::Rotation::SetWorldRotation(object, {});
            break;
        case PositionMode::LeaveItBe:
            Platform::Rotation::SetWorldPosition(object, TargetPosition() + offset);
            break;
        case PositionMode::Custom:
            ThrowCustomMode();
    }
    object.SetActive(true);
}

void WorldEffect::Replay(const std::any& context) {
    PlayAll(Handlers(), context);
}

void WorldEffect::Dispose() {
    // Unlike a marker, a world effect does not call OnDispose on its handlers.
    if (!isActive) return;
    isActive = false;
    // The local copy keeps the description alive through its own Release, since OnDisable clears
    // the member meanwhile.
    std::shared_ptr<IEffectSource> from = std::move(source);
    source.reset();
    if (from) from->Release(&GetSceneObject());
}

void WorldEffect::LateUpdate() {
    if (!isActive) return;
    elapsedTime += Platform::Engine::Time::DeltaTime();
    if (source && source->ReleaseStrategy() == ReleaseStrategy::Auto &&
        elapsedTime > source->ReleaseAfter()) {
        Dispose();
        return;
    }
    if (source && source->PositionMode() == PositionMode::SnapToTarget) {
        // Saved each frame while the target lives, so its last place is known once it is gone.
        if (target) position = target->Position();
        Platform::Rotation::SetWorldPosition(GetSceneObject(), position + offset);
    }
}

void WorldEffect::OnEnable() {
    lateUpdate = FrameRegistration(FramePhase::LateUpdate, [this] { LateUpdate(); });
}

void WorldEffect::OnDisable() {
    lateUpdate.Reset();
    source.reset();
    // The target goes too, so a reused object does not start out tied to an old one.
    target.Reset();
}

std::unique_ptr<Platform::Engine::Behaviour> WorldEffect::Clone() const {
    auto copy = std::make_unique<WorldEffect>();
    copy->offset = offset;
    return copy;
}

// --- OverlayEffect ---------------------------------------------------------------------------

void OverlayEffect::Play(std::shared_ptr<IEffectSource> effectSource, const std::any& context) {
    if (isActive || IsDestroyed()) return;
    isActive = true;
    if (!handlersFound) {
        handlersFound = true;
        FindHandlers(GetSceneObject(), handlers);
    }
    const Ref<OverlayEffect> self(this);
    PlayAll(handlers, context);
    if (!self || !isActive) return;
    source = std::move(effectSource);
    elapsedTime = 0;
    GetSceneObject().SetActive(true);
}

void OverlayEffect::Dispose() {
    if (!isActive) return;
    isActive = false;
    std::shared_ptr<IEffectSource> from = std::move(source);
    source.reset();
    if (from) from->Release(&GetSceneObject());
}

void OverlayEffect::LateUpdate() {
    // Time is counted for automatic release alone; a manual overlay runs until its owner ends it
    // or it is switched off.
    if (!isActive || !source || source->ReleaseStrategy() != ReleaseStrategy::Auto) return;
    elapsedTime += Platform::Engine::Time::DeltaTime();
    if (elapsedTime > source->ReleaseAfter()) Dispose();
}

void OverlayEffect::OnEnable() {
    lateUpdate = FrameRegistration(FramePhase::LateUpdate, [this] { LateUpdate(); });
}

void OverlayEffect::OnDisable() {
    lateUpdate.Reset();
    // Switching the overlay off from outside ends it and gives it back. When Dispose itself caused
    // the switch-off, isActive is already false and this call does nothing.
    Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> OverlayEffect::Clone() const {
    return std::make_unique<OverlayEffect>();
}

// --- WorldSpaceEffects -----------------------------------------------------------------------

SceneObject& WorldSpaceEffects::RootObject() {
    // The canvas's own object serves as parent when no root is set or the link finds nothing.
    if (root.IsSet())
        if (auto* rect = root.Get(*this)) return rect->GetSceneObject();
    return GetSceneObject();
}

void WorldSpaceEffects::Play(CanvasEffect& effect, std::shared_ptr<IEffectSource> effectSource,
                             const std::any& context) {
    SceneObject& object = effect.GetSceneObject();
    // LateUpdate rescales markers, so a reused one may carry its last scale. The reset comes
    // before Play, which switches the object on.
    object.localPosition = {};
    object.localScale = {1, 1, 1};
    effect.Play(std::move(effectSource), context);
}

std::unique_ptr<Platform::Engine::Behaviour> WorldSpaceEffects::Clone() const {
    auto copy = std::make_unique<WorldSpaceEffects>();
    copy->root = root.CloneFor(*this);
    return copy;
}

}  // namespace Project
