/*
 * Takes objects from a description's source and starts the effects on them. Markers and world
 * effects first pass the chance and visibility tests, then get their target or point; overlays
 * skip both. An object without the expected behaviour goes back to the source. The description
 * passes itself to Play as a shared pointer, which the effect later uses to release its object, so
 * descriptions must be owned by a std::shared_ptr.
 */
#include "presentation/world/effects/EffectInfos.h"

#include <stdexcept>

#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/effects/IWorldProjection.h"

namespace Project {

using Platform::Engine::SceneObject;

bool TargetedEffectInfo::Passes(Platform::Vector3 at) const {
    // With a chance of 0.25, a draw of 0.3 shows nothing and a draw of exactly 0.25 passes. A
    // chance of 1 or more takes no draw.
    if (chance < 1 && Platform::Engine::Random::Value() > chance) return false;
    if (showOnlyIfVisible) {
        IWorldProjection* camera = WorldProjection::Current();
        if (!camera || !camera->PositionIsVisible(at)) return false;
    }
    return true;
}

// --- markers ---------------------------------------------------------------------------------

CanvasEffect* CanvasEffectInfo::Show(SceneObject* target, const std::any& context) {
    if (!target || target->IsDestroyed()) return nullptr;
    return ShowAt(target, target->Position(), context);
}

CanvasEffect* CanvasEffectInfo::Show(Platform::Vector3 position, const std::any& context) {
    return ShowAt(nullptr, position, context);
}

CanvasEffect* CanvasEffectInfo::ShowAt(SceneObject* target, Platform::Vector3 position,
                                       const std::any& context) {
    if (!Passes(position)) return nullptr;
    // Locking the weak pointer gives null for a description no shared_ptr owns, where
    // shared_from_this would throw.
    auto self = weak_from_this().lock();
    EffectsManager* manager = EffectsManager::Instance();
    WorldSpaceEffects* canvas = manager ? manager->worldSpaceEffects.Get() : nullptr;
    // The scene is searched only when the manager is missing or has no canvas set.
    if (!canvas) canvas = Platform::Engine::SceneManager::FindObjectOfType<WorldSpaceEffects>();
    // A description left empty in the editor shows nothing.
    if (!source) return nullptr;
    if (!self || !canvas) {
        Platform::Log::Error("Маркер не показан: нет холста эффектов");
        return nullptr;
    }
    SceneObject* object = source->GetSceneObjectSync(&canvas->RootObject());
    if (!object) return nullptr;
    auto* effect = object->GetBehaviour<CanvasEffect>();
    if (!effect) {
        Platform::Log::Error("На маркере " + object->Name() + " нет CanvasEffect");
        source->Release(object);
        return nullptr;
    }
    // Someone else's marker that the source handed out again: playing it would do nothing.
    if (effect->isActive) return nullptr;
    // Either call clears the other kind of placement, so a reused marker cannot keep following its
    // previous target.
    if (target)
        effect->SetTarget(target);
    else
        effect->SetPosition(position);
    // Played through the canvas, which resets the object's local position and scale first.
    canvas->Play(*effect, std::move(self), context);
    return effect;
}

// --- world effects ---------------------------------------------------------------------------

WorldEffect* WorldEffectInfo::ShowAt(SceneObject* target, Platform::Vector3 position,
                                     bool hasTarget, const std::any& context) {
    // The flag is separate from the pointer so that a null target is refused, not shown at the
    // zero point passed along with it.
    if (hasTarget) {
        if (!target || target->IsDestroyed()) return nullptr;
        position = target->Position();
    }
    if (!Passes(position)) return nullptr;
    // Thrown before the source is asked, so no object is left taken out.
    if (hasTarget && positionMode == PositionMode::Custom) throw std::out_of_range("positionMode");
    auto self = weak_from_this().lock();
    EffectsManager* manager = EffectsManager::Instance();
    if (!source) return nullptr;
    if (!self || !manager) {
        Platform::Log::Error("Эффект не показан: нет менеджера эффектов");
        return nullptr;
    }
    SceneObject* holder = &manager->GetSceneObject();
    SceneObject* object = nullptr;
    if (!hasTarget) {
        object = source->GetSceneObjectSync(position, {}, holder);
    } else {
        switch (positionMode) {
            case PositionMode::ParentToTarget:
                // As a child of the target the object moves with it; WorldEffect has no per-frame
                // following for this mode.
                object = source->GetSceneObjectSync(target);
                break;
            case PositionMode::SnapToTarget:
                // No pose is given here: WorldEffect::Play sets it and LateUpdate keeps the object
                // at the target.
                object = source->GetSceneObjectSync(holder);
                break;
            case PositionMode::LeaveItBe:
                // The target's rotation is taken once. Play later sets the position again for this
                // mode but leaves the rotation as it is.
                object = source->GetSceneObjectSync(
                    position, Platform::Rotation::WorldRotation(*target), holder);
                break;
            case PositionMode::Custom:
                throw std::out_of_range("positionMode");
        }
    }
    if (!object) return nullptr;
    auto* effect = object->GetBehaviour<WorldEffect>();
    if (!effect) {
        Platform::Log::Error("На эффекте " + object->Name() + " нет WorldEffect");
        source->Release(object);
        return nullptr;
    }
    // The object is not released here, since that would take it away from whoever is playing it.
    if (effect->isActive) return nullptr;
    if (hasTarget)
        effect->SetTarget(target);
    else
        effect->SetPosition(position);
    effect->Play(std::move(self), context);
    return effect;
}

// --- overlays --------------------------------------------------------------------------------

OverlayEffect* OverlayEffectInfo::Show(const std::any& context) {
    auto self = weak_from_this().lock();
    if (!self || !source) return nullptr;
    SceneObject* object = source->GetSceneObjectSync(root.Get());
    if (!object) return nullptr;
    auto* effect = object->GetBehaviour<OverlayEffect>();
    if (!effect) {
        Platform::Log::Error("На эффекте " + object->Name() + " нет OverlayEffect");
        source->Release(object);
        return nullptr;
    }
    if (effect->isActive) return nullptr;
    // Without a UI manager or a safe object the effect stays under root. The move comes before
    // Play, which switches the object on.
    if (reparentAfterInstantiation)
        if (auto* ui = Core::UI::UiManager::Instance())
            if (SceneObject* safe = ui->expandedSafe.Get(*ui)) object->SetParent(safe);
    effect->Play(std::move(self), context);
    return effect;
}

}  // namespace Project
