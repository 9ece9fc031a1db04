#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// Copies templates: the copy is inactive and carries exactly the template's name, which
// returning it to its pool by name relies on.
class AssetInstantiator {
public:
    // Under the parent keeping the template's local placement (null: a scene root).
    Platform::Engine::SceneObject& Instantiate(Platform::Engine::SceneObject& sceneObject,
                                               Platform::Engine::SceneObject* parent);
    // At the world position and rotation under the parent.
    Platform::Engine::SceneObject& Instantiate(Platform::Engine::SceneObject& sceneObject,
                                               Platform::Vector3 position,
                                               Platform::Quaternion rotation,
                                               Platform::Engine::SceneObject* parent);
};

// Places an object at a world position and rotation (our transforms only translate).
void SetWorldPose(Platform::Engine::SceneObject& object, Platform::Vector3 position,
                  Platform::Quaternion rotation);

}  // namespace Core
