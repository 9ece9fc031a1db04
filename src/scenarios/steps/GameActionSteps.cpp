/*
 * Carries out scenario steps that reach into other game systems: offers, chests, the rating
 * request, ads, the time scale, a marker and the log. The one-shot steps look their system up on
 * entry, act if it is there and report completion either way, so an absent system does not stall
 * the scenario. MarkTutorialAgents goes on working after it has completed, through subscriptions
 * held by a shared marking object. The second half builds the field tables that describe the
 * steps' authored data and registers the steps by name.
 */
#include "scenarios/steps/GameActionSteps.h"

#include <algorithm>

#include "economy/core/analytics/RateGameMessage.h"
#include "economy/offers/AdsOffersController.h"
#include "facility/centers/CenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/rx/MessageBroker.h"
#include "scenarios/engine/ScenarioSafety.h"
#include "scenarios/engine/Tutorial.h"
#include "scenarios/steps/StepFields.h"
#include "scenarios/steps/TutorialWorld.h"
#include "scenarios/ui/TutorialHighlights.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;

namespace {

// Null when no tutorial runs or when it is of another class. The callers ask again each time
// instead of keeping the pointer, since the marking callbacks may fire long after the step.
Tutorial* Runner() {
    return dynamic_cast<Tutorial*>(Game::Tutorial());
}

}  // namespace

void GenerateAdsOffer::Enter(Core::IStackStateMachine& stateMachine) {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    // Two things can be absent here, the center and its offers controller; the conditional keeps
    // the second cast from reading through a null center.
    if (auto* offers = center ? dynamic_cast<AdsOffersController*>(center->AdsOffers) : nullptr)
        offers->GenerateTargetOffer(offer);
    stateMachine.StateCompleted(this);
}

void OverrideNextChest::Enter(Core::IStackStateMachine& stateMachine) {
    if (auto* chests = dynamic_cast<ChestMechanicController*>(Game::Chests()))
        chests->OverrideNextChest(toOverride, type);
    stateMachine.StateCompleted(this);
}

void StartLimitedOffer::Enter(Core::IStackStateMachine& stateMachine) {
    if (auto* coins = dynamic_cast<MasterOfCoins*>(Game::MasterOfCoins()))
        coins->StartLimitedOffer(type);
    stateMachine.StateCompleted(this);
}

void RateGameStep::Enter(Core::IStackStateMachine& stateMachine) {
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::RateGameMessage{});
    stateMachine.StateCompleted(this);
}

void ToggleAds::ToggleOn() {
    if (Tutorial* tutorial = Runner()) tutorial->AdsFeatures.SetValue(true);
}

void ToggleAds::ToggleOff() {
    if (Tutorial* tutorial = Runner()) tutorial->AdsFeatures.SetValue(false);
}

// The record in ScenarioSafety and the engine's scale change together. Switching on sets the scale
// to exactly 1, whatever it was before the stop.
void ToggleRealtime::ToggleOn() {
    ScenarioSafety::TimeStopped(false);
    Platform::Engine::Time::SetTimeScale(1.0f);
}

void ToggleRealtime::ToggleOff() {
    ScenarioSafety::TimeStopped(true);
    Platform::Engine::Time::SetTimeScale(0.0f);
}

// Places the mark once, at the monster's position on entry; the mark does not follow a monster
// that walks on. Without a mark or a monster the step logs an error and still completes.
void SetMarkAtMonsterPosition::Enter(Core::IStackStateMachine& stateMachine) {
    auto* highlights = Core::UI::Highlights::TutorialManager::Instance();
    auto* mark = highlights ? highlights->First(monsterMarkTag) : nullptr;
    ITutorialWorld* world = ITutorialWorld::Current();
    std::shared_ptr<ITutorialAgent> monster = world ? world->FirstMonster() : nullptr;
    Platform::Engine::SceneObject* node = monster ? monster->Node() : nullptr;
    if (mark == nullptr || node == nullptr)
        Platform::Log::Error("SetMarkAtMonsterPosition: no mark " + monsterMarkTag +
                             " or no monster in the center");
    else
        Platform::Rotation::SetWorldPosition(mark->GetSceneObject(), node->Position());
    stateMachine.StateCompleted(this);
}

void DebugMessageStep::Enter(Core::IStackStateMachine& stateMachine) {
    Platform::Log::Info(message);
    stateMachine.StateCompleted(this);
}

// Marks the present targets, then subscribes to arrivals, departures and the stop signal, and
// completes at once. The list in the shared state, not the runner, is the record of what has to be
// unmarked later.
void MarkTutorialAgents::Enter(Core::IStackStateMachine& stateMachine) {
    auto state = std::make_shared<Marking>();
    marking.value = state;
    Tutorial* tutorial = Runner();
    for (Node node : Targets()) {
        if (node == nullptr) continue;
        // Listed even without a runner, so that Marked() and the duplicate check below stay right.
        state->list.push_back(node);
        if (tutorial) tutorial->AddMarkedObject(node);
    }
    // The two callbacks hold the state weakly because the state owns their subscriptions; a strong
    // pointer would form a cycle that only disposing could break.
    std::weak_ptr<Marking> weak = state;
    state->sub.Add(TargetAdded().Subscribe([weak](Node node) {
        // A node announced again is ignored, so it is listed and marked once. This also covers a
        // target that was in Targets() and is then reported as added.
        auto held = weak.lock();
        if (!held || node == nullptr ||
            std::find(held->list.begin(), held->list.end(), node) != held->list.end())
            return;
        held->list.push_back(node);
        if (Tutorial* runner = Runner()) runner->AddMarkedObject(node);
    }));
    state->sub.Add(TargetRemoved().Subscribe([weak](Node node) {
        auto held = weak.lock();
        if (!held) return;
        auto it = std::find(held->list.begin(), held->list.end(), node);
        // A node that was not listed was not marked by this step, so the runner is not asked to
        // unmark it.
        if (it == held->list.end()) return;
        held->list.erase(it);
        if (Tutorial* runner = Runner()) runner->RemoveMarkedObject(node);
    }));
    // The marking keeps itself alive until it is told to stop.
    state->stop = MarkingStopped().First().Subscribe([state](Platform::Rx::Unit) mutable {
        // Arrivals and departures are cut off first, so the list cannot change while it is walked
        // below.
        state->sub.Dispose();
        // The runner is looked up now, as the one present on entry may be gone. Without one the
        // list is still cleared.
        Tutorial* runner = Runner();
        for (Node node : state->list)
            if (runner) runner->RemoveMarkedObject(node);
        state->list.clear();
        // The callback owns the state and the state owns the callback's subscription. Moving the
        // pointer into a local breaks that ring and keeps the state alive until this function
        // ends, even if disposing the subscription destroys the callback and its captures.
        auto keep = std::move(state);
        keep->stop.Dispose();
    });
    // The scenario goes on while the marking stays active; its end comes from MarkingStopped(),
    // not from the step.
    stateMachine.StateCompleted(this);
}

// The authored forms.

namespace {

// Reads a chest type as a number in two checks: first the range 0 to 255, then the list of named
// values. A number inside the range that matches no case leaves the switch and is reported as a
// failure. A new chest type has to be added to the cases before data can use it.
Platform::Engine::ValueReader<ChestType> Chest() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        const auto type = static_cast<ChestType>(F::Number<std::int32_t>(0, 255)(v, at));
        switch (type) {
            case ChestType::Rare:
            case ChestType::Epic:
            case ChestType::Rare_Gems:
            case ChestType::Epic_Gems:
            case ChestType::Free:
            case ChestType::Free_Epic:
            case ChestType::Ads_Reward_Epic:
            case ChestType::Tutorial_Doruv:
            case ChestType::Tutorial_Thessa:
            case ChestType::Event_Drifter:
                return type;
        }
        at.Fail("names no chest type");
    };
}

// Field table for a step whose only authored value is its toggle. Each T gets its own static
// table, built on the first call.
template <typename T>
const FieldTable<T>& Toggled() {
    static const auto table = FieldTable<T>().Field("toggle", &T::toggle, F::Bool());
    return table;
}

}  // namespace

const FieldTable<GenerateAdsOffer>& GenerateAdsOffer::Fields() {
    using T = GenerateAdsOffer;
    static const auto table = FieldTable<T>().Field(
        "offer", &T::offer, F::Enum<AdsOffer::OfferType>({{"Money", AdsOffer::OfferType::Money}}));
    return table;
}

const FieldTable<OverrideNextChest>& OverrideNextChest::Fields() {
    using T = OverrideNextChest;
    // Both types are required, so data that leaves one out does not fall back to the Rare defaults
    // of the class.
    static const auto table = FieldTable<T>()
                                  .Required("toOverride", &T::toOverride, Chest())
                                  .Required("type", &T::type, Chest());
    return table;
}

const FieldTable<StartLimitedOffer>& StartLimitedOffer::Fields() {
    using T = StartLimitedOffer;
    static const auto table =
        FieldTable<T>().Required("type", &T::type,
                                 F::Enum<LimitedOfferType>({{"Starter", LimitedOfferType::Starter},
                                                            {"Neat", LimitedOfferType::Neat}}));
    return table;
}

const FieldTable<RateGameStep>& RateGameStep::Fields() {
    // The step has no authored values; the empty table is still needed, because registration and
    // reading go through Fields().
    static const auto table = FieldTable<RateGameStep>();
    return table;
}

const FieldTable<ToggleAds>& ToggleAds::Fields() {
    return Toggled<ToggleAds>();
}

const FieldTable<ToggleRealtime>& ToggleRealtime::Fields() {
    return Toggled<ToggleRealtime>();
}

const FieldTable<SetMarkAtMonsterPosition>& SetMarkAtMonsterPosition::Fields() {
    using T = SetMarkAtMonsterPosition;
    static const auto table =
        FieldTable<T>().Required("monsterMarkTag", &T::monsterMarkTag, F::String());
    return table;
}

const FieldTable<DebugMessageStep>& DebugMessageStep::Fields() {
    using T = DebugMessageStep;
    static const auto table = FieldTable<T>().Required("message", &T::message, F::String());
    return table;
}

// The strings are the names the steps are registered under, so renaming a class must leave its
// string alone or change the data with it. MarkTutorialAgents is not registered here: its four
// sources are pure virtual, so it cannot be created by itself.
void RegisterGameActionStepTypes() {
    StepFields::Register<GenerateAdsOffer>("GenerateAdsOffer");
    StepFields::Register<OverrideNextChest>("OverrideNextChest");
    StepFields::Register<StartLimitedOffer>("StartLimitedOffer");
    StepFields::Register<RateGameStep>("RateGameStep");
    StepFields::Register<ToggleAds>("ToggleAds");
    StepFields::Register<ToggleRealtime>("ToggleRealtime");
    StepFields::Register<SetMarkAtMonsterPosition>("SetMarkAtMonsterPosition");
    StepFields::Register<DebugMessageStep>("DebugMessageStep");
}

}  // namespace Project
