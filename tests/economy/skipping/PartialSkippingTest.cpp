/*
 * Checks the rules of partial skipping without any UI: which settings row applies, when an ad is
 * spent, how cooldowns end and what survives a save. A test makes a job timer, wraps it in a skip
 * action and calls OnFinish as a completed ad would; the controller then cuts the job, spends one
 * ad and starts a cooldown in the status. Load swaps in a new controller, by default after passing
 * the status through its saved bytes. The last tests need no controller and cover row selection
 * from JSON and the byte layout of the status.
 */
#include "economy/skipping/PartialSkippingController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <vector>

#include "economy/EconomyContent.h"
#include "economy/core/EconomyFakes.h"
#include "economy/core/GoldenBytes.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/TimeSystem.h"
#include "lifecycle/time/TimeTestSupport.h"

namespace {

using Project::EntityInfoType;

// A loaded game with the partial-skipping controller on the session, a running time system on
// a fake server clock and the two rows A = [0, 60 min) (cooldown 5, cut 10) and
// B = [60 min, no maximum) (cooldown 30, cut 60), 3 ads a day per kind.
class PartialSkippingTest : public ::testing::Test {
protected:
    PartialSkippingTest() {
        Project::RegisterEconomyContent();
        game.UseTimeSystem(&time.system);
        settings.adsAmount = 3;
        settings.entityInfos = {{0.0f, true, 60.0f, 5.0f, 10.0f},
                                {60.0f, false, 0.0f, 30.0f, 60.0f}};
        // Subscribed before the first Load, because initializing a controller already sends a
        // signal for each idle kind and the tests count those too.
        completeSub =
            game.broker.Receive<Project::Messages::PartialSkippingCooldownComplete>().Subscribe(
                [this](const auto& message) { ++completed[message.Type]; });
        Load(false);
    }
    ~PartialSkippingTest() override {
        if (skipping) skipping->Disable();
        game.ClearControllers();
    }
    // A new controller; `reload` first sends the status through its saved bytes.
    void Load(bool reload = true) {
        // The old controller is bound to the status by raw pointer, so it is disabled and taken
        // off the game before the status or the controller is replaced.
        if (skipping) skipping->Disable();
        game.ClearControllers();
        if (reload) {
            const Core::SerializationContext context;
            Core::BinaryWriter writer;
            // The round trip keeps only what the saved form holds, so a reloaded test cannot lean
            // on state left in memory.
            status->SaveBinary(writer, &context);
            status = std::make_unique<Project::PartialSkippingStatusComponent>();
            Core::BinaryReader reader(writer.Bytes());
            status->LoadBinary(reader, &context);
        }
        skipping = std::make_unique<Project::PartialSkippingController>();
        skipping->Bind(&settings, status.get());
        game.SetController(Core::TypeAlias::PartialSkippingController, skipping.get());
        (void)skipping->Initialize();
    }
    // A research job of `total` minutes with `left` minutes to go and its skip action.
    std::shared_ptr<Project::SimpleTimer> Job(double total, double left) {
        // `jobDone` and `totalTime` belong to the latest job only. Call Action for a job before
        // making the next one, or it gets the wrong full duration.
        jobDone = false;
        auto timer = time.system.AddTimer(static_cast<float>(left * 60.0),
                                          [this](Project::ITimer&) { jobDone = true; });
        totalTime = static_cast<float>(total * 60.0);
        return timer;
    }
    Project::SkipTimeAction Action(const std::shared_ptr<Project::SimpleTimer>& timer) {
        // `totalTime` is read in the body, after the argument has been evaluated, so
        // Action(Job(120, 45)) already sees the 7200 seconds set by Job.
        return Project::SkipTimeAction(Project::AdSource::PartialSkippingResearch,
                                       EntityInfoType::Research, totalTime, timer);
    }
    Project::EntityInfo& Research() { return skipping->GetEntityInfo(EntityInfoType::Research); }
    double MinutesLeft(const Project::SimpleTimer& timer) const {
        return timer.TimeLeft().TotalSeconds() / 60.0;
    }
    void RunMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i)
            time.Frame(60.0);
    }
    void DayStep() { game.broker.Publish(Project::Messages::DayTimerCompleted{}); }

    Testing::FakeEconomyGame game;
    Testing::TimeSystemFixture time;
    Project::PartialSkippingSettings settings;
    // Declared before the controller, so it is destroyed after it.
    std::unique_ptr<Project::PartialSkippingStatusComponent> status =
        std::make_unique<Project::PartialSkippingStatusComponent>();
    std::unique_ptr<Project::PartialSkippingController> skipping;
    std::map<EntityInfoType, int> completed;
    // Declared after `completed`, so it is destroyed before the map its callback writes to.
    Platform::Rx::Subscription completeSub;
    bool jobDone = false;
    float totalTime = 0.0f;
};

TEST_F(PartialSkippingTest, TheCutFollowsTheTimeLeftAndTheCooldownTheFullDuration) {
    const auto timer = Job(120, 45);
    Action(timer).OnFinish();
    EXPECT_NEAR(MinutesLeft(*timer), 35.0, 1e-6) << "row A by the 45 minutes left";
    ASSERT_NE(Research().Timer, nullptr);
    EXPECT_NEAR(MinutesLeft(*Research().Timer), 30.0, 1e-6) << "row B by the 120 minutes";
    EXPECT_EQ(Research().AdsAmount.Value(), 2);
    EXPECT_FALSE(skipping->CanSkip(EntityInfoType::Research));
    EXPECT_TRUE(skipping->CanSkip(EntityInfoType::Module)) << "each kind has its own state";

    // A second finished ad in the cooldown (a double tap) neither spends nor cuts.
    Action(timer).OnFinish();
    EXPECT_NEAR(MinutesLeft(*timer), 35.0, 1e-6);
    EXPECT_EQ(Research().AdsAmount.Value(), 2);

    // The count is already above zero from the signal at start, so the test compares against it
    // instead of expecting 1.
    const int before = completed[EntityInfoType::Research];
    RunMinutes(30);
    EXPECT_EQ(Research().Timer, nullptr);
    EXPECT_EQ(completed[EntityInfoType::Research], before + 1);
    EXPECT_TRUE(skipping->CanSkip(EntityInfoType::Research));
    // 45 minutes less the cut of 10 and the 30 already run leaves these last 5.
    RunMinutes(5);
    EXPECT_TRUE(jobDone);
}

TEST_F(PartialSkippingTest, AJobWithLessTimeLeftThanTheCutCompletesAtTheNextUpdate) {
    const auto timer = Job(20, 4);
    // The cut of 10 is more than the 4 minutes left. The job's callback does not run inside
    // OnFinish; it waits for the time system's next update.
    Action(timer).OnFinish();
    EXPECT_FALSE(jobDone);
    time.Frame(0.1);
    EXPECT_TRUE(jobDone);
    // The frame took 0.1 seconds off the 5 minutes, which the tolerance of 0.01 minutes (0.6
    // seconds) covers.
    EXPECT_NEAR(MinutesLeft(*Research().Timer), 5.0, 0.01) << "row A by the 20 minutes";
}

TEST_F(PartialSkippingTest, WithoutAdsLeftNothingIsCutEvenAfterTheCooldownEnds) {
    for (int i = 0; i < 3; ++i) {
        // Both times fall in row A: the cut takes 25 minutes to 15, and the 5 minutes run below
        // are just the cooldown, so the next round can skip again.
        const auto timer = Job(30, 25);
        Action(timer).OnFinish();
        EXPECT_NEAR(MinutesLeft(*timer), 15.0, 1e-6);
        RunMinutes(5);
    }
    EXPECT_EQ(Research().AdsAmount.Value(), 0);
    EXPECT_EQ(Research().Timer, nullptr);
    // No cooldown is running here, so the empty budget alone is what blocks the skip.
    EXPECT_FALSE(skipping->CanSkip(EntityInfoType::Research));
    const auto timer = Job(30, 25);
    Action(timer).OnFinish();
    EXPECT_NEAR(MinutesLeft(*timer), 25.0, 1e-6);
    EXPECT_EQ(Research().AdsAmount.Value(), 0) << "never below zero";

    // After the refill, a job that has already ended spends nothing.
    DayStep();
    // This resets `jobDone`, and the earlier jobs still need at least 4 minutes, so only this
    // half-minute job can set it in the next minute.
    const auto ended = Job(30, 0.5);
    RunMinutes(1);
    ASSERT_TRUE(jobDone);
    Action(ended).OnFinish();
    EXPECT_EQ(Research().AdsAmount.Value(), 3);
    EXPECT_EQ(Research().Timer, nullptr);
}

TEST_F(PartialSkippingTest, ADayStepRefillsEveryKindAndARunningCooldownGoesOn) {
    Action(Job(120, 45)).OnFinish();
    // Takes the cooldown from 30 minutes to 20. The day step must leave that figure alone while it
    // takes the budget from 2 back to 3.
    RunMinutes(10);
    DayStep();
    for (EntityInfoType type :
         {EntityInfoType::Module, EntityInfoType::Research, EntityInfoType::Mystic})
        EXPECT_EQ(skipping->GetEntityInfo(type).AdsAmount.Value(), 3);
    ASSERT_NE(Research().Timer, nullptr);
    EXPECT_NEAR(MinutesLeft(*Research().Timer), 20.0, 1e-6);
}

TEST_F(PartialSkippingTest, BudgetsFillOnTheFirstLoadOnlyAndACooldownThatEndedWhileAwayEndsAtLoad) {
    // The new game's list is in refill order.
    ASSERT_EQ(status->EntityInfos.size(), 3u);
    EXPECT_EQ(status->EntityInfos[0]->Type, EntityInfoType::Module);
    EXPECT_EQ(status->EntityInfos[1]->Type, EntityInfoType::Research);
    EXPECT_EQ(status->EntityInfos[2]->Type, EntityInfoType::Mystic);
    EXPECT_EQ(completed[EntityInfoType::Module], 1) << "one signal per idle kind at start";

    Action(Job(120, 45)).OnFinish();
    // Disabled before the clock moves, so the old controller cannot end the cooldown itself. Load
    // disables it once more, so Disable has to bear a second call.
    skipping->Disable();
    time.clock.Advance(31 * 60);  // away for longer than the cooldown
    Load();
    EXPECT_EQ(Research().AdsAmount.Value(), 2) << "a later load keeps the saved budget";
    EXPECT_EQ(Research().Timer, nullptr);
    // One signal from the start and one for the cooldown that ended while away.
    EXPECT_EQ(completed[EntityInfoType::Research], 2);

    // A cooldown still running at load goes on and ends on time.
    Action(Job(120, 45)).OnFinish();
    skipping->Disable();
    time.clock.Advance(10 * 60);
    Load();
    ASSERT_NE(Research().Timer, nullptr);
    EXPECT_NEAR(MinutesLeft(*Research().Timer), 20.0, 1e-6);
    // 10 minutes away and 20 here make up the full 30. The load sent no signal for the running
    // cooldown, so its end brings the count from 2 to 3.
    RunMinutes(20);
    EXPECT_EQ(Research().Timer, nullptr);
    EXPECT_EQ(completed[EntityInfoType::Research], 3);
}

TEST_F(PartialSkippingTest, ADamagedStatusBodyIsRefusedWhole) {
    const Core::SerializationContext context;
    Core::BinaryWriter writer;
    // The count promises two entries, but the bytes stop after the first one: type 0, no timer,
    // budget 5. A load that filled the list as it read would leave that entry behind, while the
    // checks below want the old three entries and the flag.
    writer.WriteInt32(2);
    writer.WriteInt32(0);
    writer.WriteBool(false);
    writer.WriteInt32(5);  // the second entry and the flag are missing
    Core::BinaryReader reader(writer.Bytes());
    EXPECT_ANY_THROW(status->LoadBinary(reader, &context));
    EXPECT_EQ(status->EntityInfos.size(), 3u);
    EXPECT_TRUE(status->Initialized);
}

// Rows are first match in order, on seconds against minutes.
TEST(PartialSkippingSettingsTest, RowSelection) {
    Project::PartialSkippingSettings settings;
    // The rows overlap from 30 to 60 minutes on purpose, so the order decides there. The second
    // row leaves out its maximum and has no upper limit.
    settings.FromJson(nlohmann::json::parse(R"({"adsAmount": 2, "entityInfos": [
        {"minThreshold": 10, "setMaxThreshold": true, "maxThreshold": 60, "cooldown": 5, "skipTime": 10},
        {"minThreshold": 30, "cooldown": 30, "skipTime": 60}]})"));
    struct Case {
        float seconds;
        float cooldown;
        float cut;
    };
    // 599 seconds is below both rows and gives 0. 600 is exactly 10 minutes, and the minimum is
    // included. 3599 fits both rows and takes the first. 3600 is exactly 60 minutes, which the
    // first row's maximum excludes, so the second applies. Results are in seconds: a cooldown of 5
    // minutes comes back as 300.
    for (const Case& c : {Case{599, 0, 0}, Case{600, 300, 600}, Case{3599, 300, 600},
                          Case{3600, 1800, 3600}, Case{1e6f, 1800, 3600}}) {
        EXPECT_FLOAT_EQ(settings.GetCooldownTime(c.seconds), c.cooldown) << c.seconds;
        EXPECT_FLOAT_EQ(settings.GetReduceTime(c.seconds), c.cut) << c.seconds;
    }
    // A negative cooldown and an unknown key are both refused.
    EXPECT_ANY_THROW(
        settings.FromJson(nlohmann::json::parse(R"({"entityInfos": [{"cooldown": -1}]})")));
    EXPECT_ANY_THROW(settings.FromJson(nlohmann::json::parse(R"({"adsAmount": 2, "extra": 1})")));
    EXPECT_EQ(settings.AdsAmount(), 2) << "a refused read changes nothing";
}

}  // namespace

namespace {

TEST(PartialSkippingStatusTest, BodyIsCountThenTypeOptionalTimerAndBudgetThenTheFlag) {
    Project::RegisterEconomyContent();
    Project::PartialSkippingStatusComponent status;
    // Asking for a kind that is not in the list adds its entry.
    status.GetEntityInfo(EntityInfoType::Research).AdsAmount.SetValue(3);
    status.Initialized = true;
    // Integers take four bytes, lowest first. After the two leading bytes come the count 1, the
    // type 2 for Research, a 0 for no timer, the budget 3 and the flag. A change in this order or
    // these widths would make existing saves unreadable.
    EXPECT_EQ(Testing::RecordOf(status),
              Testing::Join({{0x52, 0x9C}, {1, 0, 0, 0}, {2, 0, 0, 0}, {0}, {3, 0, 0, 0}, {1}}));
    // Now the optional part is present, so the reader has to step over a timer to reach the budget
    // and the flag.
    status.GetEntityInfo(EntityInfoType::Research).Timer = std::make_shared<Project::SimpleTimer>(
        Core::DateTime(2026, 1, 1, 0, 0, 0), Core::DateTime(2026, 1, 1, 0, 30, 0), nullptr);
    const auto loaded =
        Testing::ReadRecord<Project::PartialSkippingStatusComponent>(Testing::RecordOf(status));
    // Still one entry: the second GetEntityInfo call found the one already there.
    ASSERT_EQ(loaded->EntityInfos.size(), 1u);
    EXPECT_EQ(loaded->EntityInfos[0]->Type, EntityInfoType::Research);
    ASSERT_NE(loaded->EntityInfos[0]->Timer, nullptr);
    EXPECT_EQ(loaded->EntityInfos[0]->Timer->FinishTime(), Core::DateTime(2026, 1, 1, 0, 30, 0));
    EXPECT_EQ(loaded->EntityInfos[0]->AdsAmount.Value(), 3);
    EXPECT_TRUE(loaded->Initialized);
}

}  // namespace
