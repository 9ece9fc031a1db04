/*
 * Filters pointer events by a list of allowed subtrees. IsAllowed checks an object and its
 * ancestors against the list, while AddAllowed and RemoveAllowed change the list first and then
 * notify the IRestricted components gathered by RestrictedBelow, so a callback that asks IsAllowed
 * sees the updated list.
 */
#include "presentation/world/input/RestrictedInputModule.h"

#include <algorithm>
#include <functional>

#include "presentation/world/input/InputContracts.h"

namespace Project {

using Platform::Engine::Ref;

namespace {

// Every IRestricted component of the object and its descendants, collected before any is told.
std::vector<Ref<Platform::Engine::Behaviour>> RestrictedBelow(Platform::Engine::SceneObject& root) {
    std::vector<Ref<Platform::Engine::Behaviour>> found;
    std::function<void(Platform::Engine::SceneObject&)> walk =
        [&](Platform::Engine::SceneObject& o) {
            if (o.IsDestroyed()) return;
            for (const auto& b : o.Behaviours())
                if (!b->IsDestroyed() && dynamic_cast<IRestricted*>(b.get()))
                    found.emplace_back(b.get());
            for (const auto& child : o.Children())
                walk(*child);
        };
    walk(root);
    return found;
}

}  // namespace

std::unique_ptr<Platform::Engine::Behaviour> RestrictedInputModule::Clone() const {
    auto copy = std::make_unique<RestrictedInputModule>();
    CopySettingsTo(*copy);
    return copy;
}

void RestrictedInputModule::AddAllowed(SceneObject* sceneObject) {
    if (!sceneObject || sceneObject->IsDestroyed()) return;
    if (std::find(allowedSceneObjects.begin(), allowedSceneObjects.end(),
                  Ref<SceneObject>(sceneObject)) != allowedSceneObjects.end())
        return;
    allowedSceneObjects.emplace_back(sceneObject);
    // An earlier callback may destroy a component further along the collected list, which empties
    // its Ref; hence the test before each call.
    for (auto& b : RestrictedBelow(*sceneObject))
        if (b) dynamic_cast<IRestricted*>(b.Get())->OnAllowed();
}

void RestrictedInputModule::RemoveAllowed(SceneObject* sceneObject) {
    if (!sceneObject) return;
    auto it = std::find(allowedSceneObjects.begin(), allowedSceneObjects.end(),
                        Ref<SceneObject>(sceneObject));
    if (it == allowedSceneObjects.end()) return;
    allowedSceneObjects.erase(it);
    for (auto& b : RestrictedBelow(*sceneObject))
        if (b) dynamic_cast<IRestricted*>(b.Get())->OnRestricted();
}

bool RestrictedInputModule::IsAllowed(const SceneObject* sceneObject) const {
    if (!sceneObject || sceneObject->IsDestroyed()) return false;
    for (const auto& entry : allowedSceneObjects) {
        const SceneObject* allowed = entry.Get();
        // Entries of destroyed objects stay in the list and are passed over here.
        if (!allowed) continue;
        // With only a panel listed, a button inside it is accepted by climbing from the button to
        // the panel; the panel's own parent is refused.
        for (const SceneObject* o = sceneObject; o; o = o->Parent())
            if (o == allowed) return true;
    }
    return false;
}

void RestrictedInputModule::OnDisable() {
    allowedSceneObjects.clear();
}

}  // namespace Project
