#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Task.h"

namespace Core {

// Where a scene object comes from. The asset layer implements it; the entity framework only
// holds it for the main controller, which fetches an entity's object with GetSceneObjectAsync
// and gives it back with Release.
class ISceneObjectSource {
public:
    virtual ~ISceneObjectSource() = default;
    // The object placed at the world pose under the parent (none when the source gives none);
    // errors are carried by the task.
    virtual Platform::Tasks::Task<Platform::Engine::Ref<Platform::Engine::SceneObject>>
    GetSceneObjectAsync(Platform::Vector3 position, Platform::Quaternion rotation,
                        Platform::Engine::SceneObject* parent) = 0;
    // Takes back an object this source gave; null is ignored.
    virtual void Release(Platform::Engine::SceneObject* object) = 0;
};

// Read-only: where the scene object of an entity kind comes from; never saved. The source is
// authored data, shared by copies of the template.
class SceneObjectSourceComponent final : public PlainComponent, public IJsonSerializable {
public:
    // Reads an authored source ({"sceneObjectSource": ...}); the asset layer installs it.
    using SourceReader = std::function<std::shared_ptr<ISceneObjectSource>(const nlohmann::json&)>;
    static SourceReader SetSourceReader(SourceReader reader);

    SceneObjectSourceComponent() = default;
    explicit SceneObjectSourceComponent(BlankTag) {}
    explicit SceneObjectSourceComponent(std::shared_ptr<ISceneObjectSource> source)
        : sceneObjectSource(std::move(source)) {}

    TypeAlias GetTypeAlias() const override;

    // Only the authored form is read; without a reader an authored source is an error
    // (std::logic_error). Writing gives an empty object: sources are authored, never exported.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::shared_ptr<ISceneObjectSource> sceneObjectSource;

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<SceneObjectSourceComponent>(*this);
    }
};

}  // namespace Core
