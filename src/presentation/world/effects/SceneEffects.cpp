/*
 * Runs three scene behaviours: an object looped through waypoints, an overlay shown on a tap, and
 * an object turned with the world camera. The first holds a spawned asset and its tween sequence
 * between Play and Stop. The second subscribes in Start and filters taps by a block flag and by
 * real time. The third reads WorldProjection::Current on every late update, so the camera may be
 * replaced or removed between frames.
 */
#include "presentation/world/effects/SceneEffects.h"

#include "framework/assets/AssetSystem.h"
#include "platform/engine/Time.h"
#include "platform/math/Rotation.h"
#include "platform/ui/Graphics.h"
#include "presentation/world/effects/IWorldProjection.h"
#include "presentation/world/input/InputContracts.h"

namespace Project {

using Platform::Engine::Ref;
using Platform::Engine::SceneObject;
namespace Tw = Platform::Tweening;

// --- MoveByWaypointsEffect -------------------------------------------------------------------

void MoveByWaypointsEffect::Play(const std::any&) {
    if (isPlaying) return;
    isPlaying = true;
    std::vector<Platform::Vector3> points;
    std::vector<Platform::Quaternion> turns;
    // Poses are sampled once here, so waypoints moved later do not alter a running loop. Links
    // that resolve to nothing are skipped.
    for (const auto& link : waypoints)
        if (SceneObject* point = link.Get(*this)) {
            points.push_back(point->Position());
            turns.push_back(Platform::Rotation::WorldRotation(*point));
        }
    if (points.size() < 2) return;
    SceneObject* spawned =
        Core::AssetSystem::GetAsset(effect, points[0], turns[0], &GetSceneObject());
    if (!spawned) return;
    spawned->SetActive(true);
    visualEffect = Ref<SceneObject>(spawned);
    tweener = Tw::Tweens::CreateSequence();
    const float pace = speed > 0 ? speed : 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Platform::Vector3 from = points[i];
        // The modulo closes the loop: with three points the legs run 0 to 1, 1 to 2 and 2 to 0, so
        // the restart begins where the last leg ended.
        const Platform::Vector3 to = points[(i + 1) % points.size()];
        // A speed of 0 would take for ever: the object then stays at each waypoint in turn.
        const float seconds = pace > 0 ? Platform::Vector3::Distance(from, to) / pace : 0.0f;
        // The getter returns the leg's fixed start, not the object's present position. Linear
        // easing over distance / pace keeps the speed even: 6 units at speed 2 take 3 seconds.
        tweener.Append(Tw::Tweens::To<Platform::Vector3>([from] { return from; },
                                                         [spawned](const Platform::Vector3& at) {
                                                             Platform::Rotation::SetWorldPosition(
                                                                 *spawned, at);
                                                         },
                                                         to, seconds)
                           .SetEase(Platform::Tweening::Ease::Linear)
                           .SetLink(*spawned));
    }
    tweener.SetLoops(-1, Tw::LoopType::Restart).SetLink(*spawned);
}

void MoveByWaypointsEffect::Stop() {
    // OnDestroy calls this too; after a completed Stop a second call does nothing.
    if (!isPlaying || !visualEffect) return;
    isPlaying = false;
    if (tweener.IsPlaying()) tweener.Kill();
    tweener = {};
    SceneObject* spawned = visualEffect.Get();
    visualEffect.Reset();
    // Release gets the current value of effect, so the id must stay the one Play took the object
    // with.
    Core::AssetSystem::Release(spawned, effect);
}

std::unique_ptr<Platform::Engine::Behaviour> MoveByWaypointsEffect::Clone() const {
    auto copy = std::make_unique<MoveByWaypointsEffect>();
    for (const auto& link : waypoints)
        copy->waypoints.push_back(link.CloneFor(*this));
    copy->speed = speed;
    copy->effect = effect;
    return copy;
}

// --- EffectClickHandler ----------------------------------------------------------------------

void EffectClickHandler::Start() {
    if (effectInfo && effectRoot.IsSet())
        effectInfo->root = Ref<SceneObject>(effectRoot.Get(*this));
    SceneObject* clickable = clickableSource.Get(*this);
    if (!clickable) return;
    // The callbacks hold a checked Ref instead of this, because the entry pushed to a button's
    // onClick is not removed in OnDestroy and can run after the handler is gone.
    const Ref<EffectClickHandler> self(this);
    if (auto* stream = clickable->GetBehaviour<IClickable>()) {
        stream->OnClick()
            .Subscribe([self](Platform::Rx::Unit) {
                if (self) self->OnClicked();
            })
            .AddTo(subscriptions);
        // An IClickable takes precedence; without this return, an object that also has a button
        // would be wired twice.
        return;
    }
    if (auto* button = clickable->GetBehaviour<Platform::Ui::Button>())
        button->onClick.push_back([self] {
            if (self) self->OnClicked();
        });
}

void EffectClickHandler::OnClicked() {
    if (IsBlocked) return;
    const double now = Platform::Engine::Time::RealtimeSinceStartup();
    // With the last accepted tap at 10.0 and an interval of 0.4, a tap at 10.3 is dropped and one
    // at 10.5 is accepted. Dropped taps leave lastClick alone, so steady fast tapping still gets
    // through.
    if (now - lastClick <= minRepeatInterval) return;
    lastClick = now;
    if (effectInfo) effectInfo->Show();
}

// lastClick is not copied, so a clone accepts its first tap at once.
std::unique_ptr<Platform::Engine::Behaviour> EffectClickHandler::Clone() const {
    auto copy = std::make_unique<EffectClickHandler>();
    copy->clickableSource = clickableSource.CloneFor(*this);
    // Each copy shows its overlay under its own root.
    if (effectInfo) copy->effectInfo = std::make_shared<OverlayEffectInfo>(*effectInfo);
    copy->effectRoot = effectRoot.CloneFor(*this);
    copy->minRepeatInterval = minRepeatInterval;
    copy->IsBlocked = IsBlocked;
    return copy;
}

// --- LookAtCamera ----------------------------------------------------------------------------

void LookAtCamera::OnEnable() {
    lateUpdate = Platform::Engine::FrameRegistration(Platform::Engine::FramePhase::LateUpdate,
                                                     [this] { LateUpdate(); });
}

void LookAtCamera::LateUpdate() {
    IWorldProjection* camera = WorldProjection::Current();
    if (!camera) return;
    SceneObject& object = GetSceneObject();
    // An orthographic camera looks in one direction across the whole view, so copying its rotation
    // keeps the object parallel to the screen wherever it stands.
    if (camera->IsOrthographic()) {
        Platform::Rotation::SetWorldRotation(object, camera->CameraRotation());
        return;
    }
    // Looking at 2 × own position − camera position: facing away from the camera.
    const Platform::Vector3 own = object.Position();
    Platform::Rotation::SetWorldRotation(
        object, Platform::Rotation::LookRotation(own - camera->CameraPosition()));
}

}  // namespace Project
