#include <gtest/gtest.h>

#include "framework/state_machines/SequenceSSM.h"
#include "presentation/ui/UiTestWorld.h"
#include "scenarios/steps/WaitingSteps.h"

namespace Testing {

namespace {

using T = Core::UI::UiElementType;

std::shared_ptr<Project::WaitForScreen> Waiting(T type, bool open) {
    auto step = std::make_shared<Project::WaitForScreen>();
    step->type = type;
    step->open = open;
    return step;
}

// Against the real UI manager with the fixture screens: a screen that is already as wanted
// completes within Enter; otherwise the first frame after the change completes it.
TEST(WaitingStepsTest, WaitForScreenFollowsTheUiManager) {
    UiTestWorld world;
    auto notOpen = Core::SequenceSSM::CreateAndRun({Waiting(T::Store, false)});
    EXPECT_TRUE(notOpen->IsCompleted());

    auto opened = Waiting(T::Settings, true);
    auto opening = Core::SequenceSSM::CreateAndRun({opened});
    world.Frames(2);
    EXPECT_FALSE(opening->IsFinished());
    EXPECT_TRUE(opened->IsSubscribed());
    auto shown = Await(world.Manager().ShowUiElement(T::Settings));
    world.Frames(2);
    ASSERT_TRUE(shown->done);
    ASSERT_NE(shown->value, nullptr);
    world.Frames(1);
    EXPECT_TRUE(opening->IsCompleted());
    EXPECT_FALSE(opened->IsSubscribed());
    EXPECT_FALSE(Project::WaitForNoScreensOpened::NoScreensOpened());

    auto closing = Core::SequenceSSM::CreateAndRun({Waiting(T::Settings, false)});
    world.Frames(1);
    EXPECT_FALSE(closing->IsFinished());
    world.Manager().HideUiElement(T::Settings, Core::UI::TransitionMode::OpenOrClose);
    world.Frames(3);
    EXPECT_TRUE(closing->IsCompleted());

    // Interrupted, a screen wait fails; a mode that is no interruption is a programming error.
    auto never = Waiting(T::Store, true);
    auto cancelled = Core::SequenceSSM::CreateAndRun({never});
    EXPECT_THROW(never->Interrupt(*cancelled, Core::InterruptionMode::NotInterrupted),
                 std::out_of_range);
    cancelled->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_TRUE(cancelled->IsFailed());
    EXPECT_FALSE(never->IsSubscribed());
}

}  // namespace

}  // namespace Testing
