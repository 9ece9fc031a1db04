#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/cards/ChestMechanicController.h"
#include "economy/offers/VipCampaignController.h"
#include "economy/store/MasterOfCoins.h"
#include "lifecycle/contracts/ScenarioStep.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/scene/SceneObject.h"
#include "scenarios/steps/ToggleScenarioStep.h"

namespace Project {

// The current center's rewarded-ad offers put an offer of this kind in place of the current one.
class GenerateAdsOffer final : public ClonableStep<GenerateAdsOffer> {
public:
    AdsOffer::OfferType offer = AdsOffer::OfferType::Money;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<GenerateAdsOffer>& Fields();
};

// The next opening of a chest of type toOverride opens one of type `type`.
class OverrideNextChest final : public ClonableStep<OverrideNextChest> {
public:
    ChestType toOverride = ChestType::Rare;
    ChestType type = ChestType::Rare;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<OverrideNextChest>& Fields();
};

class StartLimitedOffer final : public ClonableStep<StartLimitedOffer> {
public:
    LimitedOfferType type = LimitedOfferType::Starter;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<StartLimitedOffer>& Fields();
};

// Publishes RateGameMessage on the game's broker.
class RateGameStep final : public ClonableStep<RateGameStep> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<RateGameStep>& Fields();
};

// The runner's AdsFeaturesActive: on true, off false.
class ToggleAds final : public ClonableStep<ToggleAds, ToggleScenarioStep> {
public:
    static const Platform::Engine::FieldTable<ToggleAds>& Fields();

protected:
    void ToggleOn() override;
    void ToggleOff() override;
};

// The engine's time scale: on 1, off 0 (the time system and the server clock go on).
class ToggleRealtime final : public ClonableStep<ToggleRealtime, ToggleScenarioStep> {
public:
    static const Platform::Engine::FieldTable<ToggleRealtime>& Fields();

protected:
    void ToggleOn() override;
    void ToggleOff() override;
};

// Moves the first highlight of the tag onto the first monster of the current center.
class SetMarkAtMonsterPosition final : public ClonableStep<SetMarkAtMonsterPosition> {
public:
    std::string monsterMarkTag;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<SetMarkAtMonsterPosition>& Fields();
};

// Writes its message to the log as an information line.
class DebugMessageStep final : public ClonableStep<DebugMessageStep> {
public:
    std::string message;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<DebugMessageStep>& Fields();
};

// Marks agents for the HUD's off-screen pointers: those of Targets() now, those that join later,
// and unmarks those that leave; the first item of MarkingStopped() ends it and unmarks the rest.
// The marking outlives the step (a subclass gives the four sources).
class MarkTutorialAgents : public ScenarioStep {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    // The agents marked now (empty before Enter).
    std::vector<Platform::Engine::SceneObject*> Marked() const {
        return marking.value ? marking.value->list : std::vector<Platform::Engine::SceneObject*>{};
    }

protected:
    using Node = Platform::Engine::SceneObject*;
    virtual std::vector<Node> Targets() = 0;
    virtual Platform::Rx::Observable<Node> TargetAdded() = 0;
    virtual Platform::Rx::Observable<Node> TargetRemoved() = 0;
    virtual Platform::Rx::Observable<Platform::Rx::Unit> MarkingStopped() = 0;

private:
    struct Marking {
        std::vector<Node> list;
        Platform::Rx::CompositeDisposable sub;
        Platform::Rx::Subscription stop;
    };
    Fresh<std::shared_ptr<Marking>> marking;
};

void RegisterGameActionStepTypes();

}  // namespace Project
