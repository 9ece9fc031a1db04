/*
 * Drives the weekly event's controller through its states on a clock the tests set. ApplyStatus
 * fixes the window from Friday 07:00 to Monday 07:00 and a timer moves the status on as frames
 * run: Scheduled, ReadyToStart, and after the end the next Scheduled. Travelling makes the event
 * Active and builds its center, and only an Active window counts as completed when it ends. After
 * a load, ResolveEventStatus first corrects a status the clock has overtaken, and a center load or
 * ApplyEventState then acts on it. The rest covers tutorials, the shipped data, the reward
 * rotation and the saved records.
 */
#include "economy/events/Event_1Controller.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "economy/EconomyContent.h"
#include "economy/core/EconomyFakes.h"
#include "economy/core/GoldenBytes.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/reactive/ReactiveMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeTestSupport.h"

namespace {

using Core::DateTime;
using Project::EventStatus;

// A loaded game in Center1 with the weekly event's controller announced, on a server clock
// the test sets.
class WeeklyEventTest : public ::testing::Test {
protected:
    // The time system and both controllers are announced before the event is bound, and it is
    // bound before it follows the centers, because a center load makes it work on the instance and
    // statistics given here.
    WeeklyEventTest() {
        Project::RegisterEconomyContent();
        game.UseTimeSystem(&time.system);
        game.broker.Publish(Core::Initialized<Project::ICenterController>{&center});
        game.broker.Publish(Core::Initialized<Project::IEventController>{&event});
        settings.cards = {Project::CardId::Dacre, Project::CardId::Brontal, Project::CardId::Lumo};
        event.Bind(&settings, &instance, &statistics);
        event.FollowCenters();
        finished = game.broker.Receive<Project::Messages::EventFinishedMessage>().Subscribe(
            [this](const auto&) { ++finishedMessages; });
    }
    // Server time moves on in frames of one minute.
    void RunUntil(DateTime when) {
        // Stops at the first frame that reaches the given time and runs no frame if the clock is
        // already there. Setting the clock directly therefore fires no timer until a further frame
        // runs.
        while (time.clock.now < when)
            time.Frame(60.0);
    }
    // Runs one state as a sequence of its own. The callback must have reported completion by the
    // time CreateAndRun returns, so this suits states that finish without waiting for a frame.
    void RunState(Core::StackStatePtr state) {
        bool completed = false;
        const auto machine = Core::SequenceSSM::CreateAndRun(
            [&](Core::IStackStateMachine& m) { completed = m.IsCompleted(); }, {std::move(state)});
        EXPECT_TRUE(completed);
    }
    EventStatus Status() { return instance.eventStatus.Value(); }

    Testing::FakeEconomyGame game;
    Testing::TimeSystemFixture time;
    // The wallet pointer leads into game, so game has to be declared before the center. The same
    // order destroys the event and the subscription while the game and its broker still exist.
    Testing::FakeCenter center = [this] {
        Testing::FakeCenter c;
        c.wallet = &game.center1;
        return c;
    }();
    Project::EventSettingsComponent settings;
    Project::EventInstanceComponent instance;
    Project::EventStatisticsComponent statistics;
    Project::Event_1Controller event;
    Platform::Rx::Subscription finished;
    int finishedMessages = 0;
};

TEST_F(WeeklyEventTest, TheWindowIsTheComingFridayToMondayAndTheStatusFollowsServerTime) {
    time.clock.now = DateTime(2026, 3, 4, 12, 0, 0);  // a Wednesday
    event.ApplyStatus(EventStatus::None);
    EXPECT_EQ(Status(), EventStatus::Scheduled);
    EXPECT_EQ(instance.startTime, DateTime(2026, 3, 6, 7, 0, 0));
    EXPECT_EQ(instance.finishTime, DateTime(2026, 3, 9, 7, 0, 0));
    // While the event is scheduled, the time left runs to the start: Wednesday 12:00 to Friday
    // 07:00 is 43 hours, or 1 day and 19 hours.
    EXPECT_EQ(event.TimeLeft(), Core::TimeSpan(1, 19, 0, 0));

    // Stops one frame short of the opening. The next one-minute frame lands exactly on 07:00,
    // which shows that the start belongs to the window.
    RunUntil(DateTime(2026, 3, 6, 6, 59, 0));
    EXPECT_EQ(Status(), EventStatus::Scheduled);
    RunUntil(DateTime(2026, 3, 6, 7, 0, 0));
    EXPECT_EQ(Status(), EventStatus::ReadyToStart);
    EXPECT_TRUE(event.AvailableForTravel());

    // The player went there: the window's end completes it and schedules the next one.
    event.ApplyStatus(EventStatus::Active);
    // The end is exact as well: the frame that reaches Monday 07:00 already completes the event.
    // The new window is the Friday after it, the 13th, and not the one that has just closed.
    RunUntil(DateTime(2026, 3, 9, 7, 0, 0));
    EXPECT_EQ(statistics.eventsCompleted, 1);
    EXPECT_EQ(finishedMessages, 1);
    EXPECT_EQ(Status(), EventStatus::Scheduled);
    EXPECT_EQ(instance.startTime, DateTime(2026, 3, 13, 7, 0, 0));

    // Not visited: the window closes without a completion.
    RunUntil(DateTime(2026, 3, 16, 7, 0, 0));
    EXPECT_EQ(statistics.eventsCompleted, 1);
    EXPECT_EQ(Status(), EventStatus::Scheduled);
    EXPECT_EQ(instance.startTime, DateTime(2026, 3, 20, 7, 0, 0));
    EXPECT_THROW(event.ApplyStatus(static_cast<EventStatus>(7)), std::out_of_range);
}

TEST_F(WeeklyEventTest, ANewWindowStartsReadyWhenTheServerTimeIsInsideIt) {
    // Covers both edges of the window. On Friday at 08:00 and on Monday at 06:59 the running
    // window is kept, so its start lies in the past. Monday 07:00 is already outside, and the
    // start moves on to the 13th.
    const struct {
        DateTime now;
        EventStatus status;
        DateTime start;
    } cases[] = {
        {DateTime(2026, 3, 6, 8, 0, 0), EventStatus::ReadyToStart, DateTime(2026, 3, 6, 7, 0, 0)},
        {DateTime(2026, 3, 9, 6, 59, 0), EventStatus::ReadyToStart, DateTime(2026, 3, 6, 7, 0, 0)},
        {DateTime(2026, 3, 9, 7, 0, 0), EventStatus::Scheduled, DateTime(2026, 3, 13, 7, 0, 0)},
        {DateTime(2021, 10, 20, 0, 0, 0), EventStatus::Scheduled, DateTime(2021, 10, 22, 7, 0, 0)},
    };
    for (const auto& c : cases) {
        time.clock.now = c.now;
        event.ApplyStatus(EventStatus::Finished);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(instance.startTime, c.start);
    }
    // Finished was applied four times above, yet the index is 0, so it is not a count of those
    // calls.
    EXPECT_EQ(statistics.eventAbsoluteIndex, 0) << "before the first window ended";
}

TEST_F(WeeklyEventTest, ASaveLeftActiveAndLoadedAfterTheWindowCompletesAndGoesHome) {
    time.clock.now = DateTime(2026, 3, 7, 12, 0, 0);
    event.ApplyStatus(EventStatus::None);
    event.ApplyStatus(EventStatus::Active);
    // Puts the player in the event center, as the save had it, so that the return to Center1 below
    // is a real change.
    game.instance.Controller()->SetCurrentCenterType(Project::CenterType::Event1);
    const Testing::Bytes saved = Testing::RecordOf(instance);
    // Drops the timer armed for the first session. Otherwise it could fire once the clock has
    // jumped and finish the event before the loading states run.
    event.PurgeTimer();

    time.clock.now = DateTime(2026, 3, 10, 9, 0, 0);
    auto loaded = Testing::ReadRecord<Project::EventInstanceComponent>(saved);
    EXPECT_EQ(loaded->eventStatus.Value(), EventStatus::Active);
    // The status alone is taken from the loaded record. The window stays as it was set on Saturday
    // the 7th, so it ended on the 9th, before the clock's new time.
    instance.eventStatus.SetValue(loaded->eventStatus.Value());
    // Resolving moves the status on and sends the player home, but counts nothing yet. The
    // completion, its message and the next window follow when the center load is announced.
    RunState(std::make_shared<Project::ResolveEventStatus>(Project::CenterType::Event1));
    EXPECT_EQ(Status(), EventStatus::WaitingForComplete);
    EXPECT_EQ(game.instance.Controller()->CurrentCenterType(), Project::CenterType::Center1);
    EXPECT_EQ(statistics.eventsCompleted, 0) << "counted when the center is prepared";

    Project::Game::OnCenterLoad()->OnNext({});
    EXPECT_EQ(statistics.eventsCompleted, 1);
    EXPECT_EQ(finishedMessages, 1);
    EXPECT_EQ(Status(), EventStatus::Scheduled);
    EXPECT_EQ(instance.startTime, DateTime(2026, 3, 13, 7, 0, 0));
}

TEST_F(WeeklyEventTest, ASaveLeftReadyAndLoadedAfterTheWindowFinishesWithoutACompletion) {
    time.clock.now = DateTime(2026, 3, 7, 12, 0, 0);
    event.ApplyStatus(EventStatus::None);
    ASSERT_EQ(Status(), EventStatus::ReadyToStart);
    event.PurgeTimer();
    time.clock.now = DateTime(2026, 3, 11, 0, 0, 0);
    // A window that was ready but never entered resolves to Finished and not to
    // WaitingForComplete. ApplyEventState then schedules the next window without counting or
    // publishing anything.
    RunState(std::make_shared<Project::ResolveEventStatus>(Project::CenterType::Event1));
    EXPECT_EQ(Status(), EventStatus::Finished);
    RunState(std::make_shared<Project::ApplyEventState>(Project::CenterType::Event1));
    EXPECT_EQ(statistics.eventsCompleted, 0);
    EXPECT_EQ(finishedMessages, 0);
    EXPECT_EQ(Status(), EventStatus::Scheduled);
}

TEST_F(WeeklyEventTest, TheTimerLivesOnlyWhileACenterIsLoaded) {
    time.clock.now = DateTime(2026, 3, 4, 12, 0, 0);
    event.ApplyStatus(EventStatus::None);
    ASSERT_NE(event.Timer(), nullptr);
    // Reaches the controller through FollowCenters, called in the fixture's constructor. Unloading
    // drops the timer but leaves the status and the window untouched.
    Project::Game::OnCenterUnload()->OnNext({});
    EXPECT_EQ(event.Timer(), nullptr);
    // Runs past the opening on Friday 07:00, which would have changed the status had the timer
    // still been there.
    RunUntil(DateTime(2026, 3, 6, 8, 0, 0));
    EXPECT_EQ(Status(), EventStatus::Scheduled) << "no timer while no center is loaded";
    // Loading arms the timer again for a start that is already an hour old. One more frame, from
    // 08:00 to 08:01, is enough to fire it.
    Project::Game::OnCenterLoad()->OnNext({});
    RunUntil(DateTime(2026, 3, 6, 8, 1, 0));
    EXPECT_EQ(Status(), EventStatus::ReadyToStart) << "a passed time fires at the next update";
}

TEST_F(WeeklyEventTest, AnEventControllerGoneWhileItsTimerWaitsIsNotReached) {
    time.clock.now = DateTime(2026, 3, 4, 12, 0, 0);
    {
        // The controller is declared after the components it is bound to, so it is destroyed
        // before them. Its timer is still waiting at that point, and running past Friday 07:00
        // must not call into any of the three.
        Project::EventInstanceComponent otherInstance;
        Project::EventStatisticsComponent otherStatistics;
        Project::Event_1Controller other;
        other.Bind(&settings, &otherInstance, &otherStatistics);
        other.ApplyStatus(EventStatus::None);
        ASSERT_NE(other.Timer(), nullptr);
    }
    RunUntil(DateTime(2026, 3, 6, 8, 0, 0));
    EXPECT_EQ(Status(), EventStatus::None) << "the gone controller's timer reached nothing";
    Project::Game::OnCenterLoad()->OnNext({});  // only the live controller answers
    EXPECT_EQ(Status(), EventStatus::ReadyToStart);
}

TEST_F(WeeklyEventTest, TheFirstTravelOfAWindowBuildsTheEventCenter) {
    Core::BlueprintLibrary blueprints;
    // The id 777 is what centerConfig is set to below, and centerType 50 lets the built center be
    // found later as CenterType::Event1.
    blueprints.Add(Core::BlueprintLibrary::ReadBlueprint(nlohmann::json::parse(R"({
        "name": "Event1Center", "id": 777,
        "components": [{"component": "TypeComponent", "value": {"alias": 10010}},
                       {"component": "CenterModulesSettings", "value": {"centerType": 50}}]})")));
    // Set returns the source used before. It is put back at the end of the test, because the
    // library here is a local and must not stay registered after it is gone.
    Core::IBlueprintSource* previous = Core::BlueprintSource::Set(&blueprints);
    settings.centerConfig = 777;

    time.clock.now = DateTime(2026, 3, 4, 12, 0, 0);
    event.ApplyStatus(EventStatus::None);
    // The event is still Scheduled, so the request is ignored: no center is built and everLoaded
    // stays false.
    event.TravelToEventCenter();
    EXPECT_FALSE(statistics.everLoaded) << "not before the window opens";

    RunUntil(DateTime(2026, 3, 6, 8, 0, 0));
    ASSERT_EQ(Status(), EventStatus::ReadyToStart);
    // The relocation that follows logs that the fake session entity has no dimension; the
    // event's side of the travel is what is checked here.
    event.TravelToEventCenter();
    // Building and activating the center takes some frames. Together they last half a second, far
    // too little to reach the end of the window.
    for (int i = 0; i < 5; ++i)
        time.Frame(0.1);
    EXPECT_TRUE(statistics.everLoaded);
    const auto& centers = Core::DimensionsUtility::GetDimension(Core::DimensionName::Event1)
                              .GetEntitiesByType(Core::TypeAlias::CenterController);
    EXPECT_EQ(centers.size(), 1u);
    EXPECT_EQ(Status(), EventStatus::Active);
    Project::ICenterController* center = Project::Game::GetCenter(Project::CenterType::Event1);
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->CurrentStatus(), Project::CenterStatus::Active);

    // The window's end throws the event center away with the window.
    RunUntil(DateTime(2026, 3, 9, 7, 1, 0));
    EXPECT_EQ(statistics.eventsCompleted, 1);
    EXPECT_EQ(Project::Game::GetCenter(Project::CenterType::Event1), nullptr);
    Core::BlueprintSource::Set(previous);
}

// The first travel makes the event's tutorials in its dimension: the welcome only before the
// first completed event, the oneShot ones always, the repeated ones only after a completed one.
TEST_F(WeeklyEventTest, TheTravelMakesTheEventTutorials) {
    // Stands in for the tutorial runner and keeps the configs in the order they arrive. Appending
    // joins several calls into one list, so the comparison below also checks the order of the
    // welcome, oneShot and repeated groups.
    class RecordingTutorial final : public Project::ITutorial {
    public:
        bool IsAnyScenarioActive() const override { return false; }
        void AddTutorialObject(const std::string&) override {}
        void RemoveTutorialObject(const std::string&) override {}
        void CreateScenariosEntities(Core::DimensionName dimension,
                                     const std::vector<std::int32_t>& configs) override {
            EXPECT_EQ(dimension, Core::DimensionName::Event1);
            made.insert(made.end(), configs.begin(), configs.end());
        }
        std::vector<std::int32_t> made;
    };
    RecordingTutorial tutorial;
    game.broker.Publish(Core::Initialized<Project::ITutorial>{&tutorial});
    Core::BlueprintLibrary blueprints;
    blueprints.Add(Core::BlueprintLibrary::ReadBlueprint(nlohmann::json::parse(R"({
        "name": "Event1Center", "id": 777,
        "components": [{"component": "TypeComponent", "value": {"alias": 10010}},
                       {"component": "CenterModulesSettings", "value": {"centerType": 50}}]})")));
    Core::IBlueprintSource* previous = Core::BlueprintSource::Set(&blueprints);
    settings.centerConfig = 777;
    settings.welcomeTutorial = 901;
    settings.oneShotTutorials = {902, 903};
    settings.repeatedTutorials = {904};

    const struct {
        int eventsCompleted;
        std::vector<std::int32_t> made;
    } cases[] = {{0, {901, 902, 903}}, {1, {902, 903, 904}}, {3, {902, 903, 904}}};
    for (const auto& c : cases) {
        tutorial.made.clear();
        statistics.eventsCompleted = c.eventsCompleted;
        // Removes the center built by the case before. With it still in place the travel would
        // find a center and make no tutorials.
        Project::Game::PurgeEventCenter(Project::CenterType::Event1);
        time.clock.now = DateTime(2026, 3, 6, 8, 0, 0);
        // The clock stands an hour into the window, so applying None leads straight to
        // ReadyToStart and the travel is accepted without waiting for the timer.
        event.ApplyStatus(EventStatus::None);
        event.TravelToEventCenter();
        EXPECT_EQ(tutorial.made, c.made) << "after " << c.eventsCompleted << " events";
        for (int i = 0; i < 3; ++i)
            time.Frame(0.1);
        tutorial.made.clear();
        event.TravelToEventCenter();
        EXPECT_TRUE(tutorial.made.empty()) << "an event center already built makes none";
    }
    // Withdraws the runner before the local object goes out of scope, so that nothing asks it
    // afterwards.
    game.broker.Publish(Core::Initialized<Project::ITutorial>{nullptr});
    Core::BlueprintSource::Set(previous);
}

TEST(ShippedEventTest, TheEventBuildsTheShippedEventCenter) {
    // Follows the shipped data from end to end: the controller's blueprint gives centerConfig,
    // assets.json turns that id into a file name, and the blueprint in that file gives the center
    // type. A mismatch at any step would leave the event without its center.
    Project::RegisterEconomyContent();
    const auto read = [](const std::string& file) {
        std::ifstream stream(std::string(PARAVAULT_SOURCE_DIR) + "/data/" + file);
        return nlohmann::json::parse(stream);
    };
    Project::EventSettingsComponent shipped;
    const nlohmann::json controller = read("blueprints/Event1Controller.json");
    for (const auto& entry : controller.at("components"))
        if (entry.at("component") == "EventSettingsComponent") shipped.FromJson(entry.at("value"));
    std::string blueprint;
    const nlohmann::json assets = read("assets.json");
    for (const auto& asset : assets.at("assets"))
        if (asset.at("id") == shipped.centerConfig) blueprint = asset.at("asset");
    ASSERT_FALSE(blueprint.empty()) << "centerConfig names no asset";
    // Stays 0 if the blueprint has no CenterModulesSettings, so a missing component fails the
    // comparison below as well.
    int centerType = 0;
    const nlohmann::json center = read(blueprint);
    for (const auto& entry : center.at("components"))
        if (entry.at("component") == "CenterModulesSettings")
            centerType = entry.at("value").at("centerType");
    EXPECT_EQ(centerType, 50);
    EXPECT_EQ(shipped.cards.size(), 3u);
}

TEST_F(WeeklyEventTest, TheRewardRotatesWithTheWeekAndTheStatusesRoundTrip) {
    statistics.eventAbsoluteIndex = 5;
    // The index wraps around the list of cards: 5 modulo 3 is 2, which selects the third card set
    // in the fixture.
    EXPECT_EQ(event.RewardCard(), Project::CardId::Lumo) << "index 5 of 3: the third";

    statistics.everLoaded = true;
    statistics.eventsCompleted = 4;
    const auto loaded =
        Testing::ReadRecord<Project::EventStatisticsComponent>(Testing::RecordOf(statistics));
    EXPECT_TRUE(loaded->everLoaded);
    EXPECT_EQ(loaded->eventAbsoluteIndex, 5);
    EXPECT_EQ(loaded->eventsCompleted, 4);

    instance.eventStatus.SetValue(EventStatus::Active);
    instance.startTime = DateTime(2026, 3, 6, 7, 0, 0);
    Testing::Bytes bytes = Testing::RecordOf(instance);
    // The record has 2 bytes of alias, 1 byte of status and 16 bytes after it, which puts the
    // status at offset 2. Active is stored as 30, and 31 is no status, so reading it has to fail.
    EXPECT_EQ(bytes.size(), 2u + 1u + 16u);
    EXPECT_EQ(bytes[2], 30);
    bytes[2] = 31;
    EXPECT_THROW(Testing::ReadRecord<Project::EventInstanceComponent>(bytes),
                 Core::SerializationError);
}

}  // namespace
