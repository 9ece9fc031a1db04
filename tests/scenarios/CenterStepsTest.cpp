#include <gtest/gtest.h>

#include "ScenarioFixture.h"
#include "economy/core/analytics/RateGameMessage.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/IntradayTimeSettings.h"
#include "lifecycle/time/IntradayTimeStatus.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "scenarios/engine/ScenarioSafety.h"
#include "scenarios/steps/CenterSteps.h"
#include "scenarios/steps/GameActionSteps.h"
#include "support/FakeCenter.h"

namespace Testing {

namespace {

using EngineTime = Platform::Engine::Time;

class CenterStepsTest : public ScenarioFixture {
protected:
    void SetUp() override {
        ScenarioFixture::SetUp();
        clock.Bind(&settings, &status);
        status.centerTime = Core::DateTime(2026, 5, 10, 10, 0, 0);
        clock.RunTime();
        center.clock = &clock;
        Project::Game::SetCurrentCenter(&center);
    }
    void TearDown() override {
        Project::Game::SetCurrentCenter(nullptr);
        EngineTime::SetTimeScale(1.0f);
        Project::ScenarioSafety::Reset();
        ScenarioFixture::TearDown();
    }

    Project::IntradayTimeSettings settings;
    Project::IntradayTimeStatus status;
    Project::IntradayTimeController clock;
    FakeCenter center;
};

// A scenario that stopped the time scale, paused the time system and the day clock and
// restricted input gives them back when a step fails and cancels it. Cancelled by the center's
// unload, it gives back the time scale and leaves the paused time to the unload (which pauses
// it itself; the next preparation runs it).
TEST_F(CenterStepsTest, AScenarioThatStoppedTimeGivesItBackWhenItEnds) {
    PrepareCenter({8112});
    Frames(1);
    EXPECT_EQ(ScenarioJournal(), (std::vector<std::string>{"given back"}));
    EXPECT_EQ(StatusOf(8112), Project::ScenarioStatus::Canceled);
    EXPECT_EQ(EngineTime::TimeScale(), 1.0f);
    EXPECT_TRUE(Time().TimeIsRunning());
    EXPECT_FALSE(clock.IsPaused());
    EXPECT_FALSE(Project::ScenarioSafety::HoldsInput());
}

TEST_F(CenterStepsTest, AnUnloadLeavesThePausedTimeToItselfButGivesBackTheTimeScale) {
    PrepareCenter({8110});
    Frames(1);
    ASSERT_EQ(ScenarioJournal(), (std::vector<std::string>{"stopped"}));
    EXPECT_EQ(EngineTime::TimeScale(), 0.0f);
    EXPECT_FALSE(Time().TimeIsRunning());
    EXPECT_TRUE(clock.IsPaused());
    UnloadCenter();
    EXPECT_EQ(EngineTime::TimeScale(), 1.0f);
    EXPECT_FALSE(Time().TimeIsRunning()) << "left to the unload";
    Time().RunTime();

    // Run by hand: the steps and their undo; the record is empty after a RunTime and a
    // ToggleRealtime on, so an end restores nothing more.
    auto stop = std::make_shared<Project::ToggleRealtime>();
    auto pause = std::make_shared<Project::PauseTimeStep>();
    auto run = std::make_shared<Project::RunTimeStep>();
    auto resume = std::make_shared<Project::ToggleRealtime>();
    resume->toggle = true;
    Core::SequenceSSM::RunDetached({stop, pause});
    EXPECT_TRUE(Project::ScenarioSafety::HoldsTime());
    EXPECT_TRUE(Project::ScenarioSafety::HoldsTimeScale());
    Core::SequenceSSM::RunDetached({run, resume});
    EXPECT_FALSE(Project::ScenarioSafety::HoldsTime());
    EXPECT_FALSE(Project::ScenarioSafety::HoldsTimeScale());
    EXPECT_TRUE(Time().TimeIsRunning());
    EXPECT_EQ(EngineTime::TimeScale(), 1.0f);
}

// The day clock takes the step's time one late frame after the step is entered, not inside
// Enter; cancelled before that frame the time is not set, completed it is set at once.
TEST_F(CenterStepsTest, SetTimeStepAppliesOneLateFrameLater) {
    const auto step = [] {
        auto set = std::make_shared<Project::SetTimeStep>();
        set->time = Project::IntradayTime(18, 30);
        return set;
    };
    clock.PauseTime();
    auto machine = Core::SequenceSSM::CreateAndRun({step()});
    EXPECT_EQ(clock.CenterTimeOfDay(), Core::TimeSpan(10, 0, 0));
    EXPECT_FALSE(machine->IsFinished());
    Frames(1);
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_EQ(clock.CenterTimeOfDay(), Core::TimeSpan(18, 30, 0));
    EXPECT_EQ(clock.CenterDateTime().Date(), Core::DateTime(2026, 5, 10).Date());

    auto cancelled = Core::SequenceSSM::CreateAndRun({step()});
    status.centerTime = Core::DateTime(2026, 5, 10, 9, 0, 0);
    cancelled->Interrupt(Core::InterruptionMode::Cancel);
    Frames(1);
    EXPECT_TRUE(cancelled->IsFailed());
    EXPECT_EQ(clock.CenterTimeOfDay(), Core::TimeSpan(9, 0, 0));
    auto completed = Core::SequenceSSM::CreateAndRun({step()});
    completed->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_TRUE(completed->IsCompleted());
    EXPECT_EQ(clock.CenterTimeOfDay(), Core::TimeSpan(18, 30, 0));
}

// The ads switch is the runner's and a reload forgets it; the rate-the-game step only publishes
// its message on the game's broker.
TEST_F(CenterStepsTest, AdsSwitchAndRatePrompt) {
    auto off = std::make_shared<Project::ToggleAds>();
    auto on = std::make_shared<Project::ToggleAds>();
    on->toggle = true;
    Core::SequenceSSM::RunDetached({off});
    EXPECT_FALSE(tutorial->AdsFeatures.Value());
    Core::SequenceSSM::RunDetached({on});
    EXPECT_TRUE(tutorial->AdsFeatures.Value());
    Core::SequenceSSM::RunDetached({off});
    EXPECT_TRUE(Project::Tutorial().AdsFeatures.Value()) << "a new runner starts with ads on";

    int prompts = 0;
    auto sub =
        Project::Game::MessageBroker()->Receive<Project::Messages::RateGameMessage>().Subscribe(
            [&prompts](const auto&) { ++prompts; });
    auto rate = Core::SequenceSSM::CreateAndRun({std::make_shared<Project::RateGameStep>()});
    EXPECT_TRUE(rate->IsCompleted());
    EXPECT_EQ(prompts, 1);
}

}  // namespace

}  // namespace Testing
