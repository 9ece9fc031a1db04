/*
 * Arms the triggers, tests the conditions and registers the readers that build both from authored
 * data. A trigger that has to wait keeps a timer, a subscription or a child clone whose callback
 * leads to InvokeOnTrigger, and its Cancel drops it. The timer and subscription kinds begin Enable
 * with Cancel, so arming twice leaves a single watch. Conditions keep nothing and look at the game
 * at the moment they are asked.
 */
#include "scenarios/engine/Triggers.h"

#include <nlohmann/json.hpp>

#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/game/GameStatusBuilder.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/ui/manager/UiManager.h"
#include "scenarios/engine/ScenarioData.h"
#include "scenarios/engine/Tutorial.h"

namespace Project {

namespace {

// Null when the game has no tutorial and also when it is of another class, so callers check the
// result.
Tutorial* Runner() {
    return dynamic_cast<Tutorial*>(Game::Tutorial());
}

// Without a runner nothing counts as completed and just the empty list passes, as it does when the
// runner is asked.
bool AllCompleted(const std::vector<AuxiliaryTutorialType>& types) {
    const Tutorial* runner = Runner();
    if (runner != nullptr) return runner->AllCompleted(types);
    return types.empty();
}

}  // namespace

void WaitTrigger::Enable() {
    Cancel();
    TimeSystem* timers = Game::TimeSystem();
    if (timers == nullptr) {
        Platform::Log::Error("WaitTrigger: no time system");
        return;
    }
    simpleTimer.value = timers->AddTimer(time, [this](ITimer&) {
        // The finished timer is let go before firing: a listener that cancels or arms this trigger
        // again then finds no old timer to cancel.
        simpleTimer.value.reset();
        InvokeOnTrigger();
    });
}

void WaitTrigger::Cancel() {
    // The move empties the field before the timer is cancelled, so a second Cancel, such as the
    // destructor's, finds null and does nothing.
    if (std::shared_ptr<SimpleTimer> timer = std::move(simpleTimer.value)) timer->Cancel();
}

void SessionNumberTrigger::Enable() {
    const GameInstanceController* session = Game::GameInstanceController();
    // The count is compared only here and nothing is watched afterwards: with sessionNumber 2, a
    // count of 1 stays silent until Enable is called again.
    if (session != nullptr && session->SessionsCount() >= sessionNumber) InvokeOnTrigger();
}

void InGameTrigger::Enable() {
    Cancel();
    GameInstanceController* session = Game::GameInstanceController();
    if (session == nullptr) return;
    sub.value =
        session->OnSessionState(SessionState::InGame, true).First().Subscribe([this](const auto&) {
            InvokeOnTrigger();
        });
}

void OnGameViewScreenTrigger::Enable() {
    Cancel();
    GameStatusBuilder check = GameStatusBuilder::Default();
    // Added on top of the builder's default conditions. A missing UI manager counts as the view
    // not showing, so the trigger goes on waiting.
    check.AddCondition([] {
        const Core::UI::UiManager* ui = Core::UI::UiManager::Instance();
        return ui != nullptr && ui->IsShowing(Core::UI::UiElementType::GameView);
    });
    sub.value =
        check.BuildAsObservable().Subscribe([this](Platform::Rx::Unit) { InvokeOnTrigger(); });
}

void ScenarioCompletedTrigger::Enable() {
    Cancel();
    // Asked before subscribing, so kinds completed before arming fire the trigger without needing
    // another message. An empty list fires here too.
    if (AllCompleted(types)) {
        InvokeOnTrigger();
        return;
    }
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    if (broker == nullptr) return;
    // The filter stands before First, so a message that leaves some kind open does not use up the
    // single firing. For two kinds A and B, the message for A is dropped while B is open, and the
    // one for B fires.
    sub.value = broker->Receive<ScenarioCompletedMessage>()
                    .Where([this](const ScenarioCompletedMessage&) { return AllCompleted(types); })
                    .First()
                    .Subscribe([this](const ScenarioCompletedMessage&) { InvokeOnTrigger(); });
}

// Arms the entry at `index`, or ends the queue when the index is past the list. For a list of
// trigger, null, trigger: index 0 is armed, its firing asks for 1, the null entry passes straight
// on to 2, and that one's firing asks for 3, which fires the queue itself.
void TriggersQueue::TryEnableTrigger(std::int32_t index) {
    if (index < static_cast<std::int32_t>(triggers.size())) {
        currentIndex.value = index;
        if (activeTrigger.value) fired.value.push_back(std::move(activeTrigger.value));
        const auto& listed = triggers[static_cast<std::size_t>(index)];
        auto clone = listed ? std::dynamic_pointer_cast<ScenarioTrigger>(listed->Clone()) : nullptr;
        if (!clone) {
            TryEnableTrigger(index + 1);
            return;
        }
        // The clone and currentIndex are in place before Enable, because a trigger such as
        // InstantTrigger fires inside that call and its listener comes back here for currentIndex
        // + 1.
        activeTrigger.value = clone;
        clone->AddListener([this] { TryEnableTrigger(currentIndex.value + 1); });
        clone->Enable();
        return;
    }
    // Also the way out for an empty list. The state is settled before the queue fires, so a Cancel
    // from one of its listeners finds no active clone.
    currentIndex.value = -1;
    if (activeTrigger.value) fired.value.push_back(std::move(activeTrigger.value));
    InvokeOnTrigger();
}

void TriggersQueue::Cancel() {
    if (std::shared_ptr<ScenarioTrigger> active = std::move(activeTrigger.value)) {
        // Listeners go first: should the clone fire while it is being cancelled, the queue does
        // not move on.
        active->RemoveListeners();
        active->Cancel();
        fired.value.push_back(std::move(active));
    }
}

bool ScenarioCompletedCondition::IsMet() const {
    // The comparison flips the answer when `reverse` is set. An empty list counts as completed, so
    // with `reverse` it is not met.
    return AllCompleted(types) != reverse;
}

// One matching facility is enough, in whichever built room it stands. With the range 1 to 2,
// facilities of tiers 0 and 2 meet the condition through the second, while tiers 0 and 3 do not.
// The default range 0 to 0 accepts tier 0 alone.
bool FacilityTierCondition::IsMet() const {
    const auto* center = dynamic_cast<const CenterController*>(Game::CurrentCenter());
    if (center == nullptr) return false;
    for (IModule* room : center->InnerModules()) {
        auto* facilities = dynamic_cast<FacilitiesModuleController*>(room);
        if (facilities == nullptr || facilities->ModuleType() != module ||
            facilities->CurrentState() != ModuleState::Built)
            continue;
        for (const FacilityBehaviour* facility : facilities->Facilities()) {
            if (facility == nullptr || facility->FacilityType() != type) continue;
            const int tier = facility->CurrentTier();
            if (tier >= tierMin && tier <= tierMax) return true;
        }
    }
    return false;
}

// The names are the "$type" values of the authored data, so renaming one breaks the lists that use
// it. This has to run before such lists are read, since an unknown type is an error there.
void RegisterTriggerTypes() {
    using Context = ScenarioData::Context;
    ScenarioData::RegisterStep("InstantTrigger", {}, [](const nlohmann::json&, const Context&) {
        return std::make_shared<InstantTrigger>();
    });
    ScenarioData::RegisterStep("NeverTrigger", {}, [](const nlohmann::json&, const Context&) {
        return std::make_shared<NeverTrigger>();
    });
    ScenarioData::RegisterStep("WaitTrigger", {"time"},
                               [](const nlohmann::json& value, const Context& at) {
                                   auto trigger = std::make_shared<WaitTrigger>();
                                   // The fallback equals the field's initial value in the class;
                                   // change the two together.
                                   trigger->time = at.Float(value, "time", 5.0f);
                                   if (trigger->time < 0.0f)
                                       at.At("time").Fail("must not be negative");
                                   return trigger;
                               });
    ScenarioData::RegisterStep("SessionNumberTrigger", {"sessionNumber"},
                               [](const nlohmann::json& value, const Context& at) {
                                   auto trigger = std::make_shared<SessionNumberTrigger>();
                                   trigger->sessionNumber = at.Int32(value, "sessionNumber", 2);
                                   return trigger;
                               });
    ScenarioData::RegisterStep("InGameTrigger", {}, [](const nlohmann::json&, const Context&) {
        return std::make_shared<InGameTrigger>();
    });
    ScenarioData::RegisterStep("OnGameViewScreenTrigger", {},
                               [](const nlohmann::json&, const Context&) {
                                   return std::make_shared<OnGameViewScreenTrigger>();
                               });
    ScenarioData::RegisterStep(
        "ScenarioCompletedTrigger", {"types"}, [](const nlohmann::json& value, const Context& at) {
            auto trigger = std::make_shared<ScenarioCompletedTrigger>();
            trigger->types = ScenarioData::ReadTutorialTypes(value, "types", at);
            return trigger;
        });
    ScenarioData::RegisterStep(
        "TriggersQueue", {"triggers"}, [](const nlohmann::json& value, const Context& at) {
            auto trigger = std::make_shared<TriggersQueue>();
            // Entries go through the same registry, so a queue may hold another queue.
            trigger->triggers = ScenarioData::ReadTriggers(value, "triggers", at);
            return trigger;
        });
    ScenarioData::RegisterCondition(
        "FacilityTierCondition", {"module", "type", "tierMin", "tierMax"},
        [](const nlohmann::json& value, const Context& at) {
            auto condition = std::make_shared<FacilityTierCondition>();
            condition->module = static_cast<ModuleType>(at.Int32(value, "module"));
            condition->type = static_cast<FacilityType>(at.Int32(value, "type"));
            condition->tierMin = at.Int32(value, "tierMin", 0);
            condition->tierMax = at.Int32(value, "tierMax", 0);
            // Both bounds fall back to 0, so a tierMin of 2 given without a tierMax is rejected
            // here.
            if (condition->tierMax < condition->tierMin) at.At("tierMax").Fail("is below tierMin");
            return condition;
        });
    ScenarioData::RegisterCondition(
        "ScenarioCompletedCondition", {"types", "reverse"},
        [](const nlohmann::json& value, const Context& at) {
            auto condition = std::make_shared<ScenarioCompletedCondition>();
            condition->types = ScenarioData::ReadTutorialTypes(value, "types", at);
            condition->reverse = at.Bool(value, "reverse", false);
            return condition;
        });
}

}  // namespace Project
