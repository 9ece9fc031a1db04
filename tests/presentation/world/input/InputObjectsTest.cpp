/*
 * Runs the input objects as states of a small state machine and checks how taps, key presses,
 * clicks, interruptions and destruction end them. A Flow takes the state from AsState, starts it
 * in a machine and keeps the outcome as "running", "completed" or "failed", which the tests read
 * after feeding input. The fixture installs one fake tutorial whose tag set steers the pointers
 * that appear without a running state. Input reaches the objects through posted events that are
 * then drained, or straight through a stream the test owns.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../InputTestWorld.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/input_objects/ScreenInputObjects.h"
#include "presentation/world/input/InputObject.h"
#include "support/LogCapture.h"

using namespace InputTesting;
using Platform::Input::InputEvents;
using Platform::Input::KeyCode;
using Testing::InputWorld;

namespace {

// Exposes its subject as the click stream, so a test clicks by calling OnNext and needs no screen
// position or collider.
class Clickable : public Platform::Engine::Behaviour, public Project::IClickable {
public:
    Platform::Rx::Subject<Platform::Rx::Unit> clicks;
    Platform::Rx::Observable<Platform::Rx::Unit> OnClick() override { return clicks; }
};

class InputObjectsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the tutorial is complete when its address is
    // handed over, and it is in place before a test body adds its objects.
    InputObjectsTest() { Project::TutorialInteractables::SetCurrent(&tutorial); }
    // Posts the tap at the screen point of a ground position and drains the world before
    // returning, so the caller can check the effect on its next line.
    void Tap(float x, float z) {
        InputEvents::PostTap(InputWorld::ScreenOf(x, z));
        world.Drain();
    }
    // An object whose pointer template is its inactive child "Hand".
    template <typename T>
    T& WithPointer(SceneObject& object, const std::string& tag) {
        auto& hand = object.AddChild("Hand");
        // The template stays switched off. The pointer shown later is a second child of the root
        // and is active itself, so the two can be told apart.
        hand.SetActive(false);
        auto& input = object.AddBehaviour<T>();
        input.inputObjectTag = tag;
        input.usePointer = true;
        input.pointerTemplate = &hand;
        input.pointerRoot = &object;
        return input;
    }

    InputTestWorld world;
    FakeTutorial tutorial;
};

TEST_F(InputObjectsTest, AButtonObjectCountsTapsAndBackPressesUntilItsCount) {
    // The box stands at the ground position that Tap(0, 0) hits.
    auto& box = world.Box("Button", 0, 0);
    auto& button = box.AddBehaviour<Project::ButtonInputObject>();
    button.interactionsCount = 3;
    button.backButtonCounts = true;

    Flow flow(button.AsState());
    Tap(0, 0);
    Tap(0, 0);
    // Taps and Escape feed one counter: two taps make 2 of 3, and the key press below is the third
    // interaction.
    EXPECT_EQ(button.InteractionsMade(), 2);
    EXPECT_EQ(flow.result, "running");
    InputEvents::PostKeyPress(KeyCode::Escape);
    world.Drain();
    EXPECT_EQ(flow.result, "completed");
    // Done, it no longer counts.
    Tap(0, 0);
    EXPECT_EQ(button.InteractionsMade(), 0);

    // A purge in between (here an interruption) starts the count again.
    Flow interrupted(button.AsState());
    Tap(0, 0);
    interrupted.machine->Interrupt(Core::InterruptionMode::Cancel);
    EXPECT_EQ(interrupted.result, "failed");
    EXPECT_EQ(button.InteractionsMade(), 0);
    Flow again(button.AsState());
    Tap(0, 0);
    Tap(0, 0);
    // If the tap from before the interruption had been kept, these two would make 3 and the flow
    // would already be completed.
    EXPECT_EQ(again.result, "running");
    Tap(0, 0);
    EXPECT_EQ(again.result, "completed");
}

TEST_F(InputObjectsTest, AClickObjectCompletesOnItsClickableSecondClick) {
    auto& bubble = world.scene->CreateObject("Bubble");
    auto& clickable = bubble.AddBehaviour<Clickable>();
    auto& input = bubble.AddBehaviour<Project::ClickInputObject>();
    input.clickCount = 2;
    Flow flow(input.AsState());
    // The click goes through the stream of the clickable on the same object, which the input has
    // been listening to since the flow started.
    clickable.clicks.OnNext();
    EXPECT_EQ(flow.result, "running");
    clickable.clicks.OnNext();
    EXPECT_EQ(flow.result, "completed");
    EXPECT_EQ(input.FocusTarget(), nullptr);

    // Without a clickable it fails at once with the error.
    auto& bare = world.scene->CreateObject("Bare").AddBehaviour<Project::ClickInputObject>();
    bare.inputObjectTag = "collect";
    // The capture has to exist before the flow, because the error is logged while the state is
    // being entered.
    Testing::LogCapture log;
    Flow failing(bare.AsState());
    EXPECT_EQ(failing.result, "failed");
    // The message is built from the tag and the name of the scene object, so both are set to known
    // values here.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"collect, Bare – нет компонента IClickable"}));
}

// Waits until interrupted; completes when interrupted with Complete.
class Waiting : public Core::InterruptibleState {
protected:
    // Reports nothing to the machine, which therefore stays on this state until somebody
    // interrupts it.
    void PerformState(Core::IStackStateMachine&) override {}
    void InterruptAndComplete(Core::IStackStateMachine& m) override { m.StateCompleted(this); }
    void Cancel(Core::IStackStateMachine& m) override { m.StateFailed(this); }
    void CompleteOnStart(Core::IStackStateMachine& m) override { m.StateCompleted(this); }
};

TEST_F(InputObjectsTest, InterruptionsFailTheObjectAndItsLifeIsTiedToTheMachine) {
    auto& object = world.Box("Target", 0, 0);
    auto& input = WithPointer<Project::ButtonInputObject>(object, "target");
    for (auto mode : {Core::InterruptionMode::Complete, Core::InterruptionMode::Cancel}) {
        // No tag is inserted in this test, so the pointer comes from entering the state and not
        // from the tutorial.
        Flow flow(input.AsState());
        EXPECT_NE(input.Pointer(), nullptr);
        flow.machine->Interrupt(mode);
        // Both modes end as a failure. An input object has no way to complete without its input,
        // so even Complete counts as failed here.
        EXPECT_EQ(flow.result, "failed");
        EXPECT_EQ(input.Pointer(), nullptr);
        EXPECT_FALSE(input.IsRunning());
    }
    {
        Flow flow(input.AsState());
        // NotInterrupted is a value of the enum but no way to interrupt, so it is refused with an
        // exception; messages are refused in the same manner below.
        EXPECT_THROW(input.Interrupt(*flow.machine, Core::InterruptionMode::NotInterrupted),
                     std::out_of_range);
        EXPECT_THROW(input.HandleMessage(*flow.machine, "hello"), Core::NotImplementedError);
        // The flow is dropped while the object waits: the object lets it go.
    }
    // The closing brace above destroyed the flow and its machine. The object must have dropped its
    // running state and its pointer by then, or the tap below would report to a machine that no
    // longer exists.
    EXPECT_FALSE(input.IsRunning());
    EXPECT_EQ(input.Pointer(), nullptr);
    Tap(0, 0);  // no machine to report to

    // Entered in a machine that is already interrupted, it fails instead of waiting for ever.
    std::string result;
    // The first state waits, so the input object has not been entered when the interruption comes.
    // The callback writes to result by reference, which is why the string is declared before the
    // machine.
    auto machine = Core::SequenceSSM::CreateAndRun(
        [&](Core::SequenceSSM& m) { result = m.IsCompleted() ? "completed" : "failed"; },
        {std::make_shared<Waiting>(), input.AsState()});
    // Complete lets Waiting finish, the sequence moves on to the input object, and that one fails
    // on entry, which fails the whole sequence.
    machine->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_EQ(result, "failed");

    // Destroyed while it waits: the machine is told it failed.
    Flow waiting(input.AsState());
    // Taken while the object still exists, so that the state outlives it and can be entered after
    // the destruction.
    auto pending = input.AsState();
    SceneManager::Destroy(object);
    // Checked before a frame is run: the failure is reported during the destruction itself.
    EXPECT_EQ(waiting.result, "failed");
    world.Frames();
    // A state whose object is gone fails when entered.
    Flow late(pending);
    EXPECT_EQ(late.result, "failed");
}

TEST_F(InputObjectsTest, PointersShowWhileTheTutorialMarksTheTag) {
    auto& canvasObject = world.scene->CreateObject("Screen");
    auto& canvas = canvasObject.AddBehaviour<Platform::Ui::Canvas>();
    canvas.sortingOrder = 7;
    auto& object = canvasObject.AddChild("Target");
    // Switched off first so that tag, template and root are filled in before the object is
    // switched on, which is when it decides whether to show a pointer.
    object.SetActive(false);
    auto& input = WithPointer<Project::ButtonInputObject>(object, "build");
    // The pointer is made from the template, so a canvas added here is what gives the pointer one
    // to override.
    object.Find("Hand")->AddBehaviour<Platform::Ui::Canvas>();
    input.overridePointerSorting = true;

    object.SetActive(true);  // not marked: no pointer
    EXPECT_EQ(input.Pointer(), nullptr);
    // Going off and on again makes the object look at the tags anew after the insert.
    object.SetActive(false);
    tutorial.tags.insert("build");
    object.SetActive(true);
    SceneObject* pointer = input.Pointer();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->Parent(), &object);
    EXPECT_TRUE(pointer->ActiveSelf());
    auto* pointerCanvas = pointer->GetBehaviour<Platform::Ui::Canvas>();
    EXPECT_TRUE(pointerCanvas->overrideSorting);
    // One above the canvas the object stands in: 7 + 1 = 8, so the pointer is drawn over its own
    // screen.
    EXPECT_EQ(pointerCanvas->sortingOrder, 8);
    input.InitPointer();  // one pointer only
    // The two children are the template and the single pointer; a second pointer would make three.
    EXPECT_EQ(object.Children().size(), 2u);
    input.DestroyPointer();
    EXPECT_EQ(input.Pointer(), nullptr);
}

// A facility collection panel with its mini panels as children.
class Mini : public Platform::Engine::Behaviour, public Project::IFacilityMiniPanel {
public:
    bool has = true;
    std::int32_t type = 0;
    int tier = 0;
    bool HasFacility() const override { return has; }
    std::int32_t FacilityType() const override { return type; }
    int CurrentTier() const override { return tier; }
    SceneObject& PanelObject() override { return GetSceneObject(); }
};
class Panel : public Platform::Engine::Behaviour, public Project::IFacilityCollectionPanel {
public:
    std::vector<Mini*> minis;
    SceneObject* content = nullptr;
    std::vector<Project::IFacilityMiniPanel*> MiniPanels() override {
        // Builds the list from the iterator range, converting each Mini pointer to its interface
        // and keeping the order, on which the choice of the first match depends.
        return {minis.begin(), minis.end()};
    }
    SceneObject* Content() override { return content; }
};

TEST_F(InputObjectsTest, TheFacilityPointerGoesToTheFirstMatchingMiniPanelThenUnderTheContent) {
    auto& screen = world.scene->CreateObject("RoomScreen");
    auto& panel = screen.AddBehaviour<Panel>();
    panel.content = &screen.AddChild("Content");
    struct Spec {
        bool has;
        std::int32_t type;
        int tier;
    };
    // In order: right type but no facility, wrong type with the wanted tier, right type at tier 2,
    // right type at tier 3. A search for type 1703 and tier 3 can therefore end only at index 3.
    for (const Spec& s :
         {Spec{false, 1703, 1}, Spec{true, 1704, 3}, Spec{true, 1703, 2}, Spec{true, 1703, 3}}) {
        auto& mini = panel.content->AddChild("Mini").AddBehaviour<Mini>();
        mini.has = s.has;
        mini.type = s.type;
        mini.tier = s.tier;
        panel.minis.push_back(&mini);
    }
    auto& input = WithPointer<Project::FacilityCollectionInputObject>(screen, "upgrade");
    input.facility = 1703;
    input.anyTier = false;
    input.tier = 5;
    tutorial.tags.insert("upgrade");
    input.InitPointer();
    EXPECT_EQ(input.Pointer(), nullptr);
    // WithPointer had set the root to the screen. A search without a match leaves it unset, so no
    // pointer lands on an old parent.
    EXPECT_FALSE(input.pointerRoot.IsSet());

    input.tier = 3;
    input.InitPointer();
    ASSERT_NE(input.Pointer(), nullptr);
    EXPECT_EQ(input.Pointer()->Parent(), &panel.minis[3]->GetSceneObject());
    // The move takes two frames: after the first the pointer is still under the mini panel, after
    // the second it is under the content.
    world.Frames(1);
    EXPECT_EQ(input.Pointer()->Parent(), &panel.minis[3]->GetSceneObject());
    world.Frames(1);
    EXPECT_EQ(input.Pointer()->Parent(), panel.content);

    // The pointer or the panel gone during the wait: nothing happens.
    input.Purge();
    // With any tier allowed the tier of 3 is ignored, and the first panel with a facility of type
    // 1703 is index 2.
    input.anyTier = true;
    input.InitPointer();
    EXPECT_EQ(input.Pointer()->Parent(), &panel.minis[2]->GetSceneObject());
    SceneManager::Destroy(*input.Pointer());
    // Three frames are more than the two-frame wait, so the delayed move has come due with its
    // pointer gone.
    world.Frames(3);
    input.InitPointer();
    // Takes the panel, its content, the mini panels and the input object along while a new move is
    // pending.
    SceneManager::Destroy(screen);
    world.Frames(3);
}

// A radio group whose selected index the test sets.
class Group : public Platform::Engine::Behaviour, public Project::ISelectedIndexSource {
public:
    Platform::Rx::ReactiveProperty<int> selected{0};
    Platform::Rx::Observable<int> CurrentSelected() override { return selected; }
};

class TestScreen : public Core::UI::UIElement {
public:
    void OnShow(const std::any&, Core::UI::TransitionMode) override {}
};

TEST_F(InputObjectsTest, ScreenPointersFollowTheTabAndTheButtonWhileTheScreenIsShown) {
    auto& screenObject = world.scene->CreateObject("Screen");
    auto& screen = screenObject.AddBehaviour<TestScreen>();
    auto& group = screenObject.AddBehaviour<Group>();
    auto& tabs = WithPointer<Project::RadioButtonGroupInputObject>(screenObject, "tab");
    tabs.group = &group;
    // Inverse turns the condition round: the pointer shows on every tab but tabIndex, so indices
    // 0, 1 and 2 give shown, hidden, shown.
    tabs.inverse = true;
    tabs.tabIndex = 1;
    auto& buttonObject = screenObject.AddChild("Buy");
    auto& button = buttonObject.AddBehaviour<Platform::Ui::Button>();
    button.interactable = false;
    auto& buy = WithPointer<Project::InteractableButtonInputObject>(buttonObject, "buy");
    buy.button = &button;
    tutorial.tags = {"tab", "buy"};

    screen.Show(Core::UI::TransitionMode::OpenOrClose);
    // The test passes the show and hide calls on to the input objects by hand, after the screen
    // itself has changed.
    tabs.OnShow(screen, Core::UI::TransitionMode::OpenOrClose);
    buy.OnShow(screen, Core::UI::TransitionMode::OpenOrClose);
    std::vector<bool> tabPointer;
    for (int index : {0, 1, 2}) {
        group.selected.SetValue(index);
        tabPointer.push_back(tabs.Pointer() != nullptr);
    }
    EXPECT_EQ(tabPointer, (std::vector<bool>{true, false, true}));

    EXPECT_EQ(buy.Pointer(), nullptr);
    button.interactable = true;
    // Interactable is a plain field that announces nothing, so frames have to run before the
    // pointer follows it.
    world.Frames();
    EXPECT_NE(buy.Pointer(), nullptr);
    button.interactable = false;
    world.Frames();
    EXPECT_EQ(buy.Pointer(), nullptr);

    // Hidden: purged, and no longer following.
    screen.Hide(Core::UI::TransitionMode::OpenOrClose);
    tabs.OnHide(screen, Core::UI::TransitionMode::OpenOrClose);
    buy.OnHide(screen, Core::UI::TransitionMode::OpenOrClose);
    // Both changes would bring a pointer back if the objects were still following: the button is
    // usable and tab 0 is not the excluded tab 1.
    button.interactable = true;
    group.selected.SetValue(0);
    world.Frames();
    EXPECT_EQ(buy.Pointer(), nullptr);
    EXPECT_EQ(tabs.Pointer(), nullptr);
}

}  // namespace
