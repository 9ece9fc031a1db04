/*
 * Plays the shipped game through the GameTest fixture to check research across a restart, along
 * with the skipping budgets and research texts of a new game. The helpers look everything up
 * afresh on each call, because a restart replaces the controllers and their data. Time away is
 * simulated by moving the clock between quitting and the next start.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/research/ResearchController.h"
#include "economy/skipping/PartialSkippingController.h"
#include "framework/assets/AssetSystem.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/app/Application.h"

using namespace Testing;
using Project::CenterStatus;
using Project::CenterType;
using Project::Game;

namespace {

// Throws rather than returning null, so a missing controller fails the test with a message instead
// of a crash.
Project::ResearchController& Research() {
    auto* controller = dynamic_cast<Project::ResearchController*>(Game::ResearchController());
    if (controller == nullptr) throw std::logic_error("no research controller");
    return *controller;
}

// The reference is good for the current run only; after QuitAndComeBackAfter, call this again.
Project::ResearchData& ByName(const char* name) {
    Project::ResearchData* data = Research().GetResearch(Core::AssetSystem::Hash(name));
    if (data == nullptr) throw std::logic_error(std::string(name) + " is not configured");
    return *data;
}

// The shipped game: researches bought in one session count in the next, and a level that ended
// while the game was closed is done when it loads again.
class ResearchFlowTest : public GameTest {
protected:
    // Sleep needs the loop that Stop destroys, so it comes between Quit and Stop. Stop then saves
    // the advanced clock, and the new run begins that many seconds later.
    void QuitAndComeBackAfter(double seconds) {
        Platform::Application::Quit();
        Sleep(seconds);
        Stop();
        Start();
        cycle->Continue();
        ASSERT_TRUE(RunUntilSessionActive());
    }
};

TEST_F(ResearchFlowTest, ALevelThatEndsWhileAwayIsDoneAtTheNextLoad) {
    ContinueGame();
    Project::CurrencyCost::GetCurrency(Project::Currency::Cash)
        ->amount.SetValue(Core::BigNumber(5000));
    Project::ResearchData& engineers = ByName("Research_Engineers");
    ASSERT_NE(Game::CurrentCenter(), nullptr);
    ASSERT_NE(Game::CurrentCenter()->Obelisk(), nullptr);
    EXPECT_EQ(Game::CurrentCenter()->Obelisk()->Level(), 1);
    EXPECT_TRUE(engineers.HasRequiredTrackLevel()) << "track level 0 at obelisk level 1";
    ASSERT_TRUE(Research().StartResearch(engineers));
    // The first call made the level active, so a repeat is refused and the active count stays at
    // 1.
    EXPECT_FALSE(Research().StartResearch(engineers)) << "one level at a time";
    EXPECT_EQ(Research().Active().Count(), 1);
    // The open-location level as though it had been started (its track level is far off).
    ByName("Research_OpenMarsh").status->timer =
        Game::TimeSystem()->AddTimer(60.0f, [](Project::ITimer&) {});
    // The starting point for the last check: the center must be locked now for its later status to
    // prove the unlock.
    ASSERT_EQ(Game::GetCenter(CenterType::Center2)->CurrentStatus(), CenterStatus::Locked);

    // 3600 seconds away is well past the 60-second timer set above, so both levels end while no
    // game is running.
    QuitAndComeBackAfter(3600);
    EXPECT_EQ(ByName("Research_Engineers").Level(), 1);
    EXPECT_EQ(Research().engineerLevel.Value(), 2);
    // Both count as finished: the engineers level that was bought and the open-location level
    // given a timer by hand.
    EXPECT_EQ(Research().FinishedResearches().size(), 2u);
    EXPECT_EQ(Research().Active().Count(), 0);
    EXPECT_EQ(ByName("Research_OpenMarsh").Level(), 1);
    // Finished before the centers registered, it unlocked Center2 at the center load.
    EXPECT_EQ(Game::GetCenter(CenterType::Center2)->CurrentStatus(), CenterStatus::NotActive);
}

TEST_F(ResearchFlowTest, ANewGameHasItsSkippingBudgetsAndResearchTextsNameTheirCenter) {
    ContinueGame();
    // The cast gives null if the entry is another kind of research, which the assertion below
    // catches before the pointer is used.
    const auto* marsh = dynamic_cast<const Project::OpenLocationResearchInfo*>(
        ByName("Research_OpenMarsh").research);
    ASSERT_NE(marsh, nullptr);
    const auto pairs = marsh->TokenValuePairs(*marsh->Record(1));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first.Key, "[center]");
    EXPECT_EQ(pairs[0].second, "Center 2");

    auto* skipping = Project::PartialSkippingController::Current();
    ASSERT_NE(skipping, nullptr);
    EXPECT_EQ(skipping->MaxAdsAmount(), 5);
    // In a new game nothing has been spent, so the research budget equals the maximum of 5.
    EXPECT_EQ(skipping->GetEntityInfo(Project::EntityInfoType::Research).AdsAmount.Value(), 5);
    EXPECT_TRUE(skipping->CanSkip(Project::EntityInfoType::Module));
}

}  // namespace
