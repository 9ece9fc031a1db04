#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/controllers/MainController.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "presentation/world/input/InputContracts.h"
#include "scenarios/engine/ScenarioComponents.h"

namespace Project {

class Scenario;

// The one runner of scenarios (10004), the main controller of its entity in the general
// dimension: creates a center's scenario entities at its first load, arms the current center's
// scenarios when the center is prepared, queues the triggered ones and runs one at a time
// (highest priority first) with a local autosave before each launch, and records the completed
// oneShot kinds. It also holds the tutorial state that steps write and the HUD reads.
// It announces itself with Initialized<ITutorial> on the game broker.
class Tutorial final : public Core::MainController,
                       public ITutorial,
                       public ITutorialInteractables {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::Tutorial; }
    ~Tutorial() override;

    // Also takes the entity's TutorialStatusComponent, added when missing.
    void SetEntity(Core::Entity* entity) override;
    void Disable() override;

    // The center flows.
    void CreateScenarios(Core::Entity& center, Core::DimensionName dimension) override;
    void CreateScenariosEntities(Core::DimensionName dimension,
                                 const std::vector<std::int32_t>& configs);
    void CreateScenarioEntity(Core::DimensionName dimension, std::int32_t id);
    void Enable() override;
    void Reset() override;
    // Called by a scenario whose steps completed: the record (oneShot kinds), the analytics
    // event and ScenarioCompletedMessage on the game's broker.
    void OnCompleted(const ScenarioInfo& info);

    bool IsCompleted(AuxiliaryTutorialType type) const;
    // True for an empty list.
    bool AllCompleted(const std::vector<AuxiliaryTutorialType>& types) const;
    bool IsAnyScenarioActive() const override;
    bool ContainsInteractableObject(const std::string& tag) const override;
    Scenario* ActiveScenario() const;
    // The queue of triggered scenarios, in launch order once sorted.
    std::vector<Scenario*> TriggeredScenarios() const;
    bool Enabled() const { return enabled; }
    const TutorialStatusComponent* StatusComponent() const { return status; }

    // The shared tutorial state.
    void AddInteractableObjects(const std::vector<std::string>& tags);
    void RemoveInteractableObjects(const std::vector<std::string>& tags);
    void AddMarkedObject(Platform::Engine::SceneObject* node);
    void RemoveMarkedObject(Platform::Engine::SceneObject* node);
    void AddTutorialObject(const std::string& tag) override;
    void RemoveTutorialObject(const std::string& tag) override;
    // The active tutorial-object tags; the highlights follow additions and removals.
    static const Platform::Rx::ReactiveCollection<std::string>& TutorialObjectTags() {
        return Tags();
    }
    // The tags outlive every runner: a new game and the tests empty them (each removal is
    // announced, so highlights switch off).
    static void ResetTutorialObjectTags();
    // The tag list itself (the runner's AddTutorialObject and RemoveTutorialObject).
    static void AddTag(const std::string& tag);
    static void RemoveTag(const std::string& tag);
    Platform::Rx::Observable<bool> AdsFeaturesActive() const override;

    Platform::Rx::ReactiveCollection<std::string> MarkedInputObjectTags;
    Platform::Rx::ReactiveCollection<Platform::Engine::SceneObject*> MarkedObserveObjects;
    // Not saved: true again after every load until a step switches it off.
    Platform::Rx::ReactiveProperty<bool> AdsFeatures{true};

protected:
    void FinishInitialization() override;

private:
    // A scenario controller held without owning it: it goes with its entity's bindings.
    struct Held {
        std::weak_ptr<Core::IEntityController> ref;
        Scenario* scenario = nullptr;
        Scenario* Get() const;
    };
    static Held Hold(Scenario* scenario);
    static Platform::Rx::ReactiveCollection<std::string>& Tags();

    void OnScenarioInitialized(Scenario* scenario);
    void EnableScenario(Scenario* scenario);
    void OnStatusChanged(Scenario* scenario, ScenarioStatus value);
    void TryLaunchNextTriggeredScenario();

    TutorialStatusComponent* status = nullptr;
    std::vector<Held> initializedScenarios;
    std::vector<Held> brokenScenarios;
    std::vector<Held> triggeredScenarios;
    Held active;
    bool enabled = false;
};

}  // namespace Project
