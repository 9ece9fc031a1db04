/*
 * Puts wait states into a sequence machine and checks when they end, which clock they follow, and
 * that an interrupted or destroyed wait leaves nothing running. The tests push a state, call
 * Start, and then move time by hand. Delays and frame waits are driven by the headless loop. Timer
 * and date waits are driven by TimeSystemFixture, whose Frame moves the fake clock and then the
 * counter. The `ended` count stays checked after extra time has passed, so a second report of the
 * end would show.
 */
#include "lifecycle/time/WaitStates.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/time/TimeTestSupport.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"

namespace {

using Core::InterruptionMode;
using Core::SequenceSSM;

// A flow of one wait state; `ended` counts how often the flow reported its end.
struct Flow {
    // The callback holds a raw `this`, so a Flow must stay where it was built: a copy would share
    // the machine, and the ends would still be counted in the first object.
    explicit Flow(Core::StackStatePtr state) {
        machine = std::make_shared<SequenceSSM>([this](SequenceSSM&) { ++ended; });
        machine->PushState(std::move(state));
    }
    void Start() { machine->Start(); }
    bool Completed() const { return machine->IsCompleted(); }
    bool Failed() const { return machine->IsFailed(); }

    std::shared_ptr<SequenceSSM> machine;
    int ended = 0;
};

class WaitStatesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so no test inherits this loop from another.
    Platform::Engine::HeadlessLoop loop;
};

// At time scale 0, one second of frames adds nothing to scaled time but 1.0 s to unscaled time, so
// only the 0.5 s wait that ignores the scale is over.
TEST_F(WaitStatesTest, WaitStateCountsScaledOrUnscaledTime) {
    for (bool ignoreTimeScale : {false, true}) {
        Platform::Engine::Time::SetTimeScale(0.0f);
        Flow flow(std::make_shared<Project::WaitState>(0.5f, ignoreTimeScale));
        flow.Start();
        loop.RunFor(1.0);
        EXPECT_EQ(flow.Completed(), ignoreTimeScale) << "ignoreTimeScale " << ignoreTimeScale;
        // The scale is set through a static call and does not belong to the Flow, so it goes back
        // to 1 before the next round. This also lets the scaled wait use up its 0.5 s.
        Platform::Engine::Time::SetTimeScale(1.0f);
        loop.RunFor(1.0);
        EXPECT_TRUE(flow.Completed());
        EXPECT_EQ(flow.ended, 1);
    }
}

TEST_F(WaitStatesTest, InterruptedWaitStateEndsOnceAndItsDelayDoesNothing) {
    auto state = std::make_shared<Project::WaitState>(0.5f, false);
    Flow flow(state);
    flow.Start();
    loop.RunFor(0.2);
    flow.machine->Interrupt(InterruptionMode::Complete);
    EXPECT_TRUE(flow.Completed());
    EXPECT_TRUE(state->Interrupted());
    // The wait was cut off at 0.2 s of 0.5 s. Running on to 1.2 s passes the moment its delay was
    // due, and a delay still alive would raise `ended` to 2.
    loop.RunFor(1.0);
    EXPECT_EQ(flow.ended, 1);

    Flow cancelled(std::make_shared<Project::WaitState>(0.5f, false));
    cancelled.Start();
    cancelled.machine->Cancel();
    // A cancelled machine counts as failed, yet it carries no error, so callers can tell a
    // cancellation from a fault.
    EXPECT_TRUE(cancelled.Failed());
    EXPECT_FALSE(cancelled.machine->HasError());
    loop.RunFor(1.0);
    EXPECT_EQ(cancelled.ended, 1);
}

TEST_F(WaitStatesTest, FrameWaitsCompleteAfterTheirFrames) {
    struct Case {
        Core::StackStatePtr state;
        int frames;
    };
    Case cases[] = {
        {std::make_shared<Project::WaitForFramesState>(1), 1},
        {std::make_shared<Project::WaitForFramesState>(3), 3},
        {std::make_shared<Project::WaitForNextFrameState>(), 1},
    };
    for (Case& c : cases) {
        Flow flow(c.state);
        flow.Start();
        // Checks the frames before the last one: a wait of 3 must still be open after frames 1 and
        // 2 and end on frame 3. For a wait of 1 this loop does not run.
        for (int frame = 1; frame < c.frames; ++frame) {
            loop.RunFrame();
            EXPECT_FALSE(flow.Completed()) << "frame " << frame << " of " << c.frames;
        }
        loop.RunFrame();
        EXPECT_TRUE(flow.Completed()) << c.frames << " frames";
        loop.RunFrames(5);
        EXPECT_EQ(flow.ended, 1);
    }
}

TEST_F(WaitStatesTest, EnteringAnInterruptedMachineNeverWaits) {
    // Interrupted before the wait is entered: the machine's mode decides at once.
    for (InterruptionMode mode : {InterruptionMode::Cancel, InterruptionMode::Complete}) {
        auto frames = std::make_shared<Project::WaitForFramesState>(2);
        auto next = std::make_shared<Project::WaitForNextFrameState>();
        auto timer = std::make_shared<Project::WaitTimerState>(5.0f);
        // Keeps the machine in its first state, so the three waits behind it have not been entered
        // when the interruption arrives.
        auto first = std::make_shared<Project::WaitForCancellationState>();
        auto machine = std::make_shared<SequenceSSM>();
        machine->PushStates({first, frames, next, timer});
        machine->Start();
        machine->Interrupt(mode);
        EXPECT_TRUE(machine->IsFinished());
        EXPECT_FALSE(frames->IsSubscribed());
        EXPECT_FALSE(next->IsSubscribed());
        // The timer is made when the state is entered in a running machine, so it stays null here.
        EXPECT_EQ(timer->Timer(), nullptr) << "no timer is created";
        EXPECT_EQ(machine->IsCompleted(), mode == InterruptionMode::Complete);
    }
}

TEST_F(WaitStatesTest, WaitForCancellationWaitsForTheInterruption) {
    Flow flow(std::make_shared<Project::WaitForCancellationState>());
    flow.Start();
    loop.RunFrames(10);
    EXPECT_FALSE(flow.machine->IsFinished());
    flow.machine->Interrupt(InterruptionMode::Complete);
    EXPECT_TRUE(flow.Completed());
}

// A receiver that notes the timer it was told about.
struct Receiver : Project::ITimerSetCallbackReceiver {
    void OnTimerSet(Project::SimpleTimer& timer) override { told = &timer; }
    // Not owned; it is only compared with the timer the state holds.
    Project::SimpleTimer* told = nullptr;
};

TEST_F(WaitStatesTest, TimerWaitsFollowTheGameTimeSystem) {
    // Declared first so that it is destroyed last: the flows and their timers go while the time
    // system still exists.
    Testing::TimeSystemFixture game;
    // The fake clock starts at 12:00, so this date is 11:59 and already due. Even so, the wait
    // ends only when a running system is stepped.
    auto past = std::make_shared<Project::WaitDateTimeState>(game.clock.now -
                                                             Core::TimeSpan::FromMinutes(1));
    Flow pastFlow(past);
    game.system.PauseTime();
    pastFlow.Start();
    game.Frame(0.1);
    EXPECT_FALSE(pastFlow.Completed()) << "paused time fires nothing";
    game.system.RunTime();
    game.Frame(0.1);
    EXPECT_TRUE(pastFlow.Completed());

    Receiver receiver;
    auto wait = std::make_shared<Project::WaitTimerState>(2.0f, &receiver);
    Flow timerFlow(wait);
    timerFlow.Start();
    // The receiver has been told by the time Start returns, and with the same timer the state
    // exposes.
    EXPECT_EQ(receiver.told, wait->Timer().get());
    game.Frame(1.0);
    EXPECT_FALSE(timerFlow.Completed());
    game.Frame(1.0);
    EXPECT_TRUE(timerFlow.Completed());

    // Interrupting cancels the timer: it never calls back.
    auto interrupted = std::make_shared<Project::WaitTimerState>(2.0f);
    Flow interruptedFlow(interrupted);
    interruptedFlow.Start();
    interruptedFlow.machine->Cancel();
    EXPECT_EQ(interrupted->Timer()->State(), Project::SimpleTimerState::Canceled);
    // Goes well past the 2 s the timer was set for, so a callback that survived the cancellation
    // would show in `ended`.
    game.Frame(5.0);
    EXPECT_EQ(interruptedFlow.ended, 1);
    EXPECT_TRUE(interruptedFlow.Failed());
}

TEST_F(WaitStatesTest, ADestroyedTimerWaitLeavesNoCallbackBehind) {
    Testing::TimeSystemFixture game;
    std::shared_ptr<Project::SimpleTimer> timer;
    {
        auto wait = std::make_shared<Project::WaitTimerState>(1.0f);
        Flow flow(wait);
        flow.Start();
        // This shared pointer keeps the timer alive after the block has destroyed the flow and the
        // state, so its final state can still be read.
        timer = wait->Timer();
    }
    EXPECT_EQ(timer->State(), Project::SimpleTimerState::Canceled);
    game.Frame(2.0);  // would reach into the destroyed state otherwise
}

}  // namespace
