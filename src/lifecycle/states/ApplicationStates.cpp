/*
 * Start-up steps that do their work inside Enter and report to the state machine before returning.
 * They differ in how they treat trouble: a failed save is only logged and the flow goes on, while
 * a missing asset system, a missing dimension or an exception during creation fails the state.
 */
#include "lifecycle/states/ApplicationStates.h"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/assets/AssetSystem.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "lifecycle/application/App.h"
#include "lifecycle/application/ApplicationState.h"
#include "lifecycle/states/StateWait.h"
#include "platform/engine/EngineSettings.h"
#include "platform/log/Log.h"

namespace Project {

void SaveApplicationState::Save() {
    Project::ApplicationState* state = App::ApplicationState();
    // Raised rather than ignored, so direct callers of Save learn that nothing was written; Enter
    // turns it into a log entry.
    if (!state) throw std::logic_error("Нет ApplicationState для записи");
    Core::BinarySerializerRuntime::SaveToFile(App::UserDataPath(), *state);
}

void SaveApplicationState::Enter(Core::IStackStateMachine& stateMachine) {
    try {
        Save();
    } catch (const std::exception& error) {
        Platform::Log::Error(
            fmt::format("Не удалось сохранить ApplicationState: {}", error.what()));
    }
    stateMachine.StateCompleted(this);
}

void ConfigureEngineApplication::Enter(Core::IStackStateMachine& stateMachine) {
    Platform::Engine::EngineSettings::raiseExceptions = true;
    Platform::Engine::EngineSettings::vSyncCount = 0;
    Platform::Engine::EngineSettings::targetFrameRate = 300;
    stateMachine.StateCompleted(this);
}

void CreateAssetSystem::Enter(Core::IStackStateMachine& stateMachine) {
    Core::AssetSystem* system = Core::AssetSystem::Instance();
    if (!system) {
        stateMachine.StateFailed(this, ProjectError::Message("Нет AssetSystem"));
        return;
    }
    try {
        system->Initialize();
    } catch (...) {
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
        return;
    }
    // Called outside the try, so an exception from whatever the machine runs next is not reported
    // as a failure of Initialize.
    stateMachine.StateCompleted(this);
}

void CreateEntitiesWithEntityBuildersState::Enter(Core::IStackStateMachine& stateMachine) {
    Core::Dimension* dimension = Core::Dimension::Current();
    if (!dimension) {
        stateMachine.StateFailed(this, ProjectError::Message("Нет текущего Dimension"));
        return;
    }
    try {
        // The ids set the length of the walk. With three ids and two builders, index 2 yields null
        // and is logged by its id; builders beyond the last id are not used.
        for (std::size_t i = 0; i < entityBuildersIds.size(); ++i) {
            const Core::EntityBuilder* builder =
                i < entityBuilders.size() ? entityBuilders[i] : nullptr;
            if (!builder) {
                Platform::Log::Error(
                    fmt::format("{0} – нет такого EntityBuilder", entityBuildersIds[i]));
                continue;
            }
            dimension->CreateEntity(builder);
        }
    } catch (...) {
        // Nothing is rolled back: if the third creation throws, the first two entities stay in the
        // dimension although the state fails.
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
        return;
    }
    stateMachine.StateCompleted(this);
}

}  // namespace Project
