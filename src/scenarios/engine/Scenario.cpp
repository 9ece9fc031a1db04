/*
 * Carries one scenario from arming to its end. Enable clones and arms the authored triggers,
 * OnTrigger counts their firings and moves the status to Triggered, and Activate then runs clones
 * of the steps in a sequence machine. The machine reports to OnStatesFinished, which records the
 * outcome and calls Disable; a Disable from outside interrupts the machine through Cancel instead.
 * Triggers and steps can call back while a method here is still running, so the status and the two
 * flags are set before the calls that can cause it.
 */
#include "scenarios/engine/Scenario.h"

#include <typeinfo>

#include "framework/controllers/EntityDisableUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/InterruptionComponent.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "platform/log/Log.h"
#include "scenarios/engine/ScenarioSafety.h"
#include "scenarios/engine/Tutorial.h"

namespace Project {

Scenario::~Scenario() {
    // The listeners hold a bare pointer to this scenario, so they have to be gone before it is.
    DropTriggers();
}

void Scenario::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    if (entity == nullptr) return;
    // Null when the component is absent or of another type; Valid() is then false, Enable arms
    // nothing and Activate starts nothing.
    scenarioSteps = dynamic_cast<const ScenarioStepsComponent*>(
        entity->GetStaticComponent(Core::TypeAlias::ScenarioStepsComponent));
    scenarioStatusComponent = &entity->GetOrAddComponent<ScenarioStatusComponent>(
        Core::TypeAlias::ScenarioStatusComponent);
}

void Scenario::FinishInitialization() {
    PublishInitialized<Scenario>(this);
}

ScenarioStatus Scenario::Status() const {
    return scenarioStatusComponent ? scenarioStatusComponent->status : ScenarioStatus::None;
}

void Scenario::SetStatus(ScenarioStatus value) {
    if (scenarioStatusComponent == nullptr || scenarioStatusComponent->status == value) return;
    scenarioStatusComponent->status = value;
    if (e != nullptr) Core::EcsReactiveExtensions::PublishChanged(*scenarioStatusComponent, *e);
}

void Scenario::DropTriggers() {
    std::vector<std::shared_ptr<ScenarioTrigger>> dropped;
    dropped.swap(scenarioTriggers);
    for (const auto& trigger : dropped) {
        trigger->RemoveListeners();
        trigger->Cancel();
    }
}

void Scenario::Enable() {
    if (Status() == ScenarioStatus::Finished) {
        Disable();
        return;
    }
    // The flag is never reset, so a controller that was disabled once cannot be armed again.
    if (disabling) return;
    SetStatus(ScenarioStatus::WaitForTrigger);
    triggered = 0;
    DropTriggers();
    if (scenarioSteps == nullptr) return;
    scenarioTriggers.resize(scenarioSteps->triggers.size());
    for (std::size_t i = 0; i < scenarioSteps->triggers.size(); ++i) {
        auto clone =
            std::dynamic_pointer_cast<ScenarioTrigger>(scenarioSteps->triggers[i]->Clone());
        scenarioTriggers[i] = clone;
        if (!clone) continue;
        clone->AddListener([this] { OnTrigger(); });
        // May fire at once, and even start the run, before the later triggers are armed.
        clone->Enable();
        // A firing inside Enable may have ended the scenario meanwhile.
        if (disabling || scenarioTriggers.empty()) return;
    }
}

void Scenario::OnTrigger() {
    // Relies on the numeric order of the statuses: a firing that comes after the status has passed
    // WaitForTrigger is ignored.
    if (static_cast<std::int32_t>(Status()) >
        static_cast<std::int32_t>(ScenarioStatus::WaitForTrigger))
        return;
    if (scenarioSteps == nullptr || disabling) return;
    // Firings are counted, not distinct triggers. With two triggers the first firing stops at the
    // count and the second tests the conditions; if one is not met the status stays
    // WaitForTrigger, and a third firing tests them again.
    ++triggered;
    if (triggered < static_cast<std::int32_t>(scenarioSteps->triggers.size())) return;
    for (const auto& condition : scenarioSteps->conditions)
        if (condition && !condition->IsMet()) return;
    SetStatus(ScenarioStatus::Triggered);
}

void Scenario::Activate() {
    if (Status() != ScenarioStatus::Triggered || scenarioSteps == nullptr) return;
    SetStatus(ScenarioStatus::InProgress);
    finishing = false;
    stateMachine = std::make_shared<Core::SequenceSSM>(
        [this](Core::SequenceSSM& machine) { OnStatesFinished(machine); });
    // Start may run the steps to their end and come back through OnStatesFinished, which can give
    // up the entity; the local pointer keeps the machine alive until Start returns.
    std::shared_ptr<Core::SequenceSSM> running = stateMachine;
    running->PushStates(CloneSteps(scenarioSteps->steps));
    running->Start();
}

void Scenario::RunFinishedSteps() {
    // Both the machine's report and Cancel come here. When an interruption lets the last step
    // complete, the report starts the finishing steps first, and the call from Cancel then finds
    // the flag set and does nothing.
    if (finishing || scenarioSteps == nullptr) return;
    finishing = true;
    ++finishingRuns;
    // They run to their end even when the scenario's entity goes meanwhile.
    Core::SequenceSSM::RunDetached(CloneSteps(scenarioSteps->finishedSteps));
}

void Scenario::OnStatesFinished(Core::SequenceSSM& machine) {
    // Whatever the steps left restricted, paused or stopped is given back, however they ended.
    ScenarioSafety::Restore();
    if (machine.IsCompleted()) {
        RunFinishedSteps();
        const ScenarioInfo info = Info();
        if (auto* tutorial = dynamic_cast<Tutorial*>(Game::Tutorial())) tutorial->OnCompleted(info);
        // Finished has to be set before Disable, which looks for a completed status to decide
        // whether a oneShot scenario loses its entity.
        SetStatus(ScenarioStatus::Finished);
    }
    // A failed machine's error goes nowhere: the scenario simply ends Canceled.
    Disable();
}

void Scenario::Cancel() {
    const ScenarioStatus found = Status();
    if (found == ScenarioStatus::InProgress) {
        if (e != nullptr) {
            auto& interruption = e->GetOrAddComponent<Core::InterruptionComponent>(
                Core::TypeAlias::InterruptionComponent);
            interruption.interruptionContext = "Cancel";
            Core::EcsReactiveExtensions::PublishChanged(interruption, *e);
        }
        if (std::shared_ptr<Core::SequenceSSM> running = stateMachine) {
            try {
                // The current step fails (or completes and the machine goes on); its report
                // comes back through OnStatesFinished while this call runs.
                running->Interrupt(Core::InterruptionMode::Cancel);
            } catch (const std::bad_cast&) {
                Platform::Log::Error("Scenario: the current step cannot be interrupted");
                stateMachine.reset();
            }
        }
        ScenarioSafety::Restore();
        RunFinishedSteps();
    } else if (found == ScenarioStatus::WaitForTrigger) {
        for (const auto& trigger : scenarioTriggers) {
            if (!trigger) continue;
            trigger->RemoveListeners();
            trigger->Cancel();
        }
    }
    // A oneShot scenario that completed during the interruption stays Finished: it goes.
    if (Info().oneShot && InStatus(ScenarioStatus::CompletedSomehow)) return;
    // A completed scenario that is not oneShot gets here too and goes from Finished to Canceled.
    SetStatus(ScenarioStatus::Canceled);
}

void Scenario::Disable() {
    if (disabling) return;
    disabling = true;
    const auto completedOnce = [this] {
        return Info().oneShot && InStatus(ScenarioStatus::CompletedSomehow);
    };
    // Cancel can itself complete a oneShot scenario, when the interrupted step completes and the
    // machine runs out of steps, so the test is made again after it.
    if (!completedOnce()) Cancel();
    if (completedOnce()) {
        Core::Entity* entity = e;
        MainController::Disable();
        if (entity != nullptr) Core::EntityDisableUtility::DestroyEntity(*entity);
        e = nullptr;
        // The component belonged to the entity; with the pointer cleared, Status() answers None
        // and SetStatus does nothing.
        scenarioStatusComponent = nullptr;
        return;
    }
    MainController::Disable();
}

void CompositeStep::Enter(Core::IStackStateMachine& stateMachine) {
    stateMachine.ReplaceState(CloneSteps(steps));
}

}  // namespace Project
