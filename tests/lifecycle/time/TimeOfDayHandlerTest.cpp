/*
 * Drives time-of-day handlers with a day clock that the tests set and advance by hand. A handler
 * finds the clock through the fake game's center; on activation it applies the entry for the
 * current time and puts one stamp per entry on the clock, and those stamps later fire the entries'
 * actions. Most tests watch the log that these actions write to, and the list of stamps shows what
 * is still scheduled. Entries have to be filled in before the object is activated, so handlers are
 * built on inactive objects.
 */
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/time/TimeOfDayHandler.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "lifecycle/GameRootFakes.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/TimeTypes.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/Random.h"
#include "platform/scene/Scene.h"

namespace {

using Core::DateTime;
using Core::TimeSpan;
using Platform::Engine::SceneManager;
using Project::IntradayTime;
using Project::TimeOfDayHandler;

class TimeOfDayHandlerTest : public ::testing::Test {
protected:
    // The clock is bound and running before the game hands it out, and the fixed seed makes the
    // random rolls repeatable.
    TimeOfDayHandlerTest() {
        clock.Bind(nullptr, nullptr);
        clock.RunTime();
        game.center.clock = &clock;
        Platform::Engine::Random::InitState(12345);
    }
    // The destructor body runs before the members are destroyed, so the scene's handlers go while
    // the clock and the log they refer to still exist.
    ~TimeOfDayHandlerTest() override { SceneManager::Reset(); }

    // A handler with entries at 06:00 ("morning") and 20:00 ("evening"), not yet enabled.
    TimeOfDayHandler& MakeHandler(float failChance = 0.0f) {
        // The object is inactive before the behaviour is added, so the handler can't enable itself
        // with an empty entry list. The scene owns the handler; callers get just a reference.
        auto& object = SceneManager::CreateScene("Center1").CreateObject("Lamp");
        object.SetActive(false);
        auto& handler = object.AddBehaviour<TimeOfDayHandler>();
        handler.entries.push_back(
            {IntradayTime(6, 0), failChance, {[this] { log.push_back("morning"); }}});
        handler.entries.push_back(
            {IntradayTime(20, 0), failChance, {[this] { log.push_back("evening"); }}});
        return handler;
    }
    void SetClock(int hours, int minutes) {
        clock.SetCenterDateTime(DateTime(2026, 5, 10, hours, minutes, 0));
    }
    // Moves the day clock by game hours, an hour per frame.
    void PassHours(int hours) {
        for (int i = 0; i < hours; ++i)
            clock.Advance(3600.0f / 120.0f);
    }

    Testing::FakeGame game;
    Project::IntradayTimeController clock;
    std::vector<std::string> log;
};

// An entry counts as reached only after its minute: at 06:00 the evening still holds, and at 06:01
// it is morning. Before the first entry of the day the last one applies, so 03:00 gives evening.
TEST_F(TimeOfDayHandlerTest, EnablingBringsTheObjectIntoThePartOfTheDay) {
    struct Case {
        int hours;
        int minutes;
        const char* expected;
    };
    const Case cases[] = {
        {12, 0, "morning"}, {3, 0, "evening"},  {6, 0, "evening"},
        {6, 1, "morning"},  {20, 0, "morning"}, {23, 59, "evening"},
    };
    TimeOfDayHandler& handler = MakeHandler();
    for (const Case& c : cases) {
        log.clear();
        // Disabling a handler leaves its cancelled stamps on the clock until they are passed.
        // Deactivating the clock clears them, so the count of two below covers this case's stamps
        // alone.
        clock.Deactivate();
        SetClock(c.hours, c.minutes);
        handler.GetSceneObject().SetActive(true);
        EXPECT_EQ(log, std::vector<std::string>{c.expected}) << c.hours << ":" << c.minutes;
        EXPECT_EQ(clock.Timestamps().size(), 2u);
        handler.GetSceneObject().SetActive(false);
    }
}

TEST_F(TimeOfDayHandlerTest, EntriesFireEveryDayUntilTheHandlerIsDisabled) {
    SetClock(12, 0);
    TimeOfDayHandler& handler = MakeHandler();
    handler.GetSceneObject().SetActive(true);
    // Drops the "morning" logged by the activation. The next 24 hours run from noon to noon and so
    // pass 20:00 first and 06:00 second.
    log.clear();
    PassHours(24);
    EXPECT_EQ(log, (std::vector<std::string>{"evening", "morning"}));
    clock.SetTime(TimeSpan(7, 0, 0));  // a jump back passes both entries once more
    EXPECT_EQ(log.size(), 4u);

    handler.GetSceneObject().SetActive(false);
    log.clear();
    PassHours(48);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(clock.Timestamps().empty()) << "cancelled stamps are dropped when passed";
}

TEST_F(TimeOfDayHandlerTest, RollsDecideAgainstTheFailChance) {
    // The activation roll must exceed the chance; a stamp's roll must not be below it.
    SetClock(12, 0);
    // A twin generator takes over the shared generator's state before the handler draws from it,
    // so it predicts each roll without using one up. Copying the state after the activation would
    // put it one roll behind.
    Platform::Engine::RandomGenerator expected(0);
    expected.SetState(Platform::Engine::Random::Shared().GetState());
    TimeOfDayHandler& handler = MakeHandler(0.5f);
    handler.GetSceneObject().SetActive(true);
    std::vector<std::string> wanted;
    if (expected.Value() > 0.5f) wanted.push_back("morning");
    // The clock starts at noon, so each day rolls for the evening first and the morning second.
    // Both rolls are drawn even when an entry fails, or the twin would fall out of step.
    for (int day = 0; day < 20; ++day) {
        if (!(expected.Value() < 0.5f)) wanted.push_back("evening");
        if (!(expected.Value() < 0.5f)) wanted.push_back("morning");
    }
    PassHours(24 * 20);
    EXPECT_EQ(log, wanted);
    // Up to 41 calls are possible, one from the activation and 40 from stamps. The bounds show
    // that some rolls passed and some failed.
    EXPECT_GT(log.size(), 5u);
    EXPECT_LT(log.size(), 36u);
}

TEST_F(TimeOfDayHandlerTest, WaitsForACenterClockTestingEverySecondFrame) {
    game.hasCenter = false;
    SetClock(12, 0);
    TimeOfDayHandler& handler = MakeHandler();
    handler.GetSceneObject().SetActive(true);
    EXPECT_TRUE(handler.IsWaitingForCenter());
    SceneManager::Update(0.016f);
    SceneManager::Update(0.016f);
    EXPECT_TRUE(log.empty());
    // The first two frames included one test for the center, which failed. The third frame makes
    // no test, so the handler notices the center in the fourth.
    game.hasCenter = true;
    SceneManager::Update(0.016f);
    EXPECT_TRUE(log.empty()) << "tested on every second frame only";
    SceneManager::Update(0.016f);
    EXPECT_EQ(log, std::vector<std::string>{"morning"});
    EXPECT_FALSE(handler.IsWaitingForCenter());

    // Disabled while waiting: the wait ends and nothing is scheduled later.
    handler.GetSceneObject().SetActive(false);
    clock.Deactivate();
    game.hasCenter = false;
    handler.GetSceneObject().SetActive(true);
    handler.SetEnabled(false);
    game.hasCenter = true;
    // Six frames would hold three tests for the center, enough for a wait that was still running
    // to schedule stamps.
    for (int frame = 0; frame < 6; ++frame)
        SceneManager::Update(0.016f);
    EXPECT_TRUE(clock.Timestamps().empty());
}

TEST_F(TimeOfDayHandlerTest, OrderSortsAndAHandlerWithoutEntriesDoesNothing) {
    TimeOfDayHandler& handler = MakeHandler();
    // The 22:30 entry goes in front of 06:00 and 20:00 to break the order; Order must move it to
    // the back.
    handler.entries.insert(handler.entries.begin(), {IntradayTime(22, 30), 0.0f, {}});
    handler.Order();
    EXPECT_EQ(handler.entries.front().timeOfDay, IntradayTime(6, 0));
    EXPECT_EQ(handler.entries.back().timeOfDay, IntradayTime(22, 30));

    handler.entries.clear();
    handler.GetSceneObject().SetActive(true);
    EXPECT_TRUE(clock.Timestamps().empty());
    EXPECT_EQ(handler.GetEntry(TimeSpan(12, 0, 0)), nullptr);
}

TEST_F(TimeOfDayHandlerTest, AuthoredHandlersSwitchObjectsBelowThem) {
    Project::RegisterLifecycleContent();
    // The first entry leaves out minutes and failChance, and the checks below expect it to take
    // effect at 06:00. The template is inactive, so its copy does nothing until it is activated.
    const auto lamp = Platform::Engine::ContentTypes::MakeTemplate(nlohmann::json::parse(R"({
        "name": "Lamp", "active": false,
        "behaviours": [{"type": "TimeOfDayHandler", "entries": [
            {"hours": 6, "setActive": [{"target": "Light", "active": false}]},
            {"hours": 20, "minutes": 30, "failChance": 0,
             "setActive": [{"target": "Light", "active": true}]}]}],
        "children": [{"name": "Light", "active": false}]
    })"),
                                                                   {"scenes/Center1.json", ""});
    SetClock(21, 0);
    auto& scene = SceneManager::CreateScene("Center1");
    auto& copy = SceneManager::Instantiate(*lamp, nullptr);
    ASSERT_EQ(copy.GetScene(), &scene);
    auto* handler = copy.GetBehaviour<TimeOfDayHandler>();
    ASSERT_NE(handler, nullptr) << "the handler is copied with its object";
    ASSERT_EQ(handler->entries.size(), 2u);
    EXPECT_EQ(handler->entries[1].timeOfDay, IntradayTime(20, 30));
    copy.SetActive(true);
    EXPECT_TRUE(copy.Find("Light")->ActiveSelf()) << "evening at 21:00";
    // Ten hours from 21:00 end at 07:00, which passes the 06:00 entry once and the 20:30 entry not
    // at all.
    PassHours(10);
    EXPECT_FALSE(copy.Find("Light")->ActiveSelf()) << "switched off at 06:00";

    try {
        TimeOfDayHandler::FromJson(nlohmann::json::parse(R"({"entries": [{"hours": 24}]})"),
                                   {"scenes/Center1.json", "/behaviours/0"});
        ADD_FAILURE() << "an hour of 24 was accepted";
    } catch (const Platform::Engine::ContentError& error) {
        // The field path joins the location passed in with the place inside the parsed object, so
        // an author can find the wrong value.
        EXPECT_EQ(error.Field(), "/behaviours/0/entries/0/hours");
    }
}

TEST_F(TimeOfDayHandlerTest, ADestroyedHandlerLeavesNoLiveStamp) {
    SetClock(12, 0);
    TimeOfDayHandler& handler = MakeHandler();
    handler.GetSceneObject().SetActive(true);
    log.clear();
    SceneManager::Destroy(handler.GetSceneObject());
    // Destroy alone doesn't finish the removal; the flush does. From here on the handler reference
    // is dangling and must not be used.
    SceneManager::FlushDestroyed();
    PassHours(24);  // would call into the destroyed handler otherwise
    EXPECT_TRUE(log.empty());
}

}  // namespace
