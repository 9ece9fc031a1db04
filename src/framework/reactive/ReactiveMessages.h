#pragma once

#include "framework/entities/Component.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

class Entity;

// The alias every PreDestroy message travels under.
TypeAlias PreDestroyAlias();

// The component of the entity changed. Travels under the component's own alias.
template <typename T>
struct Changed {
    Changed() = default;
    Changed(Core::Entity* entity, T* component) : entity(entity), component(component) {}

    TypeAlias GetTypeAlias() const { return component ? component->GetTypeAlias() : TypeAlias{}; }

    Core::Entity* entity = nullptr;
    T* component = nullptr;
};

// The main controller `destroyable` of the entity is about to be disabled.
template <typename T>
struct PreDestroy {
    PreDestroy() = default;
    PreDestroy(T* destroyable, Core::Entity* entity) : entity(entity), destroyable(destroyable) {}

    TypeAlias GetTypeAlias() const { return PreDestroyAlias(); }

    Core::Entity* entity = nullptr;
    T* destroyable = nullptr;
};

// The controller `inited` finished its initialisation.
template <typename T>
struct Initialized {
    T* inited = nullptr;
};

}  // namespace Core
