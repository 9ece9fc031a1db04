#pragma once

#include <cstdint>
#include <vector>

#include "framework/state_machines/InstantState.h"

namespace Core {
class EntityBuilder;
}

namespace Project {

// Writes the application state to userData.dat. A failed write is logged and the state still
// completes: start-up goes on, and the previous file stays whole.
class SaveApplicationState final : public Core::InstantState {
public:
    // Writes App's application state with the serializer's file writer; a failure raises
    // (SerializationError naming the cause, std::logic_error without a state).
    static void Save();
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Failed assertions raise, vertical sync off, target frame rate 300; completes.
class ConfigureEngineApplication final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Initialises the asset system's single instance; fails without one.
class CreateAssetSystem final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Makes an entity of each blueprint in the current dimension, in order; a missing blueprint
// is logged with its id and skipped. Fails without a current dimension.
class CreateEntitiesWithEntityBuildersState final : public Core::InstantState {
public:
    // The blueprints are parallel to the ids and not owned.
    CreateEntitiesWithEntityBuildersState(std::vector<std::int32_t> entityBuildersIds,
                                          std::vector<const Core::EntityBuilder*> entityBuilders)
        : entityBuildersIds(std::move(entityBuildersIds)),
          entityBuilders(std::move(entityBuilders)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::vector<std::int32_t> entityBuildersIds;
    std::vector<const Core::EntityBuilder*> entityBuilders;
};

}  // namespace Project
