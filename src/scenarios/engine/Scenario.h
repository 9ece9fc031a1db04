#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/controllers/MainController.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/SequenceSSM.h"
#include "scenarios/engine/ScenarioComponents.h"
#include "scenarios/engine/ScenarioTrigger.h"

namespace Project {

class Tutorial;

// The main controller of a scenario entity (10003): arms the clones of its triggers, tests its
// conditions at the last needed firing, runs clones of its steps when the runner activates it
// and its finishing steps after them (or when it is cancelled). Every status change is
// published as a change of the entity's ScenarioStatusComponent.
class Scenario final : public Core::MainController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::Scenario; }
    ~Scenario() override;

    // Takes the authored lists (absent for a broken blueprint) and the status component (added
    // with None when missing).
    void SetEntity(Core::Entity* entity) override;

    // Arms the scenario; a Finished one is disabled instead. Called by the runner.
    void Enable();
    // Starts the steps of a Triggered scenario. Called by the runner.
    void Activate();
    // Ends the arming or the run: a running scenario is interrupted and its finishing steps run
    // once; a completed oneShot scenario loses its entity. Once per controller.
    void Disable() override;

    ScenarioStatus Status() const;
    // A different value is stored and published; the same value publishes nothing.
    void SetStatus(ScenarioStatus value);
    bool InStatus(ScenarioStatus flags) const { return SharesBit(Status(), flags); }
    bool Valid() const { return scenarioSteps != nullptr; }
    std::int32_t Priority() const { return scenarioSteps ? scenarioSteps->priority : 0; }
    ScenarioInfo Info() const { return scenarioSteps ? scenarioSteps->info : ScenarioInfo{}; }
    std::int32_t Triggered() const { return triggered; }
    // The running machine of the steps; null before the first Activate.
    Core::SequenceSSM* StateMachine() const { return stateMachine.get(); }
    // How many times the finishing steps were started.
    int FinishingRuns() const { return finishingRuns; }

protected:
    void FinishInitialization() override;

private:
    void OnTrigger();
    void OnStatesFinished(Core::SequenceSSM& machine);
    void Cancel();
    void RunFinishedSteps();
    void DropTriggers();

    const ScenarioStepsComponent* scenarioSteps = nullptr;
    ScenarioStatusComponent* scenarioStatusComponent = nullptr;
    std::vector<std::shared_ptr<ScenarioTrigger>> scenarioTriggers;
    std::shared_ptr<Core::SequenceSSM> stateMachine;
    std::int32_t triggered = 0;
    int finishingRuns = 0;
    // The finishing steps of the current run have been started (they start once per run, also
    // when the machine fails while a cancellation is under way).
    bool finishing = false;
    bool disabling = false;
};

// Runs its steps where it stood: replaces itself by clones of them, in order.
class CompositeStep final : public ClonableStep<CompositeStep> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    ScenarioSteps steps;
};

}  // namespace Project
