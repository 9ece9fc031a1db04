/*
 * States that stop or start the main controllers of a dimension's entities. The disabling states
 * work synchronously and complete inside Enter. The initialising states open a StateWait, start
 * the controllers' tasks and leave a coroutine in their running field to report the result later.
 * The wait's token links the two halves: it tells whether the state is still waiting, and so
 * whether anything may still be reported.
 */
#include "lifecycle/states/ControllerStates.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/ECF.h"
#include "framework/entities/Component.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"

namespace Project {

namespace {

std::string NameOf(const Core::Dimension& dimension) {
    return Core::DimensionNameToString(dimension.GetDimensionName());
}

}  // namespace

void DisableAllControllersInDimension::Enter(Core::IStackStateMachine& stateMachine) {
    try {
        if (Core::Dimension* found = Core::DimensionsUtility::TryGetDimension(dimensionName)) {
            const std::vector<Core::IMainController*> mains =
                Core::EntityBindingsUtility::BindingsOf(*found)
                    .Presenters()
                    .GetAllMainControllers();
            // Held, so that a controller disabled (and unlinked) by another one's Disable is
            // still there to be asked.
            std::vector<std::shared_ptr<Core::IEntityController>> held;
            held.reserve(mains.size());
            for (Core::IMainController* main : mains)
                held.push_back(main->weak_from_this().lock());
            // A controller with no live shared owner locks to null and is skipped.
            for (const auto& controller : held)
                if (controller) controller->Disable();
        }
    } catch (...) {
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
        return;
    }
    stateMachine.StateCompleted(this);
}

void DisableMainControllersForEntityTypes::Enter(Core::IStackStateMachine& stateMachine) {
    try {
        if (dimension) {
            for (Core::TypeAlias alias : typeAliases) {
                // The list is asked for again at every step: disabling or destroying changes it.
                for (std::size_t i = dimension->GetEntitiesByType(alias).size(); i > 0;) {
                    const auto& list = dimension->GetEntitiesByType(alias);
                    // A Disable or a destruction may have removed several entities at once. With i
                    // at 5 and 3 entities left, i drops to 3 and the next one visited is index 2;
                    // an empty list ends this alias.
                    if (i > list.size()) i = list.size();
                    if (i == 0) break;
                    --i;
                    Core::Entity* entity = list[i];
                    // Read before Disable, which may destroy the entity and leave the pointer
                    // dangling. The later lookup by this id destroys the entity only if it is
                    // still there.
                    const std::int32_t guid = entity->Guid();
                    if (Core::IMainController* main =
                            Core::EntityBindingsUtility::ExistingMainController(*entity)) {
                        // Holds the controller through its own Disable, which may unlink it and
                        // drop the last other owner.
                        const auto keep = main->weak_from_this().lock();
                        main->Disable();
                    }
                    if (!destroyEntities) continue;
                    if (Core::Entity* still = dimension->GetEntityById(guid))
                        dimension->DestroyEntity(*still);
                }
            }
        }
    } catch (...) {
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
        return;
    }
    stateMachine.StateCompleted(this);
}

Core::Dimension* InitMainControllersForEntityTypes::Dimension() {
    if (!dimension) dimension = Core::Dimension::Current();
    return dimension;
}

void InitMainControllersForEntityTypes::Enter(Core::IStackStateMachine& stateMachine) {
    // Opened before the try, so the handler below can tell an exception raised during the wait
    // from one raised after it ended.
    const StateWait::Token token = wait.Begin(stateMachine);
    try {
        Core::Dimension* target = Dimension();
        if (!target) throw std::logic_error("InitMainControllersForEntityTypes: нет Dimension");
        // Gathered from all aliases before any controller is made. A strict failure on a later
        // alias therefore leaves nothing half started, and making controllers cannot disturb the
        // lists being read.
        std::vector<Core::Entity*> entities;
        for (Core::TypeAlias alias : entityTypes) {
            const auto& list = target->GetEntitiesByType(alias);
            if (strict && list.empty()) {
                // The wait is closed before the machine is told, because the machine may move on
                // or drop this state inside the call.
                wait.End();
                stateMachine.StateFailed(
                    this,
                    ProjectError(ProjectErrors::NoEntityWithType,
                                 fmt::format("{}, {}", Core::AliasText(alias), NameOf(*target))));
                return;
            }
            entities.insert(entities.end(), list.begin(), list.end());
        }
        std::vector<Platform::Tasks::Task<bool>> initializations;
        std::vector<std::string> names;
        initializations.reserve(entities.size());
        names.reserve(entities.size());
        for (Core::Entity* entity : entities) {
            names.push_back(
                fmt::format("{}, {}", Core::AliasText(entity->Type()), NameOf(*target)));
            // An entity without a main controller gets a finished false result. That counts as a
            // failed initialisation and keeps tasks and names matched by index.
            Core::IMainController* main = Core::EntityBindingsUtility::MainController(*entity);
            initializations.push_back(main ? main->Initialize()
                                           : Platform::Tasks::Task<bool>::FromResult(false));
        }
        running = Await(token, std::move(initializations), std::move(names));
    } catch (...) {
        // A dead token means the wait is already over, so this state has nothing left to report
        // and the exception is passed on.
        if (!token.Alive()) throw;
        wait.End();
        FailWithException(stateMachine, *this, ProjectErrors::NoEntityWithType,
                          std::current_exception());
    }
}

// Takes its arguments by value, so the tasks and names live in the coroutine after Enter has
// returned. Each task is awaited even when an earlier one failed, so the flow does not move on
// while an initialisation is still running.
Platform::Tasks::Task<> InitMainControllersForEntityTypes::Await(
    StateWait::Token token, std::vector<Platform::Tasks::Task<bool>> initializations,
    std::vector<std::string> names) {
    std::exception_ptr raised;
    // The task count stands for no failure. The first false sets the index, but the first
    // exception takes it over, as it says more: for true, false, throw the value goes 3, 1, 2, and
    // the third entity is reported with its exception.
    std::size_t failed = initializations.size();
    for (std::size_t i = 0; i < initializations.size(); ++i) {
        try {
            if (!co_await initializations[i] && failed == initializations.size()) failed = i;
        } catch (...) {
            if (!raised) {
                raised = std::current_exception();
                failed = i;
            }
        }
    }
    // The state (and `this`) may be gone by now: only the token tells.
    Core::IStackStateMachine* machine = token.Machine();
    if (!machine) co_return;
    wait.End();
    if (failed < initializations.size()) {
        ProjectError error = raised ? ErrorFromException(ProjectErrors::NoEntityWithType, raised)
                                    : ProjectError(ProjectErrors::NoEntityWithType, "");
        // A plain false gives just "alias, dimension"; an exception with a message gives "alias,
        // dimension: message".
        error.message =
            error.message.empty() ? names[failed] : names[failed] + ": " + error.message;
        machine->StateFailed(this, std::move(error));
        co_return;
    }
    machine->StateCompleted(this);
}

Core::Dimension* InitOrCreate::Dimension() {
    if (!dimension) dimension = Core::Dimension::Current();
    return dimension;
}

void InitOrCreate::Enter(Core::IStackStateMachine& stateMachine) {
    const StateWait::Token token = wait.Begin(stateMachine);
    try {
        Core::Dimension* target = Dimension();
        if (!target) throw std::logic_error("InitOrCreate: нет Dimension");
        const auto& list = target->GetEntitiesByType(typeAlias);
        Core::IMainController* main =
            list.empty() ? Core::ECF::CreateWithNewEntity(typeAlias, target)
                         : Core::EntityBindingsUtility::MainController(*list.front());
        // Thrown inside the try, so a missing controller takes the same path as a raising
        // Initialize: the wait is closed and the state fails.
        if (!main)
            throw std::logic_error("InitOrCreate: нет главного контроллера для " +
                                   Core::AliasText(typeAlias));
        // From here the outcome is reported through the wait and its token, so Enter itself does
        // not complete the state.
        running = CompleteAfter(wait, token, *this, main->Initialize());
    } catch (...) {
        // As above, only an exception raised while the wait lasts is this state's to report.
        if (!token.Alive()) throw;
        wait.End();
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
    }
}

}  // namespace Project
