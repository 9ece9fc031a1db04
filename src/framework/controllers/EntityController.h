#pragma once

#include <cstdint>

#include "framework/controllers/IEntityController.h"
#include "framework/entities/DimensionName.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/reactive/ReactiveMessages.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// Base of plain controllers: bound to one entity, nothing to initialise or disable.
class EntityController : public virtual IEntityController {
public:
    Core::Entity* Entity() const override { return e; }
    std::int32_t DisablePriority() const override { return 50; }
    // The scene object linked to the entity in its dimension.
    virtual Platform::Engine::SceneObject* SceneObject();
    void SetEntity(Core::Entity* entity) override { e = entity; }
    Platform::Tasks::Task<bool> Initialize() override;
    void OnAfterCreated() override {}
    void OnAfterLoaded() override {}
    void Disable() override {}

    // Announces on the broker of the entity's dimension that `inited` finished initialising.
    template <typename T>
    void PublishInitialized(T* inited) const {
        DimensionsUtility::GetDimensionBroker(*e).Publish(Initialized<T>{inited});
    }
    // The initialised controllers of type T announced on the broker, by default the game's.
    template <typename T>
    static Platform::Rx::Observable<T*> OnInitialized(
        Platform::Rx::MessageBroker* broker = nullptr) {
        Platform::Rx::MessageBroker& source =
            broker ? *broker : DimensionsUtility::GetDimensionBroker(DimensionName::General);
        return source.Receive<Initialized<T>>().Select(
            [](const Initialized<T>& message) { return message.inited; });
    }

protected:
    Core::Entity* e = nullptr;
    Platform::Engine::Ref<Platform::Engine::SceneObject> g;  // not used by the framework
};

}  // namespace Core
