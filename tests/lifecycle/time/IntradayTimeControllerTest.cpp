/*
 * Moves a game clock through the day and checks which timestamps fire, in what order, and where
 * the date ends up. Most tests share a fixture that binds the clock to its own settings and
 * status, starts it at 10:00 and advances it by hand; one runs it on the engine loop instead.
 * Stamps add their names to a list as they fire. The rest covers binding to an entity, the
 * hour-and-minute value type, the saved bytes and the reading of settings from JSON.
 */
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/time/IntradayTimeController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/IntradayTime.h"
#include "lifecycle/time/TimeTypes.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

namespace {

using Core::DateTime;
using Core::TimeSpan;
using Project::IntradayTime;
using Project::IntradayTimestamp;

TimeSpan At(int hours, int minutes, int seconds = 0) {
    return TimeSpan(hours, minutes, seconds);
}

class DayClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Bind leaves the clock paused, so RunTime has to come after it or Advance would move
        // nothing.
        clock.Bind(&settings, &status);
        status.centerTime = DateTime(2026, 5, 10, 10, 0, 0);
        clock.RunTime();
    }

    // A stamp that logs its name (and whether the clock was jumping) when called.
    Project::IntradayTimeController::TimestampPtr Stamp(TimeSpan at, const std::string& name,
                                                        bool repeat = false) {
        // The callback writes to the fixture's list. A trailing "*" marks a stamp that fired
        // during a SetTime jump, not in normal running.
        return clock.Schedule(at, repeat, [this, name](IntradayTimestamp&) {
            fired.push_back(clock.IsRewind() ? name + "*" : name);
        });
    }
    // Moves the clock by game seconds in one frame.
    void Pass(double gameSeconds) { clock.Advance(static_cast<float>(gameSeconds / 120.0)); }

    // Settings and status are declared before the clock, so they are destroyed after it and the
    // pointers given to Bind stay valid for its whole life.
    Project::IntradayTimeSettings settings;
    Project::IntradayTimeStatus status;
    Project::IntradayTimeController clock;
    std::vector<std::string> fired;
};

TEST_F(DayClockTest, FiresStampsInTheWindowAfterThePreviousTimeUpToTheNewOne) {
    Stamp(At(10, 0), "at previous");
    Stamp(At(10, 1), "inside");
    Stamp(At(10, 2), "at new");
    Stamp(At(10, 3), "after");
    // Goes from 10:00 to 10:02. The start is excluded and the end included, so a stamp lying
    // exactly on a frame boundary fires in one frame and not again in the next.
    Pass(120);
    EXPECT_EQ(fired, (std::vector<std::string>{"inside", "at new"}));
    EXPECT_EQ(clock.CenterTimeOfDay(), At(10, 2));
    EXPECT_EQ(clock.Timestamps().size(), 2u) << "fired one-off stamps are removed";
}

TEST_F(DayClockTest, AFramePassingMidnightFiresTheLateStampsThenTheMorningOnes) {
    status.centerTime = DateTime(2026, 5, 10, 23, 58, 0);
    Stamp(At(0, 1), "00:01");
    Stamp(At(0, 0), "00:00");
    Stamp(At(23, 59), "23:59");
    Stamp(At(23, 57), "23:57");
    // 23:58 plus 240 seconds is 00:02 the next day. The frame is handled as the rest of the old
    // day, then the new day from 00:00 inclusive, so midnight itself is not lost and 23:57 stays
    // in the past.
    Pass(240);
    EXPECT_EQ(fired, (std::vector<std::string>{"23:59", "00:00", "00:01"}));
    EXPECT_EQ(clock.CenterDateTime(), DateTime(2026, 5, 11, 0, 2, 0));
}

TEST_F(DayClockTest, EqualTimesFireInTheOrderScheduledAndRepeatsComeBackDaily) {
    Stamp(At(11, 0), "first", true);
    Stamp(At(11, 0), "second");
    Stamp(At(11, 0), "third", true);
    auto cancelled = Stamp(At(11, 0), "cancelled", true);
    // Cancelling doesn't call the callback; the stamp is dropped by the time its hour has passed,
    // even though it repeats.
    cancelled->Cancel();
    Pass(3600);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(clock.Timestamps().size(), 2u) << "the cancelled stamp went silently";
    fired.clear();
    // Twenty-four hourly frames lead from 11:00 back to 11:00. The end of the last frame is
    // included, so each repeating stamp fires once; "second" was one-off and is gone.
    for (int hour = 0; hour < 24; ++hour)
        Pass(3600);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third"}));
}

TEST_F(DayClockTest, CallbacksSeeCancellationsButNotStampsAddedInTheSamePass) {
    // Declared ahead because the first callback captures it by reference. It is assigned below,
    // before the pass that runs the callback.
    Project::IntradayTimeController::TimestampPtr later;
    clock.Schedule(At(10, 1), false, [&](IntradayTimestamp& self) {
        fired.push_back("first");
        // At 10:01:40 this stamp is due in the same pass, but it is cancelled before its turn and
        // must not fire.
        later->Cancel();
        self.Cancel();  // its own callback is dropped while it runs
        // This uses the lambda's captures after self.Cancel(), so the controller has to keep the
        // callable alive until it returns. 10:01:30 is also inside the running window, yet the new
        // stamp waits for a later pass.
        Stamp(At(10, 1, 30), "added");
    });
    later = Stamp(At(10, 1, 40), "later");
    Pass(120);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    // The clock stands at 10:02, so this goes back through midnight and stops ten seconds before
    // "added". The next jump, to 10:01:35, then crosses it.
    clock.SetTime(At(10, 1, 20));
    fired.clear();
    clock.SetTime(At(10, 1, 35));
    EXPECT_EQ(fired, std::vector<std::string>{"added*"});
}

TEST_F(DayClockTest, SetTimeJumpsWithinTheDateAndRewindsThroughMidnight) {
    Stamp(At(9, 0), "09:00", true);
    Stamp(At(12, 0), "12:00", true);
    Stamp(At(22, 0), "22:00", true);
    clock.SetTime(At(10, 0));
    EXPECT_TRUE(fired.empty()) << "a jump to the current time fires nothing";

    clock.SetTime(At(12, 0));
    EXPECT_EQ(fired, std::vector<std::string>{"12:00*"});
    fired.clear();
    // From 12:00 the window runs to midnight and then on to 09:30. It fires 22:00 and 09:00 but
    // not 12:00 again, because the starting time is excluded.
    clock.SetTime(At(9, 30));  // earlier: the rest of the day, then the morning
    EXPECT_EQ(fired, (std::vector<std::string>{"22:00*", "09:00*"}));
    EXPECT_EQ(clock.CenterDateTime(), DateTime(2026, 5, 10, 9, 30, 0)) << "the date is kept";
    EXPECT_FALSE(clock.IsRewind());
}

TEST_F(DayClockTest, ScheduleOnceAfterTimeDropsSecondsAndWholeDays) {
    struct Case {
        DateTime now;
        TimeSpan after;
        TimeSpan expected;
    };
    // In the second case 10:00:30 plus 90 seconds is 10:02; cutting the seconds before adding
    // would give 10:01. In the third, 49 hours leave one hour once two whole days are dropped, so
    // 6:15 becomes 7:15.
    const Case cases[] = {
        {DateTime(2026, 5, 10, 23, 50, 0), TimeSpan::FromMinutes(30), At(0, 20)},
        {DateTime(2026, 5, 10, 10, 0, 30), TimeSpan::FromSeconds(90), At(10, 2)},
        {DateTime(2026, 5, 10, 6, 15, 0), TimeSpan::FromHours(49), At(7, 15)},
    };
    for (const Case& c : cases) {
        status.centerTime = c.now;
        auto stamp = clock.ScheduleOnceAfterTime(c.after, nullptr);
        EXPECT_EQ(stamp->timeSpan, c.expected) << c.now.ToString();
        EXPECT_FALSE(stamp->repeat);
    }
}

TEST_F(DayClockTest, ScheduleEveryHourListsTwentyFourRepeatingStamps) {
    int calls = 0;
    // Minute 2 of every hour, with the int 1 as context. any_cast<int> throws for another stored
    // type, so the sum of 24 shows both the number of calls and that the context arrived
    // unchanged.
    clock.ScheduleEveryHour(
        [&](IntradayTimestamp& stamp) { calls += std::any_cast<int>(stamp.context); }, 2, 1);
    ASSERT_EQ(clock.Timestamps().size(), 24u);
    EXPECT_EQ(clock.Timestamps().front()->timeSpan, At(0, 2));
    EXPECT_EQ(clock.Timestamps().back()->timeSpan, At(23, 2));
    for (int hour = 0; hour < 24; ++hour)
        Pass(3600);
    EXPECT_EQ(calls, 24);
}

TEST_F(DayClockTest, RunsOnTheEnginesScaledFrameTimeWhileActiveAndRunning) {
    Platform::Engine::HeadlessLoop loop;
    clock.Activate();
    // Sixty frames of 1/60 second make one real second, and at the factor of 120 that is two game
    // minutes.
    loop.RunFrames(60, 1.0 / 60.0);
    EXPECT_EQ(clock.CenterDateTime(), DateTime(2026, 5, 10, 10, 2, 0))
        << "one real second is two game minutes";
    EXPECT_FLOAT_EQ(clock.GameHours(1.0f), 120.0f);

    Platform::Engine::Time::SetTimeScale(0.0f);
    loop.RunFrames(60);
    EXPECT_EQ(clock.CenterDateTime(), DateTime(2026, 5, 10, 10, 2, 0)) << "time scale 0 stops it";
    // The scale goes back to 1 before the pause, so that the next standstill can come from
    // PauseTime alone. It is also engine-wide state that other tests would inherit.
    Platform::Engine::Time::SetTimeScale(1.0f);

    clock.PauseTime();
    loop.RunFrames(60);
    EXPECT_EQ(clock.CenterDateTime(), DateTime(2026, 5, 10, 10, 2, 0));
    // Running again before Deactivate, so the clock standing still afterwards is not just the
    // pause.
    clock.RunTime();

    Stamp(At(10, 3), "dropped");
    // Deactivating clears the scheduled stamps as well, so "dropped" can't fire later.
    clock.Deactivate();
    EXPECT_TRUE(clock.Timestamps().empty());
    loop.RunFrames(60);
    EXPECT_EQ(clock.CenterDateTime(), DateTime(2026, 5, 10, 10, 2, 0)) << "no longer subscribed";
    EXPECT_TRUE(fired.empty());
}

TEST(DayClockSetupTest, BindingPausesAndANewCenterStartsAtTheSettingsTime) {
    Project::IntradayTimeSettings settings;
    settings.year = 2023;
    settings.month = 7;
    settings.timeInterval = {14, 6, 30, 15};
    Project::IntradayTimeStatus status;
    Project::IntradayTimeController clock;
    // Set running first, so that the paused state after Bind is Bind's doing and not just the
    // initial value.
    clock.RunTime();
    clock.Bind(&settings, &status);
    EXPECT_TRUE(clock.IsPaused());
    EXPECT_EQ(clock.TimeScale(), 120);
    // Writes the start time built from the settings into the status; the 14 days of the interval
    // serve as the day of the month.
    clock.OnAfterCreated();
    EXPECT_EQ(status.centerTime, DateTime(2023, 7, 14, 6, 30, 15));
}

TEST(IntradayTimeTest, ValueBehaviour) {
    // A difference wraps round the day: 70 minutes minus 1430 is -1360, and adding 1440 gives 80,
    // or 1:20.
    EXPECT_EQ(IntradayTime(1, 10) - IntradayTime(23, 50), IntradayTime(1, 20));
    EXPECT_EQ(IntradayTime(0, 0) - IntradayTime(0, 1), IntradayTime(23, 59));
    EXPECT_EQ(IntradayTime(12, 45) - IntradayTime(10, 15), IntradayTime(2, 30));
    EXPECT_LT(IntradayTime(6, 59), IntradayTime(7, 0));
    EXPECT_LE(IntradayTime(7, 0), IntradayTime(7, 0));
    EXPECT_GE(IntradayTime(7, 1), IntradayTime(7, 0));
    EXPECT_EQ(IntradayTime(7, 5).CompareTo(IntradayTime(7, 5)), 0);
    // The text has no zero padding, so five past seven reads "7:5".
    EXPECT_EQ(IntradayTime(7, 5).ToString(), "7:5");
    EXPECT_EQ(IntradayTime(7, 5).TotalSeconds(), 7 * 3600 + 5 * 60);
    EXPECT_EQ(IntradayTime(7, 5).ToTimeSpan(), At(7, 5));
    // The hash mixes the minute with the hour times 397: for 3:07 that is 7 ^ 1191, or 1184.
    EXPECT_EQ(std::hash<IntradayTime>{}(IntradayTime(3, 7)),
              static_cast<std::size_t>(7 ^ (3 * 397)));
}

TEST(IntradayTimeTest, SavedBodies) {
    Core::BinaryWriter writer;
    IntradayTime(20, 45).SaveBinary(writer, nullptr);
    EXPECT_EQ(writer.Bytes(), (std::vector<std::uint8_t>{20, 45}));
    IntradayTime loaded{Core::BlankTag{}};
    Core::BinaryReader reader(writer.Bytes());
    loaded.LoadBinary(reader, nullptr);
    EXPECT_EQ(loaded, IntradayTime(20, 45));

    Project::IntradayTimeStatus status;
    status.centerTime = DateTime(0x0102030405060708);
    Core::BinaryWriter statusWriter;
    status.SaveBinary(statusWriter, nullptr);
    // The status is saved as its tick count alone, eight bytes with the lowest first.
    EXPECT_EQ(statusWriter.Bytes(),
              (std::vector<std::uint8_t>{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    std::vector<std::uint8_t> negative = statusWriter.Bytes();
    // Byte 7 is the highest of the little-endian value, so 0xF0 sets the sign bit. Loading must
    // refuse the negative tick count, not produce a date from it.
    negative[7] = 0xF0;
    Project::IntradayTimeStatus damaged{Core::BlankTag{}};
    Core::BinaryReader badReader(negative);
    EXPECT_THROW(damaged.LoadBinary(badReader, nullptr), Core::SerializationError);
}

TEST(DayClockSetupTest, BindsToTheCenterEntitysComponents) {
    // The settings are read-only: they come from the center's blueprint.
    Core::EntityBuilder blueprint("Center1", 7);
    auto settings = std::make_unique<Project::IntradayTimeSettings>();
    settings->year = 2024;
    settings->month = 2;
    // 29 February exists in 2024, so this is a valid start.
    settings->timeInterval = {29, 23, 0, 0};
    blueprint.Add(std::move(settings));
    Core::Entity entity;
    entity.SetBlueprint(&blueprint);
    Project::IntradayTimeController clock;
    // SetEntity finds the settings through the blueprint and adds a status component if the entity
    // has none, so the status can be fetched only after it.
    clock.SetEntity(&entity);
    auto* status =
        entity.GetComponent<Project::IntradayTimeStatus>(Core::TypeAlias::IntradayTimeStatus);
    ASSERT_NE(status, nullptr) << "the status is added when missing";
    clock.OnAfterCreated();
    EXPECT_EQ(status->centerTime, DateTime(2024, 2, 29, 23, 0, 0));
    EXPECT_EQ(clock.Entity(), &entity);

    // A clock read from a save keeps its status; OnAfterCreated is not called for it.
    Project::IntradayTimeController reloaded;
    reloaded.SetEntity(&entity);
    EXPECT_EQ(reloaded.CenterDateTime(), DateTime(2024, 2, 29, 23, 0, 0));

    Testing::LogCapture log;
    Core::Entity bare;
    Project::IntradayTimeController unset;
    unset.SetEntity(&bare);
    EXPECT_EQ(log.Errors().size(), 1u) << "missing settings are reported";
    // Without settings there is no start time to write, so the call has to return quietly and the
    // clock reads as a default DateTime.
    unset.OnAfterCreated();
    EXPECT_EQ(unset.CenterDateTime(), DateTime());
}

TEST(IntradayTimeSettingsTest, AreReadFromTheCentersBlueprint) {
    // Registers the content first, so that the component named in the JSON can be turned into its
    // type.
    Project::RegisterLifecycleContent();
    const auto blueprint = Core::BlueprintLibrary::ReadBlueprint(nlohmann::json::parse(R"({
        "name": "Center2", "id": 41,
        "components": [{"component": "IntradayTimeSettings",
                        "value": {"year": 2021, "month": 11,
                                  "timeInterval": {"days": 3, "hours": 8, "minutes": 15}}}]
    })"));
    const auto* settings = blueprint->GetComponent<Project::IntradayTimeSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->StartTime(), DateTime(2021, 11, 3, 8, 15, 0));
    // The JSON gives neither a speed nor seconds, so both keep their defaults: 120 and 0.
    EXPECT_EQ(settings->TimeSpeedFactor, 120);

    Project::IntradayTimeSettings copy;
    copy.FromJson(settings->ToJson());
    EXPECT_EQ(copy.StartTime(), settings->StartTime());
}

TEST(IntradayTimeSettingsTest, RefusesBadFieldsNamingThem) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Errors name the field, with its path when nested. Month 13 and 31 February are reported as
    // "start" because the numbers can be read but make no date. The long year is beyond 32 bits,
    // and a value that isn't an object is reported under the component's name.
    const Case cases[] = {
        {R"({"year": "2021"})", "year"},
        {R"({"month": 13})", "start"},
        {R"({"timeInterval": {"days": 31, "hours": 0}, "month": 2})", "start"},
        {R"({"timeInterval": {"hours": 1.5}})", "timeInterval.hours"},
        {R"({"timeInterval": []})", "timeInterval"},
        {R"({"year": 99999999999})", "year"},
        {R"([])", "IntradayTimeSettings"},
    };
    for (const Case& c : cases) {
        Project::IntradayTimeSettings settings;
        // Compared after the failure: FromJson must either take the whole object or leave the
        // settings as they were.
        const Core::DateTime before = settings.StartTime();
        try {
            settings.FromJson(nlohmann::json::parse(c.json));
            // Reached when nothing was thrown. An exception of a type other than invalid_argument
            // passes the catch and fails the test too.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos)
                << c.json << ": " << error.what();
        }
        EXPECT_EQ(settings.StartTime(), before) << c.json << " left the settings half-read";
    }
}

}  // namespace
