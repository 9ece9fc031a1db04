#pragma once

#include <string>
#include <vector>

#include "framework/entities/DimensionName.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/states/StateWait.h"
#include "platform/tasks/Task.h"

namespace Core {
class Dimension;
}

namespace Project {

// Disables every main controller linked in the named dimension, in the order the bindings
// give them; completes (at once when the name resolves to no dimension).
class DisableAllControllersInDimension final : public Core::InstantState {
public:
    explicit DisableAllControllersInDimension(Core::DimensionName dimensionName)
        : dimensionName(dimensionName) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    Core::DimensionName dimensionName;
};

// For each alias, walks that alias's entities from the last to the first: an already linked
// main controller is disabled (none is made), and with destroyEntities the entity is destroyed
// afterwards. Completes; at once for a null dimension.
class DisableMainControllersForEntityTypes final : public Core::InstantState {
public:
    DisableMainControllersForEntityTypes(Core::Dimension* dimension, bool destroyEntities,
                                         std::vector<Core::TypeAlias> typeAliases)
        : dimension(dimension),
          typeAliases(std::move(typeAliases)),
          destroyEntities(destroyEntities) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    Core::Dimension* dimension;
    std::vector<Core::TypeAlias> typeAliases;
    bool destroyEntities;
};

// Initialises the main controllers of every entity of the aliases, all started at once, and
// completes when the last has finished. Strict: an alias without entities fails it with
// NoEntityWithType ("{alias}, {dimension}"). An initialisation that answers false, raises, or
// an entity without a main controller class fails it with NoEntityWithType too (carrying the
// exception). Destroying the state, or its machine, while it waits ends the wait.
class InitMainControllersForEntityTypes final : public Core::InstantState {
public:
    // A null dimension means the current dimension at the first read, which is then kept.
    InitMainControllersForEntityTypes(Core::Dimension* dimension, bool strict,
                                      std::vector<Core::TypeAlias> entityTypes)
        : dimension(dimension), entityTypes(std::move(entityTypes)), strict(strict) {}
    InitMainControllersForEntityTypes(bool strict, std::vector<Core::TypeAlias> entityTypes)
        : InitMainControllersForEntityTypes(nullptr, strict, std::move(entityTypes)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

    Core::Dimension* Dimension();

private:
    Platform::Tasks::Task<> Await(StateWait::Token token,
                                  std::vector<Platform::Tasks::Task<bool>> initializations,
                                  std::vector<std::string> names);

    Core::Dimension* dimension;
    std::vector<Core::TypeAlias> entityTypes;
    bool strict;
    StateWait wait;
    Platform::Tasks::Task<> running;
};

// Initialises the main controller of the first entity of the alias in the dimension, or of a
// new entity of it when there is none, and completes when that has finished. An initialisation
// that raises fails it with an error carrying the exception.
class InitOrCreate final : public Core::InstantState {
public:
    explicit InitOrCreate(Core::TypeAlias typeAlias) : typeAlias(typeAlias) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

    // The current dimension at the first read, then kept.
    Core::Dimension* Dimension();

private:
    Core::Dimension* dimension = nullptr;
    Core::TypeAlias typeAlias;
    StateWait wait;
    Platform::Tasks::Task<> running;
};

}  // namespace Project
