#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "facility/facilities/FacilityTypes.h"
#include "facility/modules/ModuleTypes.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/rx/Subscription.h"
#include "scenarios/engine/ScenarioTrigger.h"
#include "scenarios/engine/ScenarioTypes.h"

namespace Project {

// Fires at once.
class InstantTrigger final : public ClonableStep<InstantTrigger, ScenarioTrigger> {
public:
    void Enable() override { InvokeOnTrigger(); }
};

// Never fires.
class NeverTrigger final : public ClonableStep<NeverTrigger, ScenarioTrigger> {
public:
    void Enable() override {}
};

// Fires after `time` seconds of the game's time system (frozen while it is paused).
class WaitTrigger final : public ClonableStep<WaitTrigger, ScenarioTrigger> {
public:
    ~WaitTrigger() override { Cancel(); }
    void Enable() override;
    void Cancel() override;

    float time = 5.0f;

private:
    Fresh<std::shared_ptr<SimpleTimer>> simpleTimer;
};

// Fires at arming when the game's session count has reached `sessionNumber`.
class SessionNumberTrigger final : public ClonableStep<SessionNumberTrigger, ScenarioTrigger> {
public:
    void Enable() override;
    std::int32_t sessionNumber = 2;
};

// Fires at the first session state InGame (the current one included).
class InGameTrigger final : public ClonableStep<InGameTrigger, ScenarioTrigger> {
public:
    void Enable() override;
    void Cancel() override { sub.value.Dispose(); }

private:
    Fresh<Platform::Rx::Subscription> sub;
};

// Fires at the first late frame at which the game is idle in the game view: the session is
// active and in game, no scenario runs, no screen is being prepared, the game view shows.
class OnGameViewScreenTrigger final
    : public ClonableStep<OnGameViewScreenTrigger, ScenarioTrigger> {
public:
    void Enable() override;
    void Cancel() override { sub.value.Dispose(); }

private:
    Fresh<Platform::Rx::Subscription> sub;
};

// Fires when the runner reports every kind of `types` completed: at arming, or at the first
// completion message after which they all are.
class ScenarioCompletedTrigger final
    : public ClonableStep<ScenarioCompletedTrigger, ScenarioTrigger> {
public:
    void Enable() override;
    void Cancel() override { sub.value.Dispose(); }

    std::vector<AuxiliaryTutorialType> types;

private:
    Fresh<Platform::Rx::Subscription> sub;
};

// Its triggers one after another: a clone of each is armed when the one before it fired;
// fires after the last (an empty list fires at once).
class TriggersQueue final : public ClonableStep<TriggersQueue, ScenarioTrigger> {
public:
    ~TriggersQueue() override { Cancel(); }
    void Enable() override { TryEnableTrigger(0); }
    void Cancel() override;

    std::vector<std::shared_ptr<const ScenarioTrigger>> triggers;
    std::int32_t CurrentIndex() const { return currentIndex.value; }

private:
    void TryEnableTrigger(std::int32_t index);

    Fresh<std::shared_ptr<ScenarioTrigger>> activeTrigger;
    // Clones that fired stay until the queue goes: one may still be inside its firing.
    Fresh<std::vector<std::shared_ptr<ScenarioTrigger>>> fired;
    struct Index {
        std::int32_t value = -1;
        Index() = default;
        Index(const Index&) {}
        Index& operator=(const Index&) {
            value = -1;
            return *this;
        }
    } currentIndex;
};

// Holds when the runner reports every kind of `types` completed (`reverse`: when not all are).
class ScenarioCompletedCondition final : public ScenarioCondition {
public:
    bool IsMet() const override;
    std::vector<AuxiliaryTutorialType> types;
    bool reverse = false;
};

// Holds when a built room of the current center of type `module` has a facility of `type` whose
// tier lies in [tierMin, tierMax].
class FacilityTierCondition final : public ScenarioCondition {
public:
    bool IsMet() const override;
    ModuleType module = ModuleType{};
    FacilityType type = FacilityType{};
    std::int32_t tierMin = 0;
    std::int32_t tierMax = 0;
};

// Registers the triggers and conditions above with the scenario data readers.
void RegisterTriggerTypes();

}  // namespace Project
