#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "facility/centers/CenterController.h"
#include "framework/entities/Entity.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "scenarios/engine/ScenarioComponents.h"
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

}  // namespace
