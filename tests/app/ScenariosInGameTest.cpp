#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleController.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "scenarios/engine/ScenarioComponents.h"
#include "scenarios/engine/Triggers.h"
#include "scenarios/engine/Tutorial.h"

using namespace Testing;
using Project::AuxiliaryTutorialType;
using Project::CenterStatus;
using Project::CenterType;
using Project::Game;

namespace {

class ScenariosInGameTest : public GameTest {
protected:
    Project::Tutorial* Runner() { return dynamic_cast<Project::Tutorial*>(Game::Tutorial()); }
    std::size_t ScenariosIn(Core::DimensionName realm) {
        return Game::GameState()
            ->GetRealm(realm)
            .GetEntitiesByType(Core::TypeAlias::Scenario)
            .size();
    }
};

// The shipped game: the first center's introduction is made at its first load, armed when the
// center is prepared, runs once and is recorded; the second center's scenario, made at its
// first visit, runs after it. Reloading the game makes neither again.
TEST_F(ScenariosInGameTest, TheShippedScenariosRunInTheirCenters) {
    ContinueGame();
    ASSERT_NE(Runner(), nullptr);
    ASSERT_TRUE(RunUntil([this] {
        return Runner()->IsCompleted(AuxiliaryTutorialType::Introduction);
    })) << "scenarios in Realm1: "
        << ScenariosIn(Core::DimensionName::Realm1);
    EXPECT_FALSE(Runner()->IsAnyScenarioActive());
    EXPECT_EQ(ScenariosIn(Core::DimensionName::Realm1), 0u) << "a completed oneShot one goes";

    auto* second = dynamic_cast<Project::CenterController*>(Game::GetCenter(CenterType::Center2));
    ASSERT_NE(second, nullptr);
    second->SetCurrentStatus(CenterStatus::NotActive);
    Game::LoadCenter(CenterType::Center2);
    ASSERT_TRUE(
        RunUntil([this] { return Runner()->IsCompleted(AuxiliaryTutorialType::Contract2); }));
    EXPECT_EQ(Runner()->StatusComponent()->completed,
              (std::vector<AuxiliaryTutorialType>{AuxiliaryTutorialType::Introduction,
                                                  AuxiliaryTutorialType::Contract2}));

    cycle->TryCreateAutoSave(false);
    Stop();
    Start();
    ContinueGame();
    Play(3);
    ASSERT_NE(Runner(), nullptr);
    EXPECT_TRUE(Runner()->IsCompleted(AuxiliaryTutorialType::Contract2));
    EXPECT_EQ(ScenariosIn(Core::DimensionName::Realm1), 0u);
    EXPECT_EQ(ScenariosIn(Core::DimensionName::Realm2), 0u);
}

// The triggers and conditions that read the session and the center, on the shipped game.
TEST_F(ScenariosInGameTest, SessionAndCenterTriggersReadTheGame) {
    ContinueGame();
    int fired = 0;
    const auto arm = [&fired](Project::ScenarioTrigger& trigger) {
        trigger.AddListener([&fired] { ++fired; });
        trigger.Enable();
    };
    Project::SessionNumberTrigger second;
    arm(second);
    EXPECT_EQ(fired, 0) << "the first session of a new game";
    Project::InGameTrigger inGame;
    arm(inGame);
    EXPECT_EQ(fired, 1);

    // A built room with facilities of the current center, as shipped.
    auto* center = dynamic_cast<Project::CenterController*>(Game::CurrentCenter());
    ASSERT_NE(center, nullptr);
    const Project::FacilitiesModuleController* room = nullptr;
    for (Project::IModule* module : center->InnerModules()) {
        auto* facilities = dynamic_cast<Project::FacilitiesModuleController*>(module);
        if (facilities != nullptr && facilities->CurrentState() == Project::ModuleState::Built &&
            !facilities->Facilities().empty())
            room = facilities;
    }
    ASSERT_NE(room, nullptr);
    const Project::FacilityBehaviour& facility = *room->Facilities().front();
    const int tier = facility.CurrentTier();
    Project::FacilityTierCondition condition;
    condition.module = room->ModuleType();
    condition.type = facility.FacilityType();
    const std::pair<std::pair<int, int>, bool> ranges[] = {
        {{tier, tier}, true}, {{tier - 1, tier + 1}, true}, {{tier + 1, tier + 9}, false}};
    for (const auto& [range, met] : ranges) {
        condition.tierMin = range.first;
        condition.tierMax = range.second;
        EXPECT_EQ(condition.IsMet(), met) << range.first << ".." << range.second;
    }
    condition.tierMin = tier;
    condition.tierMax = tier;
    condition.module =
        static_cast<Project::ModuleType>(static_cast<int>(room->ModuleType()) + 1000);
    EXPECT_FALSE(condition.IsMet()) << "no room of that type is built";

    cycle->TryCreateAutoSave(false);
    Stop();
    Start();
    ContinueGame();
    Project::SessionNumberTrigger later;
    arm(later);
    EXPECT_EQ(fired, 2) << "any later session";
}

}  // namespace
