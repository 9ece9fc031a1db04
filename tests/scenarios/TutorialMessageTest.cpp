#include <gtest/gtest.h>

#include "TutorialUiFixture.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Time.h"
#include "scenarios/steps/InputSteps.h"

namespace Testing {

namespace {

using Project::CharacterPose;
using Project::ShowMessage;
using Project::TutorialInfo;

const Project::MessageCharacter* Narrator(const char* name) {
    return Platform::Engine::Resources::Load<Project::MessageCharacter>(std::string("Tutorial/") +
                                                                        name);
}

std::shared_ptr<ShowMessage> Message(const char* narrator, CharacterPose pose) {
    auto step = std::make_shared<ShowMessage>();
    step->info.character = narrator ? Narrator(narrator) : nullptr;
    step->info.pose = pose;
    step->info.message.localizationKey = "{tutorial.intro.welcome}";
    return step;
}

// The shipped narrators and the screen's character of each.
TEST_F(TutorialUiTest, ShippedNarratorsLoad) {
    for (const char* name : {"Vesna", "Doran", "Doruv"}) {
        const Project::MessageCharacter* narrator = Narrator(name);
        ASSERT_NE(narrator, nullptr) << name;
        EXPECT_NE(narrator->asset, nullptr) << name;
        EXPECT_FALSE(narrator->name.Localize().empty()) << name;
    }
}

// A message waits for a tap after its minimum time: a tap before it is not counted, the one
// after it ends the message two frames later; input is restricted meanwhile and regular again
// at the end, and the screen stays until another message or a hide.
TEST_F(TutorialUiTest, MessageEndsOnASkipAfterItsMinimumTime) {
    ASSERT_NE(input, nullptr);
    auto step = Message("Vesna", CharacterPose::Vesna_Neutral);
    step->minShowTime = 1.0f;
    auto machine = Core::SequenceSSM::CreateAndRun({step->Clone()});
    world->Frames(3);
    Project::TutorialScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(input->Restricted());
    EXPECT_EQ(screen->messageText.Get(*screen)->text, step->info.Message());
    EXPECT_FALSE(step->info.Message().empty());
    EXPECT_EQ(screen->titleText.Get(*screen)->text, Narrator("Vesna")->name.Localize());

    Tap();
    world->Seconds(0.5);
    EXPECT_FALSE(machine->IsFinished()) << "a tap before the minimum time is not counted";
    world->Seconds(0.6);
    EXPECT_FALSE(machine->IsFinished());
    Tap();
    world->Frames(3);
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_FALSE(input->Restricted());
    EXPECT_FALSE(Project::ScenarioSafety::HoldsInput());
    EXPECT_NE(Screen(), nullptr) << "without hideAfterClick the message stays";

    auto hiding = Message(nullptr, CharacterPose::None);
    hiding->hideAfterClick = true;
    auto second = Core::SequenceSSM::CreateAndRun({hiding->Clone()});
    world->Frames(3);
    EXPECT_EQ(Screen()->Current(), nullptr) << "a message without narrator hides the speaker";
    EXPECT_EQ(screen->titleText.Get(*screen)->text, "");
    world->Seconds(0.5);
    Tap();
    world->Frames(3);
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_EQ(Screen(), nullptr);
}

// The back key skips as a tap does; a time scale of 0 stops none of the message's waits.
TEST_F(TutorialUiTest, BackKeySkipsAlsoWithTimeStopped) {
    Platform::Engine::Time::SetTimeScale(0.0f);
    auto machine =
        Core::SequenceSSM::CreateAndRun({Message("Doran", CharacterPose::Doran_Smiling)});
    world->Seconds(0.5);
    Platform::Input::InputEvents::PostKeyPress(Platform::Input::KeyCode::Escape);
    world->Frames(4);
    Platform::Engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(machine->IsCompleted());
}

// Without completeWithAnyClick the step ends once the screen is shown, input untouched, the
// waiting mark on and the skip button not clickable. A message entered while input is already
// restricted neither restricts nor restores it.
TEST_F(TutorialUiTest, MessagesThatDoNotWaitOrFindInputRestricted) {
    ASSERT_NE(input, nullptr);
    auto shown = Message("Vesna", CharacterPose::Vesna_Neutral);
    shown->completeWithAnyClick = false;
    auto machine = Core::SequenceSSM::CreateAndRun({shown->Clone()});
    world->Frames(3);
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_FALSE(input->Restricted());
    Project::TutorialScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->waitingIndicator.Get(*screen)->ActiveSelf());
    EXPECT_FALSE(screen->nextMessageIndicator.Get(*screen)->ActiveSelf());
    EXPECT_FALSE(screen->skipButton.Get(*screen)->interactable);

    input->SwitchToRestricted();
    auto waiting =
        Core::SequenceSSM::CreateAndRun({Message("Vesna", CharacterPose::Vesna_Neutral)});
    world->Seconds(0.5);
    EXPECT_TRUE(screen->skipButton.Get(*screen)->interactable);
    Tap();
    world->Frames(3);
    EXPECT_TRUE(waiting->IsCompleted()) << "the skip button is let through restricted input";
    EXPECT_TRUE(input->Restricted());
}

// Cancelled while it holds the input lock, the message fails; the scenario's end gives regular
// input back (the lock is the scenario's).
TEST_F(TutorialUiTest, CancelledMessageLeavesNoLockBehind) {
    ASSERT_NE(input, nullptr);
    auto machine =
        Core::SequenceSSM::CreateAndRun({Message("Vesna", CharacterPose::Vesna_Neutral)});
    world->Frames(3);
    ASSERT_TRUE(input->Restricted());
    EXPECT_TRUE(Project::ScenarioSafety::HoldsInput());
    machine->Interrupt(Core::InterruptionMode::Cancel);
    EXPECT_TRUE(machine->IsFailed());
    Project::ScenarioSafety::Restore();
    EXPECT_FALSE(input->Restricted());
}

// The narrator's figure: loaded at its first pose (only the last pose asked for during the
// load is applied), kept afterwards; the same narrator again changes the pose through the
// listed transition without a fade; another speaker fades in.
TEST_F(TutorialUiTest, NarratorFiguresLoadOnceAndChangePoses) {
    auto first = Message("Vesna", CharacterPose::Vesna_Shocked);
    first->completeWithAnyClick = false;
    Core::SequenceSSM::RunDetached({first->Clone()});
    Project::TutorialScreen* screen = nullptr;
    for (int i = 0; i < 5 && (screen = Screen()) == nullptr; ++i)
        world->Frames(1);
    ASSERT_NE(screen, nullptr);
    Project::TutorialCharacter* vesna = screen->Current();
    ASSERT_NE(vesna, nullptr);
    // Asked again while the figure loads: only the last pose counts.
    vesna->TransitToPose(CharacterPose::Vesna_Neutral, false);
    world->Frames(3);
    ASSERT_TRUE(vesna->IsLoaded());
    auto* figure = dynamic_cast<Project::MessageCharacterController*>(vesna->Controller());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->CurrentPose(), CharacterPose::Vesna_Neutral);
    ASSERT_EQ(figure->Plays().size(), 1u);
    EXPECT_EQ(figure->Plays()[0].animation, "vesna_neutral");

    auto next = Message("Vesna", CharacterPose::Vesna_Shocked);
    next->completeWithAnyClick = false;
    Core::SequenceSSM::RunDetached({next->Clone()});
    world->Frames(3);
    EXPECT_EQ(screen->Current(), vesna);
    EXPECT_EQ(vesna->Controller(), figure) << "loaded once";
    ASSERT_EQ(figure->Plays().size(), 3u);
    EXPECT_EQ(figure->Plays()[1].animation, "vesna_neutral_to_shocked");
    EXPECT_FALSE(figure->Plays()[1].loop);
    EXPECT_EQ(figure->Plays()[2].animation, "vesna_shocked");
    EXPECT_TRUE(figure->Plays()[2].queued);
    const float alpha = figure->canvasGroup.Get(*figure)->alpha;
    EXPECT_FLOAT_EQ(alpha, 1.0f) << "the same speaker does not fade";

    auto other = Message("Doran", CharacterPose::Doran_Thinking);
    other->completeWithAnyClick = false;
    other->info.windowType = TutorialInfo::CharacterPositionType::CharacterRight;
    Core::SequenceSSM::RunDetached({other->Clone()});
    world->Frames(4);
    Project::TutorialCharacter* doran = screen->Current();
    ASSERT_NE(doran, nullptr);
    EXPECT_NE(doran, vesna);
    EXPECT_FLOAT_EQ(screen->characterRect.Get(*screen)->anchorMin.x, 1.0f);
    auto* doranFigure = dynamic_cast<Project::MessageCharacterController*>(doran->Controller());
    ASSERT_NE(doranFigure, nullptr);
    EXPECT_LT(doranFigure->canvasGroup.Get(*doranFigure)->alpha, 1.0f)
        << "a new speaker while the box shows fades in";
    EXPECT_EQ(figure->CurrentPose(), CharacterPose::None) << "the previous speaker is hidden";
    world->Seconds(0.6);
    EXPECT_FALSE(figure->graphic.Get(*figure)->ActiveSelf());
    world->Manager().HideUiElement(Core::UI::UiElementType::Tutorial_Character,
                                   Core::UI::TransitionMode::OpenOrClose);
    world->Frames(2);
}

}  // namespace

}  // namespace Testing
