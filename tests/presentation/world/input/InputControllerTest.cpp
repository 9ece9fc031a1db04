/*
 * Drives an input controller and its regular and restricted modules with posted events, and checks
 * who receives what and in which order. Posting only queues an event; draining the world delivers
 * it. Recorders write to one shared log, which the tests take and empty between steps, so an
 * expectation covers what happened since the last take. Much turns on the mode: restricted input
 * reaches allowed subtrees, and going back to regular empties the allow-list. The later tests
 * cover the back-button stack, the notices sent to restricted components and the lookup of input
 * objects by tag.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "../InputTestWorld.h"
#include "platform/app/Application.h"
#include "presentation/world/input/InputObject.h"

using namespace InputTesting;
using Platform::Input::InputEvents;
using Platform::Input::KeyCode;
using Testing::InputWorld;

namespace {

class InputControllerTest : public ::testing::Test {
protected:
    // Every recorder gets the same log by reference, so the order of events is kept across objects
    // as well as within one.
    template <typename T = Recorder>
    T& Record(SceneObject& object) {
        return object.AddBehaviour<T>(log);
    }
    // Returns the log and leaves it empty in one step, ready for the next expectation.
    Strings Take() { return std::exchange(log, {}); }
    void Tap(float x, float z) {
        InputEvents::PostTap(InputWorld::ScreenOf(x, z));
        world.Drain();
    }

    InputTestWorld world;
    // Must stay declared after world: members are initialised in declaration order, and this
    // reference is read from it.
    Project::InputController& input = *world.controller;
    Strings log;
};

TEST_F(InputControllerTest, RestrictedInputReachesOnlyAllowedSubtreesButEnterAndDragStillRun) {
    auto& allowed = world.scene->CreateObject("Allowed");
    auto& child = world.Box("Child", 0, 0, &allowed);
    Recorder& childRecorder = Record(child);
    auto& other = world.Box("Other", 3, 0);
    Record(other);
    // An allowed item inside a scroll view that is not allowed.
    auto& scroll = world.scene->CreateObject("Scroll");
    Record<DragRecorder>(scroll);
    auto& item = world.Box("Item", -3, 0, &scroll);
    Record(item);

    input.SwitchToRestricted();
    EXPECT_TRUE(input.Restricted());
    // The parent is listed, not the child that gets tapped, so this also tests that an entry
    // covers its subtree.
    input.AddAllowed(&allowed);
    input.AddAllowed(&item);
    Tap(0, 0);
    EXPECT_EQ(Take(),
              (Strings{"Child.enter", "Child.down", "Child.up", "Child.click", "Child.exit"}));
    Tap(3, 0);
    // Outside every allowed subtree: entered (and left), but no down, up or click.
    EXPECT_EQ(Take(), (Strings{"Other.enter", "Other.exit"}));

    // A double tap on the allowed target counts 2 (the press outside did not count as one).
    world.loop.RunFor(0.4);
    Tap(0, 0);
    Tap(0, 0);
    // The first 1 is the tap before the wait. The 0.4 s pause keeps it apart from the pair that
    // follows, which counts 1 and then 2.
    EXPECT_EQ(childRecorder.clickCounts, (std::vector<int>{1, 1, 2}));
    // Drops the double tap's events, which would otherwise lead the drag expectation below.
    Take();

    // Dragging the allowed item moves the scroll view that holds it, and the drag is ended.
    InputEvents::PostTouchDown(0, InputWorld::ScreenOf(-3, 0));
    // One unit along z is far enough to start a drag and to leave the item, hence Item.exit ahead
    // of the drag events.
    InputEvents::PostTouchMove(0, InputWorld::ScreenOf(-3, 1));
    InputEvents::PostTouchUp(0, InputWorld::ScreenOf(-3, 1));
    world.Drain();
    // Item.up comes before the first Scroll.drag: the item's press is given up once the drag goes
    // to another object, so no click follows.
    EXPECT_EQ(Take(), (Strings{"Item.enter", "Item.down", "Item.exit", "Scroll.beginDrag",
                               "Item.up", "Scroll.drag", "Scroll.endDrag"}));

    // Back to regular: everything answers, and the allow-list is empty again.
    input.SwitchToRegular();
    EXPECT_FALSE(input.Restricted());
    EXPECT_TRUE(world.restricted->AllowedSceneObjects().empty());
    Tap(3, 0);
    EXPECT_EQ(Take(),
              (Strings{"Other.enter", "Other.down", "Other.up", "Other.click", "Other.exit"}));

    // Allowed in regular mode, it is still allowed after the next switch to restricted.
    input.AddAllowed(&other);
    input.SwitchToRestricted();
    Tap(3, 0);
    EXPECT_EQ(Take(),
              (Strings{"Other.enter", "Other.down", "Other.up", "Other.click", "Other.exit"}));
    // The entry that covered the child went with the switch to regular; only the one for Other was
    // added since.
    EXPECT_FALSE(world.restricted->IsAllowed(&child));
    EXPECT_FALSE(world.restricted->IsAllowed(nullptr));
}

TEST_F(InputControllerTest, ModesSwitchTheModulesAndTheGestures) {
    int swipes = 0;
    auto sub = Platform::Input::Gestures::OnSwipeStart().Subscribe(
        [&](const Platform::Input::SwipeData&) { ++swipes; });
    input.SwitchToRestricted();
    // Switching to the mode already in force must change nothing.
    input.SwitchToRestricted();
    EXPECT_FALSE(world.module->Enabled());
    EXPECT_TRUE(world.restricted->Enabled());
    EXPECT_FALSE(world.gestures->Enabled());
    InputEvents::PostSwipeStart({10, 10});
    world.Drain();
    EXPECT_EQ(swipes, 0);
    input.SwitchToRegular();
    EXPECT_TRUE(world.module->Enabled());
    EXPECT_FALSE(world.restricted->Enabled());
    EXPECT_TRUE(world.gestures->Enabled());
    InputEvents::PostSwipeStart({10, 10});
    world.Drain();
    // One and not two: the swipe posted while gestures were off was dropped, not kept for later.
    EXPECT_EQ(swipes, 1);
    // The restricted module processes without focus; the standard one does not.
    auto& box = world.Box("Box", 0, 0);
    Record(box);
    Platform::Application::SetFocus(false);
    Tap(0, 0);
    EXPECT_TRUE(Take().empty());
    input.SwitchToRestricted();
    input.AddAllowed(&box);
    Tap(0, 0);
    // The five are enter, down, up, click and exit.
    EXPECT_EQ(Take().size(), 5u);
    // Focus belongs to the application, not to this world, so it is put back for the tests that
    // follow.
    Platform::Application::SetFocus(true);
}

// Writes the selection, navigation and scroll events it receives as "<object>.<event>".
class NavigationRecorder : public Platform::Engine::Behaviour,
                           public Platform::Input::ISelectHandler,
                           public Platform::Input::IDeselectHandler,
                           public Platform::Input::IUpdateSelectedHandler,
                           public Platform::Input::IMoveHandler,
                           public Platform::Input::ISubmitHandler,
                           public Platform::Input::ICancelHandler,
                           public Platform::Input::IScrollHandler {
public:
    using BaseEventData = Platform::Input::BaseEventData;
    explicit NavigationRecorder(Strings& log) : log(log) {}
    // A reference to the caller's log, which therefore has to outlive this behaviour's last event.
    Strings& log;
    void Add(const char* event) { log.push_back(GetSceneObject().Name() + "." + event); }
    void OnSelect(const BaseEventData&) override { Add("select"); }
    void OnDeselect(const BaseEventData&) override { Add("deselect"); }
    void OnUpdateSelected(const BaseEventData&) override { Add("updateSelected"); }
    void OnMove(const Platform::Input::AxisEventData&) override { Add("move"); }
    void OnSubmit(const BaseEventData&) override { Add("submit"); }
    void OnCancel(const BaseEventData&) override { Add("cancel"); }
    void OnScroll(const Platform::Input::PointerEventData&) override { Add("scroll"); }
};

TEST_F(InputControllerTest, RestrictedNavigationAndScrollReachOnlyAnAllowedSelection) {
    auto& menu = world.Box("Menu", 0, 0);
    Record<NavigationRecorder>(menu);
    world.Frames();
    input.SwitchToRestricted();
    world.Frames();
    world.eventSystem->SetSelectedGameObject(&menu);
    // Sends one round of keys and scrolling and returns the distinct events it caused. The Take at
    // the start discards what came before, such as the events of the selection itself.
    auto navigate = [&] {
        Take();
        InputEvents::PostKeyPress(KeyCode::Return);
        InputEvents::PostKeyPress(KeyCode::Escape);
        InputEvents::PostKeyDown(KeyCode::RightArrow);
        // Scrolling goes to the object under the mouse, while the keys go to the selected one;
        // placing the mouse on the menu makes both aim at it.
        InputEvents::PostMouseMove(InputWorld::ScreenOf(0, 0));
        InputEvents::PostScroll({0, 3});
        world.Drain();
        // Releases the arrow so that the next round starts with a fresh press.
        InputEvents::PostKeyUp(KeyCode::RightArrow);
        world.Drain();
        const Strings seen = Take();
        // A set, because updateSelected can come once a frame and a held arrow can repeat its
        // move, so the counts depend on how many frames ran.
        return std::set<std::string>(seen.begin(), seen.end());
    };
    // The menu is selected but not yet allowed, so even updateSelected is held back.
    EXPECT_TRUE(navigate().empty());
    input.AddAllowed(&menu);
    EXPECT_EQ(navigate(), (std::set<std::string>{"Menu.updateSelected", "Menu.submit",
                                                 "Menu.cancel", "Menu.move", "Menu.scroll"}));
}

TEST_F(InputControllerTest, ATouchPressDeselectsBeforeItEntersInBothModes) {
    for (const bool restricted : {false, true}) {
        SCOPED_TRACE(restricted ? "restricted" : "regular");
        auto& selected = world.Box("Selected", 3, 3);
        Record<NavigationRecorder>(selected);
        auto& target = world.Box("Target", 0, 0);
        Record(target);
        if (restricted) {
            input.SwitchToRestricted();
            // Only the target is allowed, yet the selected box must still hear that it is
            // deselected.
            input.AddAllowed(&target);
        }
        world.Frames();
        world.eventSystem->SetSelectedGameObject(&selected);
        Take();
        Tap(0, 0);
        Strings seen = Take();
        // Its number depends on the frames run, so it is taken out before the exact order is
        // compared.
        std::erase(seen, "Selected.updateSelected");
        EXPECT_EQ(seen, (Strings{"Selected.deselect", "Target.enter", "Target.down", "Target.up",
                                 "Target.click", "Target.exit"}));
        input.SwitchToRegular();
        // Both boxes go before the next round puts new ones in the same places.
        SceneManager::Destroy(selected);
        SceneManager::Destroy(target);
        world.Frames();
    }
}

// Counts its calls; re-registers itself while `keep` is set.
class Handler : public Core::UI::IBackButtonHandler {
public:
    explicit Handler(Project::InputController& input) : input(input) {}
    Project::InputController& input;
    int calls = 0;
    bool keep = false;
    void OnBackButton() override {
        ++calls;
        // A press uses up the entry it serves, so a handler that wants the next press has to
        // register again from inside the call.
        if (keep) input.AddBackButtonHandler(*this);
    }
};

TEST_F(InputControllerTest, TheBackKeyServesTheNewestHandlerUnlessRestricted) {
    Handler older(input), newer(input), keeper(input);
    int seen = 0;
    auto other = input.OnBackButton().Subscribe([&](Platform::Rx::Unit) { ++seen; });
    input.AddBackButtonHandler(older);
    input.AddBackButtonHandler(newer);
    input.AddBackButtonHandler(newer);  // one entry
    EXPECT_EQ(input.BackButtonHandlers().size(), 2u);

    InputEvents::PostKeyPress(KeyCode::Escape);
    world.Drain();
    EXPECT_EQ(newer.calls, 1);
    EXPECT_EQ(older.calls, 0);
    // Subscribers to OnBackButton hear the key besides the one handler that is served.
    EXPECT_EQ(seen, 1);

    // Restricted: the stack is left alone, the other subscribers still hear the key.
    input.SwitchToRestricted();
    InputEvents::PostKeyPress(KeyCode::Escape);
    world.Drain();
    EXPECT_EQ(older.calls, 0);
    EXPECT_EQ(seen, 2);
    // What is left is older: the first press used up newer, and the restricted press took nothing.
    EXPECT_EQ(input.BackButtonHandlers().size(), 1u);
    input.SwitchToRegular();

    // A handler that re-adds itself answers every press and stays on top.
    keeper.keep = true;
    input.AddBackButtonHandler(keeper);
    InputEvents::PostKeyPress(KeyCode::Escape);
    InputEvents::PostKeyPress(KeyCode::Escape);
    world.Drain();
    // Both presses wait in one drain, so the second finds keeper on the stack only because the
    // first call put it back.
    EXPECT_EQ(keeper.calls, 2);
    EXPECT_EQ(input.BackButtonHandlers().back(), &keeper);

    // The UI's on-screen back buttons go through the same stack; an empty stack drops it.
    keeper.keep = false;
    // Three calls meet two entries: the first serves keeper, which now stays off, the second
    // serves older, and the third finds nothing.
    Core::UI::UiServices::BackButtons().InvokeBackButton();
    Core::UI::UiServices::BackButtons().InvokeBackButton();
    Core::UI::UiServices::BackButtons().InvokeBackButton();
    EXPECT_EQ(keeper.calls, 3);
    EXPECT_EQ(older.calls, 1);
    EXPECT_TRUE(input.BackButtonHandlers().empty());
    input.RemoveBackButtonHandler(older);  // absent: nothing
}

TEST_F(InputControllerTest, InitializeTakesOverTheHandlersTheUiRegisteredBefore) {
    // With no input set, the UI falls back to its default stack, so the handler added next lands
    // there and not in the controller.
    Core::UI::UiServices::SetBackButtons(nullptr);
    Handler early(input);
    Core::UI::UiServices::BackButtons().AddBackButtonHandler(early);
    input.Initialize();
    // The cast matters: the address of the IBackButtonInput base need not equal that of the
    // controller object itself.
    EXPECT_EQ(&Core::UI::UiServices::BackButtons(),
              static_cast<Core::UI::IBackButtonInput*>(&input));
    // The handlers are moved, not copied, so none stays behind in the default stack.
    EXPECT_TRUE(Core::UI::UiServices::DefaultBackButtons().Handlers().empty());
    InputEvents::PostKeyPress(KeyCode::Escape);
    world.Drain();
    EXPECT_EQ(early.calls, 1);
    // Destroyed, the controller hands the UI back to the default stack.
    SceneManager::Destroy(input.GetSceneObject());
    EXPECT_EQ(
        &Core::UI::UiServices::BackButtons(),
        static_cast<Core::UI::IBackButtonInput*>(&Core::UI::UiServices::DefaultBackButtons()));
}

// Counts what the allow-list tells it.
class Restrictable : public Platform::Engine::Behaviour, public Project::IRestricted {
public:
    int allowed = 0, restricted = 0;
    void OnAllowed() override { ++allowed; }
    void OnRestricted() override { ++restricted; }
};

TEST_F(InputControllerTest, TheAllowListTellsTheRestrictedComponentsBelowAnEntry) {
    auto& panel = world.scene->CreateObject("Panel");
    auto& own = panel.AddBehaviour<Restrictable>();
    auto& below = panel.AddChild("Button").AddBehaviour<Restrictable>();
    input.AddAllowed(&panel);
    // Adding an entry twice notifies once, so the counts below stay at 1.
    input.AddAllowed(&panel);
    EXPECT_EQ(own.allowed, 1);
    EXPECT_EQ(below.allowed, 1);
    EXPECT_TRUE(world.restricted->IsAllowed(&below.GetSceneObject()));
    input.RemoveAllowed(nullptr);
    // The button is allowed only through the panel, so removing it by itself must neither notify
    // it nor break the panel's entry.
    input.RemoveAllowed(&below.GetSceneObject());  // not an entry itself
    EXPECT_EQ(below.restricted, 0);
    input.RemoveAllowed(&panel);
    EXPECT_EQ(own.restricted, 1);
    EXPECT_EQ(below.restricted, 1);
    // A destroyed entry allows nothing; a switch to regular empties the list without a word.
    auto& gone = world.scene->CreateObject("Gone");
    auto& survivor = gone.AddChild("Kept").AddBehaviour<Restrictable>();
    input.AddAllowed(&panel);
    input.SwitchToRestricted();
    input.SwitchToRegular();
    // Still 1 from the RemoveAllowed above: the panel was allowed again, but the switch that
    // emptied the list did not call OnRestricted.
    EXPECT_EQ(own.restricted, 1);
    input.AddAllowed(&gone);
    SceneManager::Destroy(gone);
    EXPECT_FALSE(world.restricted->IsAllowed(&gone));
    (void)survivor;
}

TEST_F(InputControllerTest, InputObjectsAreFoundByTagWhileEnabled) {
    auto& a = world.scene->CreateObject("A").AddBehaviour<Project::ButtonInputObject>();
    a.inputObjectTag = "build";
    auto& b = world.scene->CreateObject("B");
    // Inactive while the behaviour is added, so that it does not register before its tag is set.
    b.SetActive(false);
    auto& bObject = b.AddBehaviour<Project::ClickInputObject>();
    bObject.inputObjectTag = "build";
    b.SetActive(true);  // registers on enable, after its tag is set
    // A was enabled before its tag was set: registration is by object, the tag is read on lookup.
    EXPECT_EQ(input.GetInputObject("build"), &a);
    // Tags are compared with case.
    EXPECT_EQ(input.GetInputObject("Build"), nullptr);

    auto sequence = input.GetInputObjects("build");
    std::vector<Project::InputObject*> found;
    for (auto* o : sequence) {
        found.push_back(o);
        // The live list: an object registered meanwhile is met further on.
        if (found.size() == 1) {
            auto& c = world.scene->CreateObject("C");
            // The same inactive start as for B, so C registers in the middle of the loop with its
            // tag already set.
            c.SetActive(false);
            c.AddBehaviour<Project::ButtonInputObject>().inputObjectTag = "build";
            c.SetActive(true);
        }
    }
    // A and B were there at the start and C joined during the walk; a list copied up front would
    // have given 2.
    EXPECT_EQ(found.size(), 3u);
    // The sequence can be walked once; a second begin throws instead of starting over.
    EXPECT_THROW(sequence.begin(), Project::NotSupportedError);

    b.SetActive(false);
    // Deactivating B took it off the list, which leaves A and C.
    EXPECT_EQ(input.InputObjects().size(), 2u);
    SceneManager::Destroy(a.GetSceneObject());
    // With A destroyed and B inactive, the lookup falls through to C.
    EXPECT_EQ(input.GetInputObject("build")->GetSceneObject().Name(), "C");
}

}  // namespace
