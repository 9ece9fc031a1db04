/*
 * Makes inactive copies of a template; the posed overload takes the plain copy first and then
 * places it with SetWorldPose.
 */
#include "framework/assets/AssetInstantiator.h"

#include "platform/scene/Scene.h"

namespace Core {

using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

SceneObject& AssetInstantiator::Instantiate(SceneObject& sceneObject, SceneObject* parent) {
    // Copying while the template is off makes the copy start inactive. The template is switched on
    // afterwards, even if it was off before.
    sceneObject.SetActive(false);
    SceneObject& copy = SceneManager::Instantiate(sceneObject, parent);
    sceneObject.SetActive(true);
    copy.SetName(sceneObject.Name());
    return copy;
}

SceneObject& AssetInstantiator::Instantiate(SceneObject& sceneObject, Platform::Vector3 position,
                                            Platform::Quaternion rotation, SceneObject* parent) {
    SceneObject& copy = Instantiate(sceneObject, parent);
    SetWorldPose(copy, position, rotation);
    return copy;
}

void SetWorldPose(SceneObject& object, Platform::Vector3 position, Platform::Quaternion rotation) {
    const Platform::Vector3 parentPosition =
        object.Parent() ? object.Parent()->Position() : Platform::Vector3{};
    // With the parent at x = 10, a wanted x of 12 is stored as 2; a root subtracts zero.
    object.localPosition = position - parentPosition;
    object.localRotation = rotation;
}

}  // namespace Core
