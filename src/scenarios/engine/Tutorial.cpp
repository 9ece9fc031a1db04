/*
 * Runs scenarios one at a time. Those initialized early wait for Enable, which arms them by
 * priority; after that their status changes drive the work: Triggered puts a scenario in the
 * queue, and the end of the active one launches the next. Scenarios are held by weak reference, so
 * a list may name ones that are gone and Get has to be checked at each use. The runner also
 * records completions, creates scenario entities from blueprints and keeps the tags and objects
 * marked for input and observation.
 */
#include "scenarios/engine/Tutorial.h"

#include <algorithm>

#include "framework/controllers/EntityDisableUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/analytics/AnalyticsEventHandlerBase.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/game/Game.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/world/input/InputController.h"
#include "presentation/world/input/InputObject.h"
#include "scenarios/engine/Scenario.h"

namespace Project {

// The raw pointer is handed out only while the weak reference is alive; holding a scenario does
// not keep it in existence.
Scenario* Tutorial::Held::Get() const {
    return ref.expired() ? nullptr : scenario;
}

Tutorial::Held Tutorial::Hold(Scenario* scenario) {
    return {scenario->weak_from_this(), scenario};
}

// One collection for the whole process, created at first use. Tags therefore outlive a runner
// unless ResetTutorialObjectTags is called.
Platform::Rx::ReactiveCollection<std::string>& Tutorial::Tags() {
    static Platform::Rx::ReactiveCollection<std::string> tags;
    return tags;
}

Tutorial::~Tutorial() {
    // Cleared only if this runner is still the current one, so a successor that has already taken
    // its place stays.
    if (TutorialInteractables::Current() == this) TutorialInteractables::SetCurrent(nullptr);
}

void Tutorial::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    if (entity == nullptr) return;
    // A component already on the entity is kept together with its records. While `status` is null,
    // IsCompleted answers false and OnCompleted records nothing.
    status = &entity->GetOrAddComponent<TutorialStatusComponent>(
        Core::TypeAlias::TutorialStatusComponent);
}

void Tutorial::FinishInitialization() {
    // Emptied before subscribing, so that a scenario reported from then on is not wiped from the
    // lists.
    initializedScenarios.clear();
    brokenScenarios.clear();
    triggeredScenarios.clear();
    MarkedInputObjectTags.Clear();
    MarkedObserveObjects.Clear();
    Platform::Rx::Subscription initialized = OnInitialized<Scenario>().Subscribe(
        [this](Scenario* scenario) { OnScenarioInitialized(scenario); });
    if (e != nullptr) Core::EcsRxDisposableExtensions::AddToEntity(std::move(initialized), *e);
    // Made current before the announcement, so whoever reacts to it already finds this runner.
    TutorialInteractables::SetCurrent(this);
    PublishInitialized<ITutorial>(this);
}

void Tutorial::Disable() {
    enabled = false;
    if (TutorialInteractables::Current() == this) TutorialInteractables::SetCurrent(nullptr);
    MainController::Disable();
}

// Sorts a new scenario into one of three ways: an invalid one is kept for Enable to destroy, a
// valid one is armed now if the runner is enabled, and otherwise it waits for Enable.
void Tutorial::OnScenarioInitialized(Scenario* scenario) {
    if (scenario == nullptr) return;
    if (!scenario->Valid()) {
        brokenScenarios.push_back(Hold(scenario));
    } else if (enabled) {
        EnableScenario(scenario);
    } else {
        initializedScenarios.push_back(Hold(scenario));
    }
}

void Tutorial::Enable() {
    // Set before arming, because a scenario may trigger inside its own Enable and OnStatusChanged
    // ignores changes while this is false.
    enabled = true;
    std::vector<Held> waiting;
    // Taken into a local list, so nothing that arming sets off can alter the vector being walked.
    waiting.swap(initializedScenarios);
    // Highest priority first, equal ones in order of initialization: 1, 5, 5 becomes 5, 5, 1. The
    // order matters because a scenario that triggers while being armed launches at once if none is
    // active. Ones that are gone sort as 0 and are skipped below.
    std::stable_sort(waiting.begin(), waiting.end(), [](const Held& a, const Held& b) {
        const Scenario* left = a.Get();
        const Scenario* right = b.Get();
        return (left ? left->Priority() : 0) > (right ? right->Priority() : 0);
    });
    for (const Held& held : waiting)
        if (Scenario* scenario = held.Get()) EnableScenario(scenario);
    std::vector<Held> broken;
    broken.swap(brokenScenarios);
    for (const Held& held : broken) {
        Scenario* scenario = held.Get();
        if (scenario == nullptr || scenario->Entity() == nullptr) continue;
        Core::EntityDisableUtility::DestroyEntity(*scenario->Entity());
    }
}

void Tutorial::EnableScenario(Scenario* scenario) {
    Core::Entity* entity = scenario->Entity();
    if (entity == nullptr) return;
    Held held = Hold(scenario);
    // The callback may outlive the runner as well as the scenario, so it checks both weak
    // references before using the raw `runner`.
    std::weak_ptr<Core::IEntityController> self = weak_from_this();
    Tutorial* runner = this;
    // Tied to the scenario's controllers: it ends when the scenario is disabled, so a scenario
    // armed again after a relocation and return is heard once.
    Platform::Rx::Subscription changes =
        Core::EcsReactiveExtensions::OnChanged<ScenarioStatusComponent>(
            *entity, Core::TypeAlias::ScenarioStatusComponent, true)
            .Subscribe([held, self, runner](const Core::Changed<ScenarioStatusComponent>&) {
                Scenario* changed = held.Get();
                if (changed == nullptr || self.expired()) return;
                runner->OnStatusChanged(changed, changed->Status());
            });
    Core::EcsRxDisposableExtensions::AddToEntity(std::move(changes), *entity);
    // Comes after subscribing, so a trigger that fires during arming is heard.
    scenario->Enable();
}

void Tutorial::OnStatusChanged(Scenario* scenario, ScenarioStatus value) {
    if (!enabled) return;
    switch (value) {
        case ScenarioStatus::Triggered:
            triggeredScenarios.push_back(Hold(scenario));
            TryLaunchNextTriggeredScenario();
            break;
        case ScenarioStatus::Finished:
        case ScenarioStatus::Canceled:
        case ScenarioStatus::Destroyed:
            // Only the end of the active scenario frees the place. It is cleared before the
            // launch, which returns at once while a scenario is active.
            if (active.Get() == scenario) {
                active = {};
                TryLaunchNextTriggeredScenario();
            }
            break;
        default:
            break;
    }
}

void Tutorial::TryLaunchNextTriggeredScenario() {
    if (active.Get() != nullptr) return;
    // Dropped before the empty check, so a queue of scenarios that are all gone causes no
    // autosave.
    std::erase_if(triggeredScenarios, [](const Held& held) { return held.Get() == nullptr; });
    if (triggeredScenarios.empty()) return;
    // Saved while the scenario is Triggered, which loads as WaitForTrigger.
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->TryCreateAutoSave(false);
    // Sorted at each launch, since new arrivals are appended. Equal priorities keep the order in
    // which they triggered: with 1, 4, 4 queued, the earlier 4 runs first.
    std::stable_sort(triggeredScenarios.begin(), triggeredScenarios.end(),
                     [](const Held& a, const Held& b) {
                         const Scenario* left = a.Get();
                         const Scenario* right = b.Get();
                         return (left ? left->Priority() : 0) > (right ? right->Priority() : 0);
                     });
    const Held next = triggeredScenarios.front();
    triggeredScenarios.erase(triggeredScenarios.begin());
    Scenario* scenario = next.Get();
    if (scenario == nullptr) return;
    // Set before Activate: the run may end, and launch the next, inside it.
    active = next;
    scenario->Activate();
}

void Tutorial::OnCompleted(const ScenarioInfo& info) {
    // Recorded before the message is published: ScenarioCompletedTrigger asks the runner again
    // while handling it and has to find this kind completed.
    if (status != nullptr) status->OnCompleted(info);
    AuxiliaryTutorialCompletedEvent(info.type).AutoLog();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(ScenarioCompletedMessage{info});
}

void Tutorial::CreateScenarios(Core::Entity& center, Core::DimensionName dimension) {
    if (SkipCenterScenarios) return;
    const auto* list = dynamic_cast<const ScenariosComponent*>(
        center.GetStaticComponent(Core::TypeAlias::ScenariosComponent));
    if (list == nullptr) return;
    CreateScenariosEntities(dimension, list->scenarios);
}

void Tutorial::CreateScenariosEntities(Core::DimensionName dimension,
                                       const std::vector<std::int32_t>& configs) {
    for (const std::int32_t id : configs)
        CreateScenarioEntity(dimension, id);
}

void Tutorial::CreateScenarioEntity(Core::DimensionName dimension, std::int32_t id) {
    Core::IBlueprintSource* source = Core::BlueprintSource::Get();
    const Core::EntityBuilder* blueprint = source ? source->GetBlueprint(id) : nullptr;
    if (blueprint == nullptr) return;
    const auto* steps = blueprint->GetComponent<ScenarioStepsComponent>();
    // A blueprint without steps is not a scenario and is passed over.
    if (steps == nullptr) return;
    // The record is kept by kind, not by blueprint: once one scenario of a kind has completed,
    // other one-shot scenarios of that kind are not created either. Repeatable ones are created
    // each time.
    if (steps->info.oneShot && IsCompleted(steps->info.type)) return;
    if (Core::Dimension* target = Core::DimensionsUtility::TryGetDimension(dimension))
        target->CreateEntity(id);
}

void Tutorial::Reset() {
    // Cleared first, so the status changes caused by the Disable calls below do not launch the
    // next queued scenario.
    enabled = false;
    if (Scenario* running = active.Get()) running->Disable();
    active = {};
    initializedScenarios.clear();
    std::vector<Held> queued;
    // Swapped out before the loop, so disabling a scenario cannot alter the list being walked.
    queued.swap(triggeredScenarios);
    for (const Held& held : queued)
        if (Scenario* scenario = held.Get()) scenario->Disable();
    std::vector<std::string> marked;
    // Copied because RemoveInteractableObjects takes tags out of this same collection.
    for (int i = 0; i < MarkedInputObjectTags.Count(); ++i)
        marked.push_back(MarkedInputObjectTags[i]);
    RemoveInteractableObjects(marked);
    ResetTutorialObjectTags();
    MarkedObserveObjects.Clear();
}

bool Tutorial::IsCompleted(AuxiliaryTutorialType type) const {
    return status != nullptr && status->IsCompleted(type);
}

bool Tutorial::AllCompleted(const std::vector<AuxiliaryTutorialType>& types) const {
    // An empty list counts as completed.
    return std::all_of(types.begin(), types.end(),
                       [this](AuxiliaryTutorialType type) { return IsCompleted(type); });
}

bool Tutorial::IsAnyScenarioActive() const {
    const Scenario* running = active.Get();
    // A scenario becomes active before its Activate call, so ActiveScenario can return one while
    // this still answers false.
    return running != nullptr && running->Status() == ScenarioStatus::InProgress;
}

Scenario* Tutorial::ActiveScenario() const {
    return active.Get();
}

std::vector<Scenario*> Tutorial::TriggeredScenarios() const {
    std::vector<Scenario*> queued;
    for (const Held& held : triggeredScenarios)
        if (Scenario* scenario = held.Get()) queued.push_back(scenario);
    return queued;
}

bool Tutorial::ContainsInteractableObject(const std::string& tag) const {
    return MarkedInputObjectTags.Contains(tag);
}

void Tutorial::AddInteractableObjects(const std::vector<std::string>& tags) {
    InputController* input = InputController::Instance();
    for (const std::string& tag : tags) {
        // The tag is recorded even without an input controller, so ContainsInteractableObject does
        // not depend on one; only the pointers of the tagged objects need it.
        MarkedInputObjectTags.Add(tag);
        if (input == nullptr) continue;
        for (InputObject* object : input->GetInputObjects(tag))
            if (object != nullptr) object->InitPointer();
    }
}

void Tutorial::RemoveInteractableObjects(const std::vector<std::string>& tags) {
    InputController* input = InputController::Instance();
    for (const std::string& tag : tags) {
        MarkedInputObjectTags.Remove(tag);
        if (input == nullptr) continue;
        for (InputObject* object : input->GetInputObjects(tag))
            if (object != nullptr) object->DestroyPointer();
    }
}

void Tutorial::AddMarkedObject(Platform::Engine::SceneObject* node) {
    MarkedObserveObjects.Add(node);
}

void Tutorial::RemoveMarkedObject(Platform::Engine::SceneObject* node) {
    MarkedObserveObjects.Remove(node);
}

void Tutorial::AddTutorialObject(const std::string& tag) {
    AddTag(tag);
}

void Tutorial::RemoveTutorialObject(const std::string& tag) {
    RemoveTag(tag);
}

void Tutorial::AddTag(const std::string& tag) {
    // Tags are kept unique, so one RemoveTag undoes any number of AddTag calls for the same tag.
    if (!Tags().Contains(tag)) Tags().Add(tag);
}

void Tutorial::RemoveTag(const std::string& tag) {
    Tags().Remove(tag);
}

void Tutorial::ResetTutorialObjectTags() {
    auto& tags = Tags();
    // Taken from the end, so the remaining tags keep their indices.
    while (tags.Count() > 0)
        tags.RemoveAt(tags.Count() - 1);
}

Platform::Rx::Observable<bool> Tutorial::AdsFeaturesActive() const {
    return Platform::Rx::Observable<bool>(AdsFeatures);
}

}  // namespace Project
