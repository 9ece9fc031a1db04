#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// Where a scene object comes from. The asset layer implements it; the entity framework only
// holds it for the main controller.
class ISceneObjectSource {
public:
    virtual ~ISceneObjectSource() = default;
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

    TypeAlias GetTypeAlias() const override { return TypeAlias::SceneObjectSourceComponent; }

    // Only the authored form is read; without a reader an authored source is an error
    // (std::logic_error). Writing gives an empty object: sources are authored, never exported.
    nlohmann::json ToJson() const override { return nlohmann::json::object(); }
    void FromJson(const nlohmann::json& json) override;

    std::shared_ptr<ISceneObjectSource> sceneObjectSource;

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<SceneObjectSourceComponent>(*this);
    }
};

}  // namespace Core
