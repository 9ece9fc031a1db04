#pragma once

#include <cstdint>

#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "platform/math/Vector.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Task.h"

namespace Core {

// A scene-object source that holds its object directly: a template copied on each fetch
// (Project) or an object of the scene itself (ExistingObject). Every object it hands out is
// given back with Release. The loader-backed kinds belong to the asset layer's sources.
class DirectSceneObjectSource : public ISceneObjectSource {
public:
    using SceneObject = Platform::Engine::SceneObject;
    using ObjectRef = Platform::Engine::Ref<SceneObject>;
    using Vector3 = Platform::Vector3;
    using Quaternion = Platform::Quaternion;

    // The values of the authored source kinds these share.
    enum class Kind : std::int32_t { NoSceneObject = 0, Project = 2, ExistingObject = 5 };

    DirectSceneObjectSource() = default;
    DirectSceneObjectSource(Kind kind, SceneObject* object) : kind(kind), sceneObject(object) {}

    // Placed at the world pose under the parent; errors are carried by the task.
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(Vector3 position, Quaternion rotation,
                                                         SceneObject* parent) override;
    // Placed under the parent keeping the template's local placement.
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(SceneObject* parent);
    SceneObject* GetSceneObjectSync(Vector3 position, Quaternion rotation, SceneObject* parent);
    SceneObject* GetSceneObjectSync(SceneObject* parent);
    // Takes back an object this source gave: a copy is destroyed, the existing object switched
    // off. Null is ignored; another kind value is std::out_of_range("sourceType").
    void Release(SceneObject* object) override;

    Kind kind = Kind::NoSceneObject;
    ObjectRef sceneObject;

private:
    SceneObject* Fetch(SceneObject* parent);
};

}  // namespace Core
