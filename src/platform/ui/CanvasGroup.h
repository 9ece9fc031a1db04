#pragma once

#include <memory>

#include "platform/scene/SceneObject.h"

namespace Platform::Ui {

// Fades, locks and lets pointer hits through a whole subtree at once. Only enabled groups count;
// a group that ignores its parents ends the chain.
class CanvasGroup : public Engine::Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the group alphas over the object and its ancestors.
    static float GroupAlpha(const Engine::SceneObject& object);
    // False when a group on the chain is not interactable.
    static bool AllowsInteraction(const Engine::SceneObject& object);
    // False when a group on the chain lets pointer hits pass.
    static bool BlocksRaycasts(const Engine::SceneObject& object);

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

}  // namespace Platform::Ui
