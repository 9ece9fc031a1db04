#include <gtest/gtest.h>

#include <typeinfo>

#include "GameRootSupport.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameCycleController.h"
#include "lifecycle/saves/SaveLocks.h"
#include "lifecycle/saves/SaveMeta.h"

using namespace Testing;
using Strings = std::vector<std::string>;

namespace {

class LoadingSequenceTest : public GameRootTest {
protected:
    void SetUp() override {
        GameRootTest::SetUp();
        InstallMarkerStates();
        Project::App::SetGameCycleController(nullptr);
        gameCycle = Core::ECF::CreateWithNewEntity<Project::GameCycleController>(&AppTemp());
        ASSERT_TRUE(gameCycle->Initialize().IsCompleted());
        Project::App::SetGameCycleController(gameCycle);
    }
    void TearDown() override {
        Project::ITutorial::SkipCenterScenarios = false;
        GameRootTest::TearDown();
    }
    // Each state by its class, or by the marker's name for a neighbour's state.
    static Strings Names(const Core::StackStates& states) {
        Strings names;
        for (const auto& state : states) {
            if (auto* marker = dynamic_cast<MarkerState*>(state.get()))
                names.push_back(marker->name);
            else
                names.push_back(Core::TypeUtilities::TypeName(typeid(*state)));
        }
        return names;
    }

    Project::GameCycleController* gameCycle = nullptr;
};

// The 29 steps of a new game with the intro; without the intro the video and the second
// loading screen are left out, and a saved game reads its save in place of making a state.
TEST_F(LoadingSequenceTest, TheLoadingSequenceIsTheTableInOrder) {
    const auto sequence = [](const char* makeState, bool intro) {
        Strings steps = {"Project::ForbidSave",
                         "DisableInputState",
                         "Project::CloseSessionState",
                         "Core::ActionState",
                         "Project::SetLoadingState",
                         "Project::SetLoadingState",
                         "Project::ServerTimeController::EnsureNetworkConnectionExists",
                         "Project::ServerTimeController::UpdateServerTimestamp",
                         "Core::ActionState",
                         makeState,
                         "Core::SetCurrentDimension",
                         "Project::SetLoadingState",
                         "Project::InitMainControllersForEntityTypes",
                         "Core::SetCurrentDimension",
                         "Project::InitMainControllersForEntityTypes",
                         "Core::SetCurrentDimension",
                         "Project::Game::ResetCenterStatuses",
                         "Project::InitOrCreate",
                         "Project::SetLoadingState",
                         "ResolveEventStatus",
                         "LoadLastCenterState",
                         "PrepareCurrentCenterState",
                         "Core::ActionState",
                         "Project::SetLoadingState"};
        if (intro) {
            steps.push_back("PlayVideoState");
            steps.push_back("Project::ShowLoadingScreen");
        }
        for (const char* last : {"SwitchToCenterState", "Core::ActionState",
                                 "Project::SendAutoEvent<Project::SessionStartEvent>"})
            steps.push_back(last);
        return steps;
    };
    const Strings newGame = Names(gameCycle->LoadingGameStates(nullptr));
    EXPECT_EQ(newGame.size(), 29u);
    EXPECT_EQ(newGame, sequence("Project::CreatingNewGameStateState", true));

    Project::ITutorial::SkipCenterScenarios = true;
    EXPECT_EQ(Names(gameCycle->LoadingGameStates(nullptr)),
              sequence("Project::CreatingNewGameStateState", false));
    Project::ITutorial::SkipCenterScenarios = false;
    const auto save = std::make_shared<Project::SaveMeta>(std::vector<std::uint8_t>{});
    EXPECT_EQ(Names(gameCycle->LoadingGameStates(save)),
              sequence("Project::LoadingGameStateState", false));
}

// Scenario steps share one lock: two forbids and one allow keep saving forbidden, the second
// allow lifts it. The loads forbid and allow with the flag alone, so a lock held across a load
// still forbids saving after it; the states without a lock object only set or recompute the
// flag.
TEST_F(LoadingSequenceTest, ScenarioLocksOutliveTheFlagAndALoad) {
    const auto run = [&](Core::StackStates states) {
        ASSERT_TRUE(Run(std::move(states))->IsCompleted());
    };
    run({std::make_shared<Project::ForbidSaveStep>(), std::make_shared<Project::ForbidSaveStep>(),
         std::make_shared<Project::AllowSaveStep>()});
    EXPECT_TRUE(gameCycle->IsSaveForbidden());
    run({std::make_shared<Project::ForbidSave>(), std::make_shared<Project::AllowSave>()});
    EXPECT_TRUE(gameCycle->IsSaveForbidden()) << "a load's allow keeps the scenario's lock";
    EXPECT_EQ(gameCycle->SaveLocks().size(), 1u);
    run({std::make_shared<Project::AllowSaveStep>()});
    EXPECT_FALSE(gameCycle->IsSaveForbidden());
    run({std::make_shared<Project::AllowSaveStep>()});  // nothing held: nothing to give back
    EXPECT_FALSE(gameCycle->IsSaveForbidden());

    const int fight = 0;  // a fight holds itself as the lock
    gameCycle->ForbidSave(&fight);
    gameCycle->ForbidSave(&fight);
    gameCycle->AllowSave(&fight);
    EXPECT_TRUE(gameCycle->IsSaveForbidden());
    gameCycle->AllowSave(&fight);
    EXPECT_FALSE(gameCycle->IsSaveForbidden());
}

TEST_F(LoadingSequenceTest, ANewGameNeedsItsConfigsAndResolvableDimensions) {
    // No asset system here, so no GlobalGameConfigs: the step fails instead of making nothing.
    auto machine = Run({gameCycle->CreatingNewGameStateState()});
    ASSERT_TRUE(machine->IsFailed());
    ASSERT_NE(machine->Error(), nullptr);
    EXPECT_EQ(machine->Error()->code, Project::ProjectErrors::Logic);
}

}  // namespace
