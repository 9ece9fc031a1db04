#pragma once

#include <cstdint>

#include "framework/controllers/IEntityController.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// A behaviour on an entity's scene object that acts as one of the entity's controllers. The
// main controller binds every one it finds on the object when it initialises.
class EntityBehaviour : public Platform::Engine::Behaviour, public virtual IEntityController {
public:
    Core::Entity* Entity() const override { return entity; }
    // The scene object that carries the behaviour.
    virtual Platform::Engine::SceneObject* SceneObject() { return &GetSceneObject(); }
    void SetEntity(Core::Entity* value) override { entity = value; }
    Platform::Tasks::Task<bool> Initialize() override;
    void OnAfterCreated() override {}
    void OnAfterLoaded() override {}
    std::int32_t DisablePriority() const override { return 98; }
    void Disable() override { entity = nullptr; }

private:
    Core::Entity* entity = nullptr;
};

}  // namespace Core
