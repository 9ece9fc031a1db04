#pragma once

#include <memory>
#include <vector>

#include "platform/input/StandaloneInputModule.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// The pointer input module of restricted input: the standard module, except that down, up,
// click, drop, scroll and the navigation events reach only objects inside an allowed subtree
// (enter, exit and drag movement are not filtered: see StandaloneInputModule::Accepts), and that
// it processes whether or not the application has focus. Switching it off empties the allow-list
// (without telling anyone); a module switched off already is not emptied again.
class RestrictedInputModule : public Platform::Input::StandaloneInputModule {
public:
    using SceneObject = Platform::Engine::SceneObject;

    // Appends the object (unless listed) and calls OnAllowed() on every IRestricted component of
    // it and its descendants.
    void AddAllowed(SceneObject* sceneObject);
    // Removes a listed object and calls OnRestricted() on the IRestricted components below it; a
    // null or unlisted object is ignored.
    void RemoveAllowed(SceneObject* sceneObject);
    // True when a live allow-list entry is the object or one of its ancestors; false for null.
    bool IsAllowed(const SceneObject* sceneObject) const;
    const std::vector<Platform::Engine::Ref<SceneObject>>& AllowedSceneObjects() const {
        return allowedSceneObjects;
    }
    // The object under the mouse at the last mouse pass.
    SceneObject* GetCurrentFocusedSceneObject() const { return GetCurrentFocusedGameObject(); }

protected:
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
    bool Accepts(const SceneObject* sceneObject) const override { return IsAllowed(sceneObject); }
    bool NeedsApplicationFocus() const override { return false; }

private:
    std::vector<Platform::Engine::Ref<SceneObject>> allowedSceneObjects;
};

}  // namespace Project
