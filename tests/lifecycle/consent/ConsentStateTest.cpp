#include "lifecycle/consent/ConsentState.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/state_machines/SequenceSSM.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/tasks/Scheduler.h"
#include "support/LogCapture.h"

namespace {

using Project::ConsentState;

// Without a consent controller the state fails as it enters, and its machine ends; what is
// left is a state whose retry may be asked for after the machine is gone, or while its delay
// runs.
class ConsentStateRetryTest : public ::testing::Test {
protected:
    std::shared_ptr<Core::SequenceSSM> Run(const std::shared_ptr<ConsentState>& state) {
        return Core::SequenceSSM::CreateAndRun([this](Core::SequenceSSM&) { ++ended; }, {state});
    }
    Testing::LogCapture log;
    Platform::Engine::HeadlessLoop loop;
    int ended = 0;
};

TEST_F(ConsentStateRetryTest, ARetryAfterItsMachineIsGoneDoesNothing) {
    auto state = std::make_shared<ConsentState>();
    Run(state).reset();
    Core::SequenceSSM::ReleaseDroppedMachines();
    ASSERT_EQ(ended, 1);
    state->Retry();  // read the freed machine before
    EXPECT_EQ(Platform::Tasks::Scheduler::PendingCount(), 0u);
}

TEST_F(ConsentStateRetryTest, AMachineDroppedDuringTheRetryDelayIsNotTouched) {
    auto state = std::make_shared<ConsentState>();
    auto machine = Run(state);
    state->Retry();
    loop.RunFor(ConsentState::RetryDelaySeconds / 2);
    machine.reset();
    Core::SequenceSSM::ReleaseDroppedMachines();
    loop.RunFor(ConsentState::RetryDelaySeconds);  // the delay ends with nothing to report to
    EXPECT_EQ(Platform::Tasks::Scheduler::PendingCount(), 0u);
    state.reset();  // and the state may go while nothing waits any more
    loop.RunFrames(2);
}

}  // namespace
