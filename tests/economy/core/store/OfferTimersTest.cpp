/*
 * Checks the calendar of the daily and weekly offer steps: when the next one is due, that it fires
 * once, and how a saved step is taken up after a restart. The fixture counts the day and week
 * messages on the game's broker, while tests move a fake clock and run one-second frames. Save and
 * load are played through by writing a status to bytes, replacing the time system and starting a
 * new controller on the status read back. The last tests pin the saved byte layout and the checks
 * on authored settings.
 */
#include "economy/core/store/OffersUpdateTimerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "economy/core/EconomyFakes.h"
#include "economy/core/GoldenBytes.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/time/TimeTestSupport.h"
#include "support/LogCapture.h"

namespace {

using Core::DateTime;
using Core::TimeSpan;
using Project::DayTimer;
using Project::OffersUpdateTimerController;
using Project::OffersUpdateTimerSettings;
using Project::OffersUpdateTimerStatus;
using Project::TimerStatus;
using Testing::Bytes;
using Testing::Join;

// The result is the time to the first step strictly after now, where steps lie at the start plus
// whole gaps. At 18:00 with daily steps from midnight that is 6 * 3600 = 21600. Exactly on a step
// it is a whole gap, never 0, and 10 s before the start with a gap of 100 it is 110, since the
// start itself is not a step.
TEST(OfferTimerStepsTest, SecondsToTheNextCalendarStep) {
    struct Case {
        const char* what;
        DateTime now;
        DateTime start;
        std::int32_t gap;
        std::int64_t seconds;
    };
    const DateTime year2024(2024, 1, 1, 0, 0, 0);
    // 2^31 seconds after 1970: where 32-bit Unix seconds wrap.
    const DateTime wrap(2038, 1, 19, 3, 14, 8);
    const Case cases[] = {
        {"evening: the next midnight", DateTime(2024, 3, 5, 18, 0, 0), year2024, 86400, 21600},
        {"exactly on a step: a whole gap", DateTime(2024, 3, 5, 0, 0, 0), year2024, 86400, 86400},
        {"before the start: one gap after it", DateTime(2024, 1, 1, 0, 0, 0),
         DateTime(2024, 1, 1, 0, 0, 10), 100, 110},
        {"the instant 32-bit seconds wrap", wrap, DateTime(2038, 1, 1, 0, 0, 0), 86400, 74752},
        {"a day step after 2038 from a 2024 start", DateTime(2040, 6, 1, 12, 0, 0), year2024, 86400,
         43200},
        {"a week step across 2038 from a Monday in 2024", wrap, year2024, 7 * 86400,
         5 * 86400 + 74752},
        {"one second before the wrap", DateTime(2038, 1, 19, 3, 14, 7), year2024, 86400, 74753},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TimerStatus::SecondsToNextStep(c.now, c.start, c.gap), c.seconds);
    }
    // 2147483648, one more than a signed 32-bit integer holds, so the count must be 64 bits wide.
    EXPECT_EQ(TimerStatus::UnixSeconds(wrap), std::int64_t{1} << 31);
}

class OfferTimersTest : public ::testing::Test {
protected:
    OfferTimersTest() {
        game.UseTimeSystem(&time->system);
        Listen();
    }

    void Listen() {
        // Drops the old subscriptions first, so that a repeated call would not count a message
        // twice.
        subs.clear();
        subs.push_back(game.broker.Receive<Project::Messages::DayTimerCompleted>().Subscribe(
            [this](const auto&) { ++days; }));
        subs.push_back(game.broker.Receive<Project::Messages::WeekTimerCompleted>().Subscribe(
            [this](const auto&) { ++weeks; }));
    }
    // The controller of a game, bound to the status, initialised.
    std::unique_ptr<OffersUpdateTimerController> Start(OffersUpdateTimerStatus& status) {
        // The status is borrowed and must outlive the use of the controller. Pending steps belong
        // to the status, not the controller: some tests drop the returned controller at once and
        // the steps still fire.
        auto controller = std::make_unique<OffersUpdateTimerController>();
        controller->Bind(&settings, &status);
        (void)controller->Initialize();
        return controller;
    }
    // A closed and reopened application: a new time system on a clock `later` on.
    void Reopen(TimeSpan later) {
        // Read before emplace, which destroys the old fixture together with its clock.
        const DateTime now = time->clock.now + later;
        time.emplace();
        time->clock.now = now;
        // The game still points at the time system that was just destroyed, so it has to be given
        // the new one before a controller starts.
        game.UseTimeSystem(&time->system);
    }
    // Frames of one second until `seconds` have passed.
    void Run(int seconds) {
        for (int i = 0; i < seconds; ++i)
            time->Frame(1.0);
    }

    Testing::FakeEconomyGame game;
    // Optional so that Reopen can replace the whole time system in place.
    std::optional<Testing::TimeSystemFixture> time{std::in_place};
    OffersUpdateTimerSettings settings;  // a day and a week from 2024-01-01 00:00
    // Declared after game, so the subscriptions are dropped before the broker they came from.
    std::vector<Platform::Rx::Subscription> subs;
    int days = 0;
    int weeks = 0;
};

// A status without pending steps counts as a new game and fires both steps during Initialize. The
// next Monday begins in 60 s, so day and week fall due together: nothing at 59 s, both at 60 s.
TEST_F(OfferTimersTest, ANewGameStepsAtOnceAndThenAtEveryMidnight) {
    time->clock.now = DateTime(2026, 3, 1, 23, 59, 0);  // a Sunday
    OffersUpdateTimerStatus status;
    const auto controller = Start(status);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(weeks, 1);
    EXPECT_EQ(controller->DayTimeLeft(), 60);
    EXPECT_EQ(controller->WeekTimeLeft(), 60) << "2026-03-02 is a Monday";
    EXPECT_EQ(controller->WeekTimerStartDate(), DateTime(2024, 1, 1));

    Run(59);
    EXPECT_EQ(days, 1);
    Run(1);
    EXPECT_EQ(days, 2);
    EXPECT_EQ(weeks, 2);
    EXPECT_EQ(controller->DayTimeLeft(), 86400);
    EXPECT_EQ(controller->WeekTimeLeft(), 7 * 86400);
}

TEST_F(OfferTimersTest, StepsCarryOnAcrossTheEndOf32BitUnixSeconds) {
    time->clock.now = DateTime(2038, 1, 19, 3, 14, 0);  // 8 s before 2^31 s after 1970
    OffersUpdateTimerStatus status;
    const auto controller = Start(status);
    // Forgets the step of the new game, so that the counts below are those of the midnights alone.
    days = 0;
    EXPECT_EQ(controller->DayTimeLeft(), 74760);
    // Jumps to a second before midnight instead of running some twenty hours of frames; the
    // one-second frame then lands on the step.
    time->clock.now = DateTime(2038, 1, 19, 23, 59, 59);
    Run(1);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(controller->DayTimeLeft(), 86400);
    time->clock.now = DateTime(2038, 1, 20, 23, 59, 59);
    Run(1);
    EXPECT_EQ(days, 2);
    EXPECT_EQ(controller->DayTimeLeft(), 86400);
}

TEST_F(OfferTimersTest, ADayTimerSavedWithFiveMinutesLeftStepsOnceWhenLoadedThreeDaysLater) {
    time->clock.now = DateTime(2026, 3, 1, 23, 55, 0);
    Bytes saved;
    {
        OffersUpdateTimerStatus status;
        const auto controller = Start(status);
        ASSERT_EQ(controller->DayTimeLeft(), 300);
        // Saved while 300 s remain. The status and its controller end with this block, before
        // Reopen replaces the time system they ran on.
        saved = Testing::RecordOf(status);
    }
    Reopen(TimeSpan(3, 0, 0, 0));
    // The first start already fired both steps; from here the counters show what loading does.
    days = weeks = 0;

    const auto loaded = Testing::ReadRecord<OffersUpdateTimerStatus>(saved);
    const auto controller = Start(*loaded);
    // Three midnights, those of 2, 3 and 4 March, went by while the game was closed, yet one
    // message is sent. Firing also schedules the next step, at midnight on 5 March, 300 s after
    // 23:55.
    EXPECT_EQ(days, 1) << "one step however many were missed";
    EXPECT_EQ(weeks, 1) << "the week step (Monday) was missed as well";
    EXPECT_EQ(controller->DayTimeLeft(), 300) << "the next step counts from now";
    Run(299);
    EXPECT_EQ(days, 1);
    Run(1);
    EXPECT_EQ(days, 2);
}

TEST_F(OfferTimersTest, APendingStepStillAheadIsListedAgainWithoutFiring) {
    time->clock.now = DateTime(2026, 3, 3, 10, 0, 0);
    Bytes saved;
    {
        OffersUpdateTimerStatus status;
        Start(status);
        saved = Testing::RecordOf(status);
    }
    // An hour later, at 11:00, the saved midnight is still to come. Loading must keep it, 13 hours
    // away, and must not treat the status as a new game, which would fire at once.
    Reopen(TimeSpan(1, 0, 0));
    days = weeks = 0;
    const auto loaded = Testing::ReadRecord<OffersUpdateTimerStatus>(saved);
    const auto controller = Start(*loaded);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(weeks, 0);
    EXPECT_EQ(controller->DayTimeLeft(), 13 * 3600);
}

TEST_F(OfferTimersTest, ASavedStepMoreThanAGapAheadIsCountedFromNowAndTheDaysGoOn) {
    time->clock.now = DateTime(2026, 3, 3, 22, 0, 0);
    Bytes saved;
    {
        // Saved by a game whose clock stood a century ahead.
        OffersUpdateTimerStatus status;
        status.DayTimer->updateTimer = std::make_shared<Project::SimpleTimer>(
            time->clock.now, DateTime(2126, 3, 3, 0, 0, 0), nullptr);
        // Bound but not initialised, because Initialize would replace the far step before it could
        // be read and saved. A hundred years is about 3.16 billion seconds, above the limit of
        // 2147483647.
        OffersUpdateTimerController unstarted;
        unstarted.Bind(&settings, &status);
        EXPECT_EQ(unstarted.DayTimeLeft(), INT32_MAX) << "a century of seconds saturates";
        saved = Testing::RecordOf(status);
    }
    days = weeks = 0;
    Testing::LogCapture log;
    const auto loaded = Testing::ReadRecord<OffersUpdateTimerStatus>(saved);
    const auto controller = Start(*loaded);
    // A daily step can be at most one gap away, so this one cannot come from the calendar. Keeping
    // it would stop the daily steps for a century; it is set to the coming midnight, two hours
    // from 22:00.
    EXPECT_EQ(days, 0) << "rescheduled, not fired";
    EXPECT_EQ(controller->DayTimeLeft(), 2 * 3600);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "more than a gap ahead"));
    time->clock.now = DateTime(2026, 3, 3, 23, 59, 59);
    Run(1);
    EXPECT_EQ(days, 1) << "the daily step comes at midnight";
}

TEST_F(OfferTimersTest, TimeLeftDropsTheFraction) {
    time->clock.now = DateTime(2026, 3, 3, 23, 59, 0);
    OffersUpdateTimerStatus status;
    const auto controller = Start(status);
    // 59.9 s remain and are shown as 59, so the time left is cut off and not rounded.
    time->clock.Advance(0.1);
    EXPECT_EQ(controller->DayTimeLeft(), 59);
    EXPECT_EQ(OffersUpdateTimerController().DayTimeLeft(), 0) << "no status, no pending step";
}

TEST_F(OfferTimersTest, ASavedTimeShiftMovesTheStepsAndAnAbsurdOneIsIgnored) {
    time->clock.now = DateTime(2026, 3, 3, 20, 0, 0);
    OffersUpdateTimerStatus status;
    // The shift is in hours and brings the step forward: from 20:00 midnight is 4 hours away, and
    // with a shift of 2 the step comes at 22:00.
    status.DayTimer->timeShift = 2.0f;
    auto controller = Start(status);
    EXPECT_EQ(controller->DayTimeLeft(), 2 * 3600);

    OffersUpdateTimerStatus absurd;
    // A finite float, but far beyond what a date can be moved by. The shift is dropped with an
    // error in the log, and the step stays at midnight.
    absurd.DayTimer->timeShift = 3.0e38f;
    Testing::LogCapture log;
    controller = Start(absurd);
    EXPECT_EQ(controller->DayTimeLeft(), 4 * 3600);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "time shift"));
}

TEST_F(OfferTimersTest, AGapThatIsNotPositiveSchedulesNothing) {
    // A gap of zero has no next step. The day timer gets neither the first step of a new game nor
    // a pending one, while the week timer runs on unaffected.
    settings.dayTimerSettings.GapDateTime = {0, 0, 0, 0};
    Testing::LogCapture log;
    OffersUpdateTimerStatus status;
    Start(status);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(weeks, 1);
    EXPECT_EQ(status.DayTimer->updateTimer, nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "gap"));
}

TEST_F(OfferTimersTest, ADestroyedStatusNeverHearsItsPendingStep) {
    auto status = std::make_unique<OffersUpdateTimerStatus>();
    Start(*status);
    // A second owner keeps the timer alive past its status, so that its state can still be read at
    // the end.
    const std::shared_ptr<Project::SimpleTimer> pending = status->DayTimer->updateTimer;
    status.reset();
    days = 0;
    Run(2);
    // Moves past the time the step was due. The status cancelled its timer when it was destroyed,
    // so nothing fires.
    time->clock.now += TimeSpan(2, 0, 0, 0);
    Run(1);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(pending->State(), Project::SimpleTimerState::Canceled);
}

TEST_F(OfferTimersTest, AReceiverThatTearsTheTimersDownDuringAStepIsSafe) {
    auto status = std::make_unique<OffersUpdateTimerStatus>();
    Start(*status);
    // Destroys the status, and with it the timer that is firing, from inside the message. The
    // timer code must not touch the status after sending, nor go on to the week step that belonged
    // to it.
    auto teardown = game.broker.Receive<Project::Messages::DayTimerCompleted>().Subscribe(
        [&](const auto&) { status.reset(); });
    days = weeks = 0;
    time->clock.now += TimeSpan(1, 0, 0, 0);
    Run(1);
    EXPECT_EQ(status, nullptr);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(weeks, 0) << "the week step due at the same time went with its status";
    // Far enough on for another day and week step, had anything stayed scheduled.
    time->clock.now += TimeSpan(8, 0, 0, 0);
    Run(1);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(weeks, 0);
}

TEST_F(OfferTimersTest, StatusGoldenBytes) {
    OffersUpdateTimerStatus status;
    // Every byte of the two times differs from its neighbours, so a swapped or misplaced byte
    // shows up in the comparison.
    status.DayTimer->updateTimer = std::make_shared<Project::SimpleTimer>(
        DateTime(0x0102030405060708), DateTime(0x0112131415161718), nullptr);
    status.WeekTimer->timeShift = 1.5f;
    // alias 40002; day: present, SimpleTimer record (1011, start, finish, state Active), shift 0;
    // week: absent, shift 1.5.
    const Bytes record = Join({{0x42, 0x9C},
                               {0x01, 0xF3, 0x03},
                               {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
                               {0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x01},
                               {0x01},
                               {0x00, 0x00, 0x00, 0x00},
                               {0x00},
                               {0x00, 0x00, 0xC0, 0x3F}});
    EXPECT_EQ(Testing::RecordOf(status), record);

    const auto read = Testing::ReadRecord<OffersUpdateTimerStatus>(record);
    ASSERT_NE(read->DayTimer->updateTimer, nullptr);
    EXPECT_EQ(read->DayTimer->updateTimer->FinishTime(), DateTime(0x0112131415161718));
    EXPECT_EQ(read->DayTimer->updateTimer->State(), Project::SimpleTimerState::Active);
    EXPECT_EQ(read->WeekTimer->updateTimer, nullptr);
    EXPECT_EQ(read->WeekTimer->timeShift, 1.5f);

    // Each proper prefix, from one byte to one short of the full record, must throw, wherever the
    // cut falls.
    for (std::size_t cut = 1; cut < record.size(); ++cut) {
        const Bytes truncated(record.begin(), record.begin() + cut);
        EXPECT_THROW(Testing::ReadRecord<OffersUpdateTimerStatus>(truncated),
                     Core::SerializationError)
            << cut;
    }
}

TEST(OfferTimerSettingsTest, AuthoredCalendarsAreChecked) {
    OffersUpdateTimerSettings settings;
    // FromJson changes just the fields that are given. The gap names 12 hours and keeps its
    // default of one day, which makes 86400 + 43200 = 129600 seconds; the week settings are not
    // named and stay whole.
    settings.FromJson(nlohmann::json::parse(R"({"dayTimerSettings": {"year": 2025, "month": 2,
        "startDateTime": {"days": 28, "hours": 6}, "GapDateTime": {"hours": 12}}})"));
    EXPECT_EQ(settings.dayTimerSettings.StartInstant(), DateTime(2025, 2, 28, 6, 0, 0));
    EXPECT_EQ(settings.dayTimerSettings.GapSeconds(), 86400 + 12 * 3600)
        << "absent fields keep their values";
    EXPECT_EQ(settings.weekTimerSettings.GapSeconds(), 7 * 86400);

    struct Case {
        const char* json;
        const char* field;
    };
    // Covers a date that does not exist (30 February), gaps of zero and below, wrong value types,
    // and a misspelt name at each of the three nesting levels. The misspellings are deliberate: an
    // unknown name must be refused, or a typing error would silently leave the default in force.
    const Case cases[] = {
        {R"({"dayTimerSettings": {"month": 2, "startDateTime": {"days": 30}}})",
         "dayTimerSettings.startDateTime"},
        {R"({"weekTimerSettings": {"GapDateTime": {"days": 0}}})", "weekTimerSettings.GapDateTime"},
        {R"({"weekTimerSettings": {"GapDateTime": {"days": -7}}})",
         "weekTimerSettings.GapDateTime"},
        {R"({"dayTimerSettings": {"year": "2024"}})", "dayTimerSettings.year"},
        {R"({"dayTimerSettings": {"startDateTime": {"hours": 1.5}}})",
         "dayTimerSettings.startDateTime.hours"},
        {R"({"dayTimerSettings": {"yaer": 2025}})", "dayTimerSettings: unknown field yaer"},
        {R"({"weekTimerSettings": {"GapDateTime": {"dyas": 7}}})",
         "weekTimerSettings.GapDateTime: unknown field dyas"},
        {R"({"dayTimerSetings": {}})", "unknown field dayTimerSetings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // New settings for each case, so values from a partly read one cannot affect the next.
        OffersUpdateTimerSettings fresh;
        try {
            fresh.FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            // The message must name the full path of the field, so that whoever wrote the settings
            // can find it. Other exception types, such as the JSON library's own type error, are
            // not caught here and fail the test.
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

}  // namespace
