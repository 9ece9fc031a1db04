/*
 * Tests the behaviour that serves as the server clock, the state machine steps that check the
 * connection and fetch the time, and the step that raises the shared loading progress. A fetch
 * goes through the process-wide time settings to a loopback responder and stamps the controller
 * with the server's date and the real time of its arrival. The controller's current time is that
 * date plus the real time elapsed since. Clock tests set the two stamps by hand and step the
 * loop's clock; fetch tests pump frames with real sleeps. The fixture puts back the scene,
 * reachability and settings after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "UdpResponder.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/server_time/NTPTime.h"
#include "lifecycle/server_time/ServerTimeController.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/network/Reachability.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using Core::DateTime;
using Core::SequenceSSM;
using Core::TimeSpan;
using Platform::Engine::SceneManager;
using Project::NTPTime;
using Project::ProjectErrors;
using Project::ServerTimeController;
using Testing::UdpResponder;
using namespace std::chrono_literals;

namespace {

class ServerTimeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = &SceneManager::CreateScene("Project")
                          .CreateObject("ServerTime")
                          .AddBehaviour<ServerTimeController>();
    }
    // The scene goes first, so the controller is gone before the settings change back. Clearing
    // the forced reachability keeps one test's network state out of the next.
    void TearDown() override {
        SceneManager::Reset();
        Platform::Reachability::Force(std::nullopt);
        NTPTime::SetSettings(saved);
    }

    // Points the fetch at a loopback port; nothing remembered.
    void UseServerAt(std::uint16_t port, std::chrono::milliseconds timeout = 300ms) {
        Project::NtpSettings settings;
        settings.servers = {"127.0.0.1"};
        settings.port = port;
        settings.receiveTimeout = timeout;
        NTPTime::SetSettings(settings);
    }

    // Runs frames (real sleeps between them, the fetch is real) until the machine ends.
    int RunUntilFinished(SequenceSSM& machine) {
        // Returns the number of frames run. Reaching 1000 means that the machine did not finish,
        // which callers notice by checking its state afterwards.
        int frames = 0;
        for (; frames < 1000 && !machine.IsFinished(); ++frames) {
            std::this_thread::sleep_for(2ms);
            // Quarter-second steps are exact in binary, so the controller's float stamp loses
            // nothing against the loop's clock.
            loop.RunFrame(0.25);
        }
        return frames;
    }

    // Declared first, so it is set up before the other members and destroyed after them.
    Testing::TempDataFolder folder;
    Platform::Engine::HeadlessLoop loop;
    // Taken while the fixture is constructed, before a test can change the settings.
    Project::NtpSettings saved = NTPTime::Settings();
    // Not owned: the scene holds the behaviour, and the pointer is invalid once the scenes are
    // reset.
    ServerTimeController* controller = nullptr;
};

std::uint16_t ClosedPort() {
    // The responder is destroyed on return, so the number belongs to a port that was really
    // assigned and is no longer listened on.
    UdpResponder gone([](auto) { return std::vector<UdpResponder::Reply>{}; });
    return gone.Port();
}

}  // namespace

TEST_F(ServerTimeControllerTest, ClockAdvancesWithRealTimeFromTheLastFetch) {
    loop.Clock().Advance(12.5);
    // Before any fetch the clock counts from the zero date-time.
    EXPECT_EQ(controller->ApproximateServerTime(), DateTime(1, 1, 1, 0, 0, 12, 500));

    controller->LoginTimestamp = DateTime(2030, 6, 1, 23, 59, 0, Core::DateTimeKind::Utc);
    controller->LoginTimestampUpdateTime = 12.5f;
    // The clock reads 102.75 s and the stamp 12.5 s, so 90.25 s have passed. From 23:59:00 that
    // leads to 00:00:30.250 on the next day, with 23:59:29.750 left until midnight.
    loop.Clock().Advance(90.25);
    EXPECT_EQ(controller->TimeSinceLoginTimestamp(), TimeSpan::FromMilliseconds(90250));
    EXPECT_EQ(controller->ApproximateServerTime(), DateTime(2030, 6, 2, 0, 0, 30, 250));
    EXPECT_EQ(controller->TimeTillMidnight(),
              TimeSpan(23, 59, 29) + TimeSpan::FromMilliseconds(750));
}

TEST_F(ServerTimeControllerTest, RealTimeBeforeTheStampCountsAsZero) {
    Testing::LogCapture log;
    loop.Clock().Advance(1.0);
    controller->LoginTimestamp = DateTime(2030, 1, 1);
    // The stamp lies four seconds after the current real time of 1 s. The negative span is taken
    // as zero, so the date does not run backwards, and both values go to the error log.
    controller->LoginTimestampUpdateTime = 5.0f;
    EXPECT_EQ(controller->ApproximateServerTime(), DateTime(2030, 1, 1));
    // The whole list is compared, so the single reading of the time must log exactly one error.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Time: unscaled: 1, LoginUpdate: 5"});
}

TEST_F(ServerTimeControllerTest, WeeksSinceADateCountTheStartingInstant) {
    controller->LoginTimestamp = DateTime(2030, 3, 15, 12, 0, 0);
    // The loop's clock is not advanced in this test, so this value stays the controller's current
    // time for every row.
    const DateTime now = controller->ApproximateServerTime();
    struct Case {
        DateTime time;
        int weeks;
    };
    // For a past or present date the result is the number of full weeks plus one: 0 days gives 1,
    // 7 days gives 2 and 700 days gives 700 / 7 + 1 = 101. A millisecond less than 7 days still
    // gives 1, and a future date gives 0.
    const Case cases[] = {
        {now + TimeSpan::FromMilliseconds(1), 0},
        {now, 1},
        {now - TimeSpan::FromDays(7) + TimeSpan::FromMilliseconds(1), 1},
        {now - TimeSpan::FromDays(7), 2},
        {now - TimeSpan::FromDays(14), 3},
        {now - TimeSpan::FromDays(700), 101},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controller->WeekSinceDateTime(c.time), c.weeks) << c.time.ToString();
}

TEST_F(ServerTimeControllerTest, CheatShiftIsStoredButDoesNotMoveTheClock) {
    controller->LoginTimestamp = DateTime(2030, 1, 1);
    controller->AddCheatTimeShift(TimeSpan(1, 30, 0));
    controller->AddCheatTimeShift(TimeSpan(1, 0, 0));
    controller->ResetCheatTimeShift();
    // The preference holds hours as a float: 1:30 and 1:00 add up to 2.5.
    EXPECT_FLOAT_EQ(Platform::PlayerPrefs::GetFloat("ShiftLastSeen"), 2.5f);
    EXPECT_EQ(controller->CheatTotalShift(), TimeSpan(2, 30, 0));
    EXPECT_EQ(controller->ApproximateServerTime(), DateTime(2030, 1, 1));
}

TEST_F(ServerTimeControllerTest, TheProjectScenesControllerIsTheServerClockWhileItLives) {
    EXPECT_EQ(ServerTimeController::Instance(), controller);
    EXPECT_EQ(Project::ServerClock::Current(), controller);
    // What timers read is its time.
    controller->LoginTimestamp = Core::DateTime(2024, 3, 1, 12, 0, 0);
    controller->LoginTimestampUpdateTime = 0.0f;
    EXPECT_EQ(Project::ServerClock::Require().ApproximateServerTime(), controller->LoginTimestamp);

    // A second controller in the same scene destroys itself while being added, and the first keeps
    // both its roles, as instance and as server clock.
    auto& second = SceneManager::GetScene("Project")
                       ->CreateObject("Another")
                       .AddBehaviour<ServerTimeController>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(ServerTimeController::Instance(), controller);
    EXPECT_EQ(Project::ServerClock::Current(), controller);

    // Unloaded, it is no clock any more: reading one is a clear error, not the zero date-time.
    SceneManager::Reset();
    // Code that can do without a clock asks for the current one and gets null; code that needs one
    // gets an exception. The fixture's pointer must not be used from here on.
    EXPECT_EQ(Project::ServerClock::Current(), nullptr);
    EXPECT_THROW(Project::ServerClock::Require(), std::logic_error);
}

TEST_F(ServerTimeControllerTest, NetworkCheckFailsWithNoConnection) {
    using Platform::NetworkReachability;
    // Mobile data and a local network both count as a connection.
    for (auto reach : {NetworkReachability::ReachableViaCarrierDataNetwork,
                       NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Platform::Reachability::Force(reach);
        auto machine = SequenceSSM::CreateAndRun(
            {std::make_shared<ServerTimeController::EnsureNetworkConnectionExists>()});
        // Complete right after creation: the check needs no frame to run.
        EXPECT_TRUE(machine->IsCompleted());
    }
    Platform::Reachability::Force(NetworkReachability::NotReachable);
    auto machine = SequenceSSM::CreateAndRun(
        {std::make_shared<ServerTimeController::EnsureNetworkConnectionExists>()});
    ASSERT_TRUE(machine->IsFailed());
    // Stops the test here if there is no error object, since the next line dereferences it.
    ASSERT_NE(machine->Error(), nullptr);
    EXPECT_EQ(machine->Error()->code, ProjectErrors::NoConnection);
    EXPECT_EQ(machine->Error()->message, "");
}

TEST_F(ServerTimeControllerTest, FetchStampsTheControllerWithoutBlockingFrames) {
    const DateTime serverClock(2033, 9, 10, 11, 12, 13, 140, Core::DateTimeKind::Utc);
    UdpResponder server([&](auto request) {
        // Answers late enough that several frames pass while the fetch waits.
        return std::vector{
            UdpResponder::Reply{UdpResponder::SoundReply(request, serverClock.Ticks()), 100ms}};
    });
    // The timeout is far above the 100 ms delay, so the late answer is still accepted.
    UseServerAt(server.Port(), 2000ms);
    auto machine = SequenceSSM::CreateAndRun(
        {std::make_shared<ServerTimeController::UpdateServerTimestamp>()});
    // Creating the machine starts the fetch but must return without waiting for it.
    EXPECT_FALSE(machine->IsFinished());
    const int frames = RunUntilFinished(*machine);
    ASSERT_TRUE(machine->IsCompleted());
    // With 2 ms sleeps, dozens of frames fit into the 100 ms delay. A fetch that blocked the loop
    // would finish within a frame or two.
    EXPECT_GT(frames, 5);
    EXPECT_EQ(controller->LoginTimestamp, serverClock);
    // No frame runs after the machine finishes, so the stamp equals the present real time. The
    // elapsed time is then zero and the controller's time can be compared exactly.
    EXPECT_FLOAT_EQ(controller->LoginTimestampUpdateTime,
                    static_cast<float>(Platform::Engine::Time::RealtimeSinceStartup()));
    EXPECT_EQ(controller->ApproximateServerTime(), serverClock);
}

TEST_F(ServerTimeControllerTest, FetchWithoutAnswerFailsWithServerTimeFetchingFailed) {
    UseServerAt(ClosedPort());
    auto machine = SequenceSSM::CreateAndRun(
        {std::make_shared<ServerTimeController::UpdateServerTimestamp>()});
    RunUntilFinished(*machine);
    ASSERT_TRUE(machine->IsFailed());
    ASSERT_NE(machine->Error(), nullptr);
    EXPECT_EQ(machine->Error()->code, ProjectErrors::ServerTimeFetchingFailed);
    // A failed fetch leaves the stamp at its default and does not write a partial or local time.
    EXPECT_EQ(controller->LoginTimestamp, DateTime());
}

TEST_F(ServerTimeControllerTest, DroppingTheFlowMidFetchLeavesNoCallback) {
    UdpResponder server([](auto request) {
        return std::vector{UdpResponder::Reply{
            UdpResponder::SoundReply(request, DateTime(2030, 1, 1).Ticks()), 50ms}};
    });
    UseServerAt(server.Port());
    auto machine = SequenceSSM::CreateAndRun(
        {std::make_shared<ServerTimeController::UpdateServerTimestamp>()});
    // Drops the machine while the request is still waiting for its answer, 50 ms away.
    machine.reset();
    // Twenty sleeps of 5 ms take at least 100 ms, so the answer has time to arrive, and the frames
    // would run a callback that was still registered.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(5ms);
        loop.RunFrame();
    }
    EXPECT_EQ(controller->LoginTimestamp, DateTime());
}

TEST(SetLoadingState, RaisesTheSharedProgressUnlessForced) {
    struct Step {
        float progress;
        bool force;
        float expected;
    };
    // Without force the progress only grows: 0.1 after 0.15 leaves 0.15. With force it takes the
    // given value even when that is lower, so the same 0.1 then applies. The first step is forced,
    // so progress left by earlier code does not matter.
    const Step steps[] = {
        {0.05f, true, 0.05f},  {0.15f, false, 0.15f}, {0.1f, false, 0.15f},
        {0.15f, false, 0.15f}, {0.1f, true, 0.1f},    {0.25f, true, 0.25f},
    };
    auto& shared = Project::SetLoadingState::ManualProgress();
    for (const Step& step : steps) {
        auto machine = SequenceSSM::CreateAndRun(
            {std::make_shared<Project::SetLoadingState>(step.progress, step.force)});
        EXPECT_TRUE(machine->IsCompleted());
        EXPECT_FLOAT_EQ(shared.Progress(), step.expected) << step.progress << " " << step.force;
    }
    // The same object must come back on each call, because other holders keep a reference to it as
    // the test does.
    EXPECT_EQ(&Project::SetLoadingState::ManualProgress(), &shared);
}
