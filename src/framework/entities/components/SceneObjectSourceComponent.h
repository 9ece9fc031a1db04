#pragma once

#include <memory>

#include "framework/entities/Component.h"

namespace Core {

// Where a scene object comes from. The asset layer implements it; the entity framework only
// holds it for the main controller.
class ISceneObjectSource {
public:
    virtual ~ISceneObjectSource() = default;
};

// Read-only: where the scene object of an entity kind comes from; never saved. The source is
// authored data, shared by copies of the template.
class SceneObjectSourceComponent final : public PlainComponent {
public:
    SceneObjectSourceComponent() = default;
    explicit SceneObjectSourceComponent(std::shared_ptr<ISceneObjectSource> source)
        : sceneObjectSource(std::move(source)) {}

    TypeAlias GetTypeAlias() const override { return TypeAlias::SceneObjectSourceComponent; }

    std::shared_ptr<ISceneObjectSource> sceneObjectSource;

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<SceneObjectSourceComponent>(*this);
    }
};

}  // namespace Core
