/*
 * Makes the scenario code known to the rest of the program: types by alias, builders for authored
 * components, and readers for the step kinds named in content. One call does it all, beginning
 * with the economy content. It has to finish before scenario content is read, since a step's kind
 * is looked up in the registry at reading time. It also fills in two makers that hand the
 * lifecycle code its input states.
 */
#include "scenarios/ScenariosContent.h"

#include <nlohmann/json.hpp>

#include "economy/EconomyContent.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/saves/SaveLocks.h"
#include "scenarios/engine/Scenario.h"
#include "scenarios/engine/ScenarioComponents.h"
#include "scenarios/engine/ScenarioData.h"
#include "scenarios/engine/Triggers.h"
#include "scenarios/engine/Tutorial.h"
#include "scenarios/steps/CatchingSteps.h"
#include "scenarios/steps/CenterSteps.h"
#include "scenarios/steps/GameActionSteps.h"
#include "scenarios/steps/InputStates.h"
#include "scenarios/steps/InputSteps.h"
#include "scenarios/steps/WaitingSteps.h"
#include "scenarios/ui/TutorialHighlights.h"
#include "scenarios/ui/TutorialScreen.h"

namespace Project {

void RegisterScenariosContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    RegisterEconomyContent();
    TypeUtilities::Register<Tutorial>(TypeAlias::Tutorial);
    NeighbourStates::Makers& makers = NeighbourStates::Installed();
    // Going through makers lets the lifecycle code get these states without naming the scenario
    // classes; each call builds a new object.
    makers.disableInputState = [] { return std::make_shared<DisableInputState>(); };
    makers.enableInputState = [] { return std::make_shared<EnableInputState>(); };

    TypeUtilities::Register<Scenario>(TypeAlias::Scenario);
    TypeUtilities::Register<ScenarioStepsComponent>(TypeAlias::ScenarioStepsComponent);
    TypeUtilities::Register<ScenarioStatusComponent>(TypeAlias::ScenarioStatusComponent);
    TypeUtilities::Register<ScenariosComponent>(TypeAlias::ScenariosComponent);
    TypeUtilities::Register<TutorialStatusComponent>(TypeAlias::TutorialStatusComponent);
    // Only the two components authored as JSON get a builder here; the two status components are
    // binary save data.
    Core::ComponentBuilderFactory::Register<ScenarioStepsComponentBuilder>(
        TypeAlias::ScenarioStepsComponent);
    Core::ComponentBuilderFactory::Register<ScenariosComponentBuilder>(
        TypeAlias::ScenariosComponent);

    using Context = ScenarioData::Context;
    ScenarioData::RegisterStep("CompositeStep", {"steps"},
                               [](const nlohmann::json& value, const Context& at) {
                                   auto step = std::make_shared<CompositeStep>();
                                   // The nested list goes through the same registry, so composites
                                   // can hold composites. A kind registered further down can stand
                                   // inside one too, because the lookup happens only when content
                                   // is read.
                                   step->steps = ScenarioData::ReadSteps(value, "steps", at);
                                   return step;
                               });
    // The empty field list means the step takes nothing besides its type.
    ScenarioData::RegisterStep("ForbidSaveStep", {}, [](const nlohmann::json&, const Context&) {
        return std::make_shared<ForbidSaveStep>();
    });
    ScenarioData::RegisterStep("AllowSaveStep", {}, [](const nlohmann::json&, const Context&) {
        return std::make_shared<AllowSaveStep>();
    });
    RegisterTriggerTypes();
    RegisterWaitingStepTypes();
    RegisterInputStepTypes();
    RegisterGameActionStepTypes();
    RegisterCatchingStepTypes();
    RegisterCenterStepTypes();
    Core::UI::Highlights::RegisterHighlightTypes();
    RegisterTutorialScreenTypes();
}

}  // namespace Project
