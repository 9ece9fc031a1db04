#pragma once

#include <cstdint>
#include <memory>

#include "framework/serialization/IBinarySerializable.h"
#include "platform/tasks/Task.h"

namespace Core {

class Entity;

// Behaviour attached to an entity. Plain controllers are owned by their dimension's bindings
// (shared with a pending initialisation, which keeps its controller alive); entity behaviours
// are owned by their scene object.
class IEntityController : public ITypeAlias,
                          public std::enable_shared_from_this<IEntityController> {
public:
    // Controllers are bound to one entity: never copied.
    IEntityController() = default;
    IEntityController(const IEntityController&) = delete;
    IEntityController& operator=(const IEntityController&) = delete;

    virtual Core::Entity* Entity() const = 0;
    virtual void SetEntity(Core::Entity* entity) = 0;
    virtual Platform::Tasks::Task<bool> Initialize() = 0;
    virtual void OnAfterCreated() = 0;
    virtual void OnAfterLoaded() = 0;
    // Higher is disabled earlier.
    virtual std::int32_t DisablePriority() const = 0;
    virtual void Disable() = 0;
};

// Marks the one main controller of an entity.
class IMainController : public virtual IEntityController {};

// Marks a controller that stands for a scene object.
class ISceneObjectController {
public:
    virtual ~ISceneObjectController() = default;
};

// An object that needs an entity asks up its scene hierarchy; the nearest handler answers by
// calling SetEntity with its own entity.
class IEntityRequester {
public:
    virtual ~IEntityRequester() = default;
    virtual void SetEntity(Core::Entity* entity) = 0;
};
class IEntityRequestHandler {
public:
    virtual ~IEntityRequestHandler() = default;
    virtual void HandleRequest(IEntityRequester& requester) = 0;
};

}  // namespace Core
