#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "facility/centers/CenterController.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/entities/Entity.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/scene/Scene.h"

using namespace Testing;
using Project::CenterStatus;
using Project::CenterType;
using Project::Game;
using Project::GameCycleState;

namespace {

// Every wait of the game cycle's flows, with what it waits on taken away meanwhile. Run under
// the sanitizers: a callback into a gone state or controller is a heap-use-after-free.
class WaitsTest : public GameTest {
protected:
    template <typename T>
    bool RunUntilLoadingAt() {
        return RunUntil([this] {
            const auto& flow = cycle->LoadingFlow();
            return flow && dynamic_cast<T*>(flow->CurrentState()) != nullptr;
        });
    }
    void DisableCycle() {
        cycle->Disable();
        cycle = nullptr;
    }
};

// The cloud refresh of Continue, and the one of the cloud check, answer after the game cycle was
// disabled: nothing is loaded.
TEST_F(WaitsTest, TheCycleGoesWhileTheCloudAnswers) {
    cloud->deferred = true;
    cycle->Continue();
    ASSERT_EQ(cloud->pendingLoads.size(), 1u);
    DisableCycle();
    cloud->pendingLoads[0](std::nullopt);
    loop->RunFrames(20);
    EXPECT_EQ(Game::GameState(), nullptr);

    Stop();
    cloud->deferred = false;
    cloud->pendingLoads.clear();
    Start();
    ContinueGame();
    cloud->deferred = true;
    cloud->ready.SetValue(true);  // sign-in completes during the session: the check starts
    ASSERT_EQ(cloud->pendingLoads.size(), 1u);
    DisableCycle();
    cloud->pendingLoads[0](std::nullopt);
    loop->RunFrames(20);
    EXPECT_NE(Game::GameState(), nullptr) << "the running game stays; no reload started";
}

// The game cycle disabled while its load waits for the time server: the flow goes with it.
TEST_F(WaitsTest, TheCycleGoesWhileTheLoadWaitsForTheServerTime) {
    cycle->Continue();
    ASSERT_TRUE(RunUntilLoadingAt<Project::ServerTimeController::UpdateServerTimestamp>());
    DisableCycle();
    loop->RunFrames(60);
    EXPECT_EQ(Game::GameState(), nullptr);
    EXPECT_TRUE(crashReports->empty());
}

// The game torn down while a center's scene loads: the load fails instead of reaching a gone
// center, and the player is offered a retry, which loads the game.
TEST_F(WaitsTest, TheGameGoesWhileTheCenterSceneLoads) {
    cycle->Continue();
    ASSERT_TRUE(RunUntilLoadingAt<Project::CenterController::LoadCenterState>());
    Game::Disable();
    ASSERT_TRUE(RunUntil([&] { return screens.LastTechMessage() != nullptr; }));
    EXPECT_EQ(screens.LastTechMessage()->first, Project::TechScreenMode::LoadingFailed);
    ASSERT_EQ(crashReports->size(), 1u);
    EXPECT_EQ(crashReports->front(),
              "Logic NewGame LoadCenterState: the center Center1 went while its scene loaded");
    screens.LastTechMessage()->second();
    ASSERT_TRUE(RunUntilSessionActive());
    EXPECT_EQ(Game::CurrentCenter()->CenterType(), CenterType::Center1);
}

// A relocation whose game is closed while it waits for the unload of the old center's scene is
// dropped with the game: it neither reports nor reloads anything.
TEST_F(WaitsTest, TheGameClosesWhileARelocationWaits) {
    ContinueGame();
    Game::GetCenter(CenterType::Center2)->SetCurrentStatus(CenterStatus::NotActive);
    Game::LoadCenter(CenterType::Center2);
    ASSERT_EQ(Game::GameInstanceController()->SessionState(), Project::SessionState::Relocation);
    Game::Disable();
    loop->RunFrames(20);
    EXPECT_TRUE(crashReports->empty());
    EXPECT_EQ(cycle->GameCycleState(), GameCycleState::SessionActive) << "no reload began";
}

// The center disabled while its own scene loads: the center load fails rather than touching it.
TEST_F(WaitsTest, TheCenterGoesWhileItsSceneLoads) {
    ContinueGame();
    auto* center2 = dynamic_cast<Project::CenterController*>(Game::GetCenter(CenterType::Center2));
    center2->SetCurrentStatus(CenterStatus::NotActive);
    Game::LoadCenter(CenterType::Center2);
    ASSERT_TRUE(RunUntil([&] { return center2->SceneHandle.IsValid(); }));
    center2->Disable();
    ASSERT_TRUE(RunUntil([&] { return !crashReports->empty(); }));
    EXPECT_EQ(crashReports->front(),
              "Relocation LoadCenterState: the center Center2 went while its scene loaded");
    ASSERT_TRUE(RunUntilSessionActive()) << "the game is loaded again";
}

}  // namespace

namespace {

// A center whose rooms cannot be restored (a reference leads to a room of another class): the
// error raised inside the scene's completion reaches the relocation, which reports it and loads
// the game again, instead of leaving the player on the loading screen.
TEST_F(WaitsTest, ACenterThatCannotBeRestoredEndsTheRelocationWithItsError) {
    ContinueGame();
    auto* center1 = dynamic_cast<Project::CenterController*>(Game::GetCenter(CenterType::Center1));
    ASSERT_TRUE(center1->EverLoaded());
    Game::GetCenter(CenterType::Center2)->SetCurrentStatus(CenterStatus::NotActive);
    Game::LoadCenter(CenterType::Center2);
    ASSERT_TRUE(RunUntil([&] {
        return Game::CurrentCenter() != nullptr &&
               Game::CurrentCenter()->CenterType() == CenterType::Center2 &&
               Game::GameInstanceController()->SessionState() != Project::SessionState::Relocation;
    }));
    Core::Entity* containment =
        Core::EntityReferenceUtility::GetRef(*center1->Entity(), Core::RefContext::ContainmentRoom);
    ASSERT_NE(containment, nullptr);
    Core::EntityReferenceUtility::AddReference(*center1->Entity(), containment,
                                               Core::RefContext::Laboratory);
    Game::LoadCenter(CenterType::Center1);
    ASSERT_TRUE(RunUntil([&] { return !crashReports->empty(); })) << "the relocation hangs";
    EXPECT_EQ(crashReports->front().rfind("Relocation", 0), 0u) << crashReports->front();
    ASSERT_TRUE(RunUntil([&] {
        return screens.LastTechMessage() != nullptr ||
               (cycle->LoadingFlow() && cycle->LoadingFlow()->IsFinished() &&
                cycle->GameCycleState() == GameCycleState::SessionActive);
    })) << "the game is neither loaded again nor shows the error";
}

}  // namespace
