#include <gtest/gtest.h>

#include "framework/state_machines/SequenceSSM.h"
#include "platform/input/Input.h"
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

// A click's release or the back key ends the wait; a press alone does not.
TEST(WaitingStepsTest, WaitForAnyClickStateEndsAtAReleaseOrTheBackKey) {
    UiTestWorld world;
    using Platform::Input::InputEvents;
    auto clicked = std::make_shared<Project::WaitForAnyClickState>();
    auto byClick = Core::SequenceSSM::CreateAndRun({clicked});
    InputEvents::PostMouseDown(0, {10, 10});
    world.Frames(2);
    EXPECT_FALSE(byClick->IsFinished());
    InputEvents::PostMouseUp(0, {10, 10});
    world.Frames(2);
    EXPECT_TRUE(byClick->IsCompleted());
    EXPECT_FALSE(clicked->IsSubscribed());

    auto byBack =
        Core::SequenceSSM::CreateAndRun({std::make_shared<Project::WaitForAnyClickState>()});
    InputEvents::PostKeyPress(Platform::Input::KeyCode::Escape);
    world.Frames(2);
    EXPECT_TRUE(byBack->IsCompleted());

    auto cancelled =
        Core::SequenceSSM::CreateAndRun({std::make_shared<Project::WaitForAnyClickState>()});
    cancelled->Interrupt(Core::InterruptionMode::Cancel);
    EXPECT_TRUE(cancelled->IsFailed());
    Platform::Input::Input::Reset();
}

// A click behaviour reports each frame in which the primary button goes down, not the release.
TEST(WaitingStepsTest, WaitForClickBehaviourReportsEachPress) {
    UiTestWorld world;
    using Platform::Input::InputEvents;
    auto& clicker =
        world.GetScene().CreateObject("Clicker").AddBehaviour<Project::WaitForClickBehaviour>();
    int clicks = 0;
    auto sub = clicker.OnClick().Subscribe([&clicks](Platform::Rx::Unit) { ++clicks; });
    InputEvents::PostMouseDown(0, {10, 10});
    world.Frames(2);
    EXPECT_EQ(clicks, 1);
    InputEvents::PostMouseUp(0, {10, 10});
    world.Frames(2);
    EXPECT_EQ(clicks, 1);
    InputEvents::PostMouseDown(1, {10, 10});
    world.Frames(2);
    EXPECT_EQ(clicks, 1) << "another button";
    InputEvents::PostMouseUp(1, {10, 10});
    InputEvents::PostMouseDown(0, {10, 10});
    world.Frames(2);
    EXPECT_EQ(clicks, 2);
    Platform::Input::Input::Reset();
}

}  // namespace

}  // namespace Testing
