#pragma once

#include <cstdint>
#include <string>

#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "platform/math/Vector.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Task.h"

namespace Core {

enum class SourceType : std::int32_t {
    NoSceneObject = 0,
    Project = 2,
    ExistingObject = 5,
    Addressable = 10,
    AssetDatabase = 20,
};

// Where a scene object comes from, as authored: a template copied on each fetch (Project) or
// an object of the scene itself (ExistingObject). Every object it hands out is given back
// with Release. The loader-backed kinds are answered by the asset layer, which derives from
// this class; here they give no object and log why.
class SceneObjectSource : public ISceneObjectSource {
public:
    using SceneObject = Platform::Engine::SceneObject;
    using ObjectRef = Platform::Engine::Ref<SceneObject>;
    using Vector3 = Platform::Vector3;
    using Quaternion = Platform::Quaternion;

    SceneObjectSource() = default;
    SceneObjectSource(SourceType type, SceneObject* object)
        : sourceType(type), sceneObject(object) {}

    // Placed at the world pose under the parent; errors are carried by the task.
    virtual Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(Vector3 position,
                                                                 Quaternion rotation,
                                                                 SceneObject* parent);
    // Placed under the parent keeping the template's local placement.
    virtual Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(SceneObject* parent);
    virtual SceneObject* GetSceneObjectSync(Vector3 position, Quaternion rotation,
                                            SceneObject* parent);
    virtual SceneObject* GetSceneObjectSync(SceneObject* parent);
    virtual void Preload() {}
    // Takes back an object this source gave; null is ignored. A kind outside the enumeration
    // is std::out_of_range("sourceType").
    virtual void Release(SceneObject* object);

    SourceType sourceType = SourceType::NoSceneObject;
    ObjectRef sceneObject;
    std::int32_t asset = 0;
    std::string assetRef;

private:
    SceneObject* Fetch(SceneObject* parent);
};

}  // namespace Core
