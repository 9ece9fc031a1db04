#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "support/LogCapture.h"

using namespace Testing;
using Project::Game;
using Project::GameCycleState;

namespace {

class GameCycleTest : public GameTest {};

// The first start of the game: no saves, so a new game with tutorials; the session ends in game
// with its first session counted, and the loading progress only ever goes up the sequence's
// steps.
TEST_F(GameCycleTest, ContinueWithoutSavesStartsANewGame) {
    LogCapture log;
    std::vector<float> progress;
    auto sub = Project::SetLoadingState::ManualProgress().Changes().Subscribe(
        [&](float value) { progress.push_back(value); });
    cycle->Continue();
    ASSERT_TRUE(RunUntilSessionActive());
    Project::GameInstanceController* session = Game::GameInstanceController();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->SessionState(), Project::SessionState::InGame);
    EXPECT_EQ(session->SessionsCount(), 1);
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.3f, 0.7f, 0.75f, 0.85f, 0.95f}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    for (auto& e : log.Entries()) std::printf("%d %s\n", (int)e.level, e.message.c_str());
    for (auto& r : screens.requests) std::printf("screen %d %d\n", r.elementType, r.shown);
}

}  // namespace
