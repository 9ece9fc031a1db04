/*
 * Drives the event system with posted input and checks which handlers hear of it, and in what
 * order. Posting only queues: the input is played as the world's frames run, so a test posts, lets
 * the frames pass and then reads the result. Recorders on the scene's objects write to one shared
 * log, which makes the order across objects visible, and Take hands over that log and empties it
 * for the next step. Other tests look at the polled device state, at handlers that destroy or
 * switch off what is serving them, and at clicks delivered as a stream.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ExecuteEvents.h"
#include "platform/input/PointerTriggers.h"
#include "support/InputWorld.h"

using namespace Platform::Input;
using Platform::Vector2;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Testing::InputWorld;

namespace {

// Writes every pointer and navigation event it receives as "<object>.<event>".
class Recorder : public Platform::Engine::Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public IMoveHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    // A reference to the fixture's log, shared by the recorders of a test, so entries from
    // different objects stand in the order they were sent.
    std::vector<std::string>& log;
    // Kept per recorder and not in the shared log, so counts of clicks on other objects do not mix
    // in.
    std::vector<int> clickCounts;

    void Add(const char* event) { log.push_back(GetSceneObject().Name() + "." + event); }
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData& e) override {
        Add("click");
        clickCounts.push_back(e.clickCount);
    }
    void OnBeginDrag(const PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(const PointerEventData&) override { Add("drag"); }
    void OnEndDrag(const PointerEventData&) override { Add("endDrag"); }
    void OnDrop(const PointerEventData&) override { Add("drop"); }
    void OnScroll(const PointerEventData&) override { Add("scroll"); }
    void OnSelect(const BaseEventData&) override { Add("select"); }
    void OnDeselect(const BaseEventData&) override { Add("deselect"); }
    // Only a move to the right is told apart; the other directions are logged as plain "move".
    void OnMove(const AxisEventData& e) override {
        Add(e.moveDir == MoveDirection::Right ? "moveRight" : "move");
    }
    void OnSubmit(const BaseEventData&) override { Add("submit"); }
    void OnCancel(const BaseEventData&) override { Add("cancel"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    Recorder& Record(SceneObject& object) { return object.AddBehaviour<Recorder>(log); }
    // The log since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    InputWorld world;
    std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

TEST_F(EventSystemTest, PostedEventsPlayOutOverAsManyFramesAsTheyNeed) {
    // What the device state shows in each frame after posting a whole sequence at once.
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*post)();
        // One text per frame. The closing "" asks for a quiet frame, which shows that no press,
        // release or touch was left over.
        Strings frames;
    };
    // Puts the polled state of one frame into words. The order is fixed as mouse, touches, Escape,
    // gesture, so it says nothing about the order of posting within a frame.
    auto describe = [] {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "mouseDown ";
        if (Input::GetMouseButtonUp(0)) s += "mouseUp ";
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            // Indexed by the numeric value of the touch phase, so the names have to stand in the
            // order of that enum.
            const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
            s += std::string("touch") + std::to_string(t.fingerId) + ":" +
                 phases[static_cast<int>(t.phase)] + " ";
        }
        if (Input::GetKeyDown(KeyCode::Escape)) s += "escDown ";
        if (Input::GetKeyUp(KeyCode::Escape)) s += "escUp ";
        if (const GestureEvent* g = Input::FrameGesture())
            s += "gesture" + std::to_string(static_cast<int>(g->kind)) + " ";
        // Each part ends in a space; the last one is dropped so that the texts compare cleanly.
        if (!s.empty()) s.pop_back();
        return s;
    };
    // The cases share one world and run in this order, and some rely on it: the second click finds
    // the mouse where the first one left it.
    const Case cases[] = {
        {"click elsewhere",
         [] {
             // The mouse is not yet at (10, 10), and the press and the release take a frame each.
             InputEvents::PostClick({10, 10});
         },
         {"mouseDown", "mouseUp", ""}},
        {"click in place",
         [] {
             // With the mouse already in place, the press and the release fit into one frame.
             InputEvents::PostClick({10, 10});
         },
         {"mouseDown mouseUp", ""}},
        {"tap",
         [] {
             InputEvents::PostTap({10, 10});
         },
         {"touch0:began", "touch0:ended", ""}},
        {"mouse drag",
         [] {
             InputEvents::PostMouseDown(0, {10, 10});
             // Both moves fall into one frame. It reads as "" because describe does not report
             // mouse movement, and the release waits for the frame after it.
             InputEvents::PostMouseMove({20, 10});
             InputEvents::PostMouseMove({30, 10});
             InputEvents::PostMouseUp(0, {30, 10});
         },
         {"mouseDown", "", "mouseUp", ""}},
        {"touch release after a move",
         [] {
             InputEvents::PostTouchDown(2, {0, 0});
             InputEvents::PostTouchMove(2, {30, 0});
             // The release comes at the place the move ended and still gets its own frame, so the
             // moved phase can be seen before the ended one.
             InputEvents::PostTouchUp(2, {30, 0});
         },
         {"touch2:began", "touch2:moved", "touch2:ended", ""}},
        {"touch moves gather",
         [] {
             InputEvents::PostTouchDown(3, {0, 0});
             // Two moves of one finger are gathered into a single moved frame.
             InputEvents::PostTouchMove(3, {5, 0});
             InputEvents::PostTouchMove(3, {9, 0});
             InputEvents::PostTouchUp(3, {9, 0});
         },
         {"touch3:began", "touch3:moved", "touch3:ended", ""}},
        {"key press then a second one",
         [] {
             // The press and release of a key may share a frame, but a second press of the same
             // key has to wait for the next, or polling would see one press instead of two.
             InputEvents::PostKeyPress(KeyCode::Escape);
             InputEvents::PostKeyPress(KeyCode::Escape);
         },
         {"escDown escUp", "escDown escUp", ""}},
        {"order kept across kinds",
         [] {
             // The two gesture events need a frame each. Escape was posted last and shows in the
             // second frame, not the first: it does not overtake the swipe posted before it.
             InputEvents::PostSwipeStart({0, 0});
             InputEvents::PostSwipe({5, 0});
             InputEvents::PostKeyPress(KeyCode::Escape);
         },
         {"gesture0", "escDown escUp gesture1", ""}},
    };
    for (const Case& c : cases) {
        c.post();
        Strings seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            world.Frames();
            seen.push_back(describe());
        }
        EXPECT_EQ(seen, c.frames) << c.name;
        // An empty queue shows that the sequence took no more frames than listed.
        EXPECT_EQ(InputEvents::Pending(), 0u) << c.name;
    }
    // Touch movement is reported as the frame's delta.
    InputEvents::PostTouchDown(1, {0, 0});
    InputEvents::PostTouchMove(1, {4, 0});
    InputEvents::PostTouchMove(1, {7, 2});
    // The first frame takes the touch down and the second takes both moves. The delta is (7, 2) -
    // (0, 0) = (7, 2), not the last step of (3, 2). The finger has id 1 but is found at index 0,
    // as it is the only touch.
    world.Frames(2);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{7, 2}));
}

TEST_F(EventSystemTest, TapsOnAWorldObjectReachTheHandlerAboveAndCountDoubleTaps) {
    auto& room = world.scene->CreateObject("Room");
    Recorder& recorder = Record(room);
    // The desk has no handler of its own. It is a child of the room, so the pointer events climb
    // to the recorder there.
    world.Box("Desk", 2, 1, &room);
    auto& shelf = world.Box("Shelf", -3, -3);
    Record(shelf);
    const Vector2 desk = InputWorld::ScreenOf(2, 1);

    InputEvents::PostTap(desk);
    world.Drain();
    EXPECT_EQ(Take(), (Strings{"Room.enter", "Room.down", "Room.up", "Room.click", "Room.exit"}));

    // A second tap within 0.3 s counts 2; one after a longer pause, or after a tap elsewhere,
    // counts 1 again.
    InputEvents::PostTap(desk);
    world.Drain();
    // Longer than the 0.3 s within which a second tap still counts as a double tap.
    world.loop.RunFor(0.35);
    InputEvents::PostTap(desk);
    world.Drain();
    InputEvents::PostTap(InputWorld::ScreenOf(-3, -3));
    InputEvents::PostTap(desk);
    world.Drain();
    // First tap 1, quick second 2, after the pause 1, and after the tap on the shelf 1 again. The
    // shelf's own click is counted by its own recorder and does not show here.
    EXPECT_EQ(recorder.clickCounts, (std::vector<int>{1, 2, 1, 1}));

    // Nothing is hit outside the objects or beyond the far clip plane.
    Take();
    InputEvents::PostTap(InputWorld::ScreenOf(5, 5));
    // Takes effect for the tap posted just before as well, since neither is played until Drain;
    // that one misses in any case, as nothing stands at (5, 5).
    world.camera->farClipPlane = 10;
    InputEvents::PostTap(desk);
    world.Drain();
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, ADragLeavesTheClickOutAndDropsOnWhatItEndsOver) {
    auto& a = world.Box("A", 0, 0);
    auto& b = world.Box("B", 3, 0);
    Record(a);
    Record(b);
    InputEvents::PostTouchDown(0, InputWorld::ScreenOf(0, 0));
    // Goes from A straight to B, far past the drag threshold, so the press turns into a drag.
    InputEvents::PostTouchMove(0, InputWorld::ScreenOf(3, 0));
    InputEvents::PostTouchUp(0, InputWorld::ScreenOf(3, 0));
    world.Drain();
    // The drag stays with the pressed object: A gets beginDrag, drag, up and endDrag although the
    // pointer is over B by then. B gets the drop, which comes before A's endDrag, and no click is
    // sent to either.
    EXPECT_EQ(Take(), (Strings{"A.enter", "A.down", "A.exit", "B.enter", "A.beginDrag", "A.drag",
                               "A.up", "B.drop", "A.endDrag", "B.exit"}));

    // Movement below the drag threshold (10 pixels) is still a click.
    InputEvents::PostTouchDown(0, InputWorld::ScreenOf(0, 0));
    // 6 pixels stay below the threshold of 10, so no drag starts and the release counts as a
    // click.
    InputEvents::PostTouchMove(0, InputWorld::ScreenOf(0, 0) + Vector2{6, 0});
    InputEvents::PostTouchUp(0, InputWorld::ScreenOf(0, 0) + Vector2{6, 0});
    world.Drain();
    EXPECT_EQ(Take(), (Strings{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
}

TEST_F(EventSystemTest, UiAboveTheWorldTakesThePointer) {
    auto& box = world.Box("Box", 0, 0);
    Record(box);
    // The panel covers 440 to 640 across and 860 to 1060 up, which includes the point where Box
    // appears on the screen. Box records too, so its absence from the log shows that the panel
    // kept the events to itself.
    auto& panel = world.Panel("Panel", {440, 860}, {200, 200});
    Record(panel);
    InputEvents::PostTap(InputWorld::ScreenOf(0, 0));
    world.Drain();
    EXPECT_EQ(Take(),
              (Strings{"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}));
    EXPECT_TRUE(Gestures::IsPointerOverUi(InputWorld::ScreenOf(0, 0)));
    EXPECT_FALSE(Gestures::IsPointerOverUi(InputWorld::ScreenOf(3, 3)));

    // A button on a canvas is pressed by a left click, not by the right button.
    int pressed = 0;
    auto& button = panel.AddBehaviour<Platform::Ui::Button>();
    button.onClick.push_back([&] { ++pressed; });
    // The left click and the right press and release land on the same spot, so a count of 1 can
    // only differ by the button used.
    InputEvents::PostClick(InputWorld::ScreenOf(0, 0));
    InputEvents::PostMouseDown(1, InputWorld::ScreenOf(0, 0));
    InputEvents::PostMouseUp(1, InputWorld::ScreenOf(0, 0));
    world.Drain();
    EXPECT_EQ(pressed, 1);
}

TEST_F(EventSystemTest, TheMouseEntersOnMovementAndScrollsWhatItIsOver) {
    auto& box = world.Box("Box", 0, 0);
    Record(box);
    // The mouse gets there and the frames are drained before the click is posted, so the enter
    // leads the log.
    InputEvents::PostMouseMove(InputWorld::ScreenOf(0, 0));
    world.Drain();
    // A press in the frame the mouse arrives is sent before the enter, as the module orders it.
    InputEvents::PostClick(InputWorld::ScreenOf(0, 0));
    // The scroll carries no position; it goes to what the mouse is over at that moment.
    InputEvents::PostScroll({0, 3});
    world.Drain();
    EXPECT_EQ(Take(), (Strings{"Box.enter", "Box.down", "Box.up", "Box.click", "Box.scroll"}));
    // Moving to an empty place gives an exit and no enter, as nothing there takes the pointer.
    InputEvents::PostMouseMove(InputWorld::ScreenOf(4, 4));
    world.Drain();
    EXPECT_EQ(Take(), (Strings{"Box.exit"}));
}

TEST_F(EventSystemTest, NavigationKeysReachTheSelectedObjectWithRepeatDelays) {
    auto& box = world.Box("Box", 0, 0);
    Record(box);
    world.Frames();
    // Selecting sends the select event to Box, which is why it comes first in the log, before the
    // keys. Return then arrives as submit and Escape as cancel.
    world.eventSystem->SetSelectedGameObject(&box);
    InputEvents::PostKeyPress(KeyCode::Return);
    InputEvents::PostKeyPress(KeyCode::Escape);
    world.Drain();
    EXPECT_EQ(Take(), (Strings{"Box.select", "Box.submit", "Box.cancel"}));

    // Held: one move at once, the second after the repeat delay (0.5 s), then ten a second.
    InputEvents::PostKeyDown(KeyCode::RightArrow);
    // Runs the loop for a while and counts the moves of that stretch alone, since Take empties the
    // log each time.
    auto movesAfter = [&](double seconds) {
        world.loop.RunFor(seconds);
        int moves = 0;
        for (const auto& entry : Take())
            moves += entry == "Box.moveRight";
        return moves;
    };
    // The key stays down across the three calls. By 0.45 s there is the first move, by 0.55 s the
    // one due at 0.5 s, and by 0.67 s the one due about 0.6 s; the next would come near 0.7 s.
    EXPECT_EQ(movesAfter(0.45), 1);
    EXPECT_EQ(movesAfter(0.1), 1);
    EXPECT_EQ(movesAfter(0.12), 1);
    InputEvents::PostKeyUp(KeyCode::RightArrow);
    world.Drain();

    // Pressing something that cannot be selected clears the selection.
    Take();
    // Other has no handlers, so there is nothing to select in place of Box, and the log holds the
    // deselect alone.
    auto& other = world.Box("Other", 3, 3);
    InputEvents::PostTap(InputWorld::ScreenOf(3, 3));
    world.Drain();
    EXPECT_EQ(Take(), (Strings{"Box.deselect"}));
    EXPECT_EQ(world.eventSystem->CurrentSelectedGameObject(), nullptr);
    (void)other;
}

// Destroys its own object when pressed.
class SelfDestroyer : public Platform::Engine::Behaviour, public IPointerDownHandler {
public:
    // The object goes away while its press is still being sent, so the event system has to cope
    // with a target that vanishes between two handlers.
    void OnPointerDown(const PointerEventData&) override {
        SceneManager::Destroy(GetSceneObject());
    }
};

// Switches the event system off when clicked.
class SystemKiller : public Platform::Engine::Behaviour, public IPointerClickHandler {
public:
    // Not owned; the test has to set it before the click arrives, as the handler uses it
    // unchecked.
    SceneObject* system = nullptr;
    void OnPointerClick(const PointerEventData&) override { system->SetActive(false); }
};

TEST_F(EventSystemTest, HandlersThatDestroyWhatTheEventHoldsEndItQuietly) {
    auto& doomed = world.Box("Doomed", 0, 0);
    doomed.AddBehaviour<SelfDestroyer>();
    Record(doomed);
    auto& parent = world.scene->CreateObject("Parent");
    Record(parent);
    // Parent records as well. Events climb to handlers above, so a click wrongly passed on after
    // the object is gone would show up as "Parent.click".
    doomed.SetParent(&parent);
    InputEvents::PostTap(InputWorld::ScreenOf(0, 0));
    world.Drain();
    // The press reached the destroyed object's recorder before it went; nothing after it.
    const Strings seen = Take();
    EXPECT_EQ(seen.front(), "Doomed.enter");
    // Looks for "click" in any entry, so it covers Doomed and Parent alike. The entries between
    // enter and the end of the tap are left open.
    for (const auto& entry : seen)
        EXPECT_EQ(entry.find("click"), std::string::npos) << entry;

    auto& killer = world.Box("Killer", 3, 0);
    killer.AddBehaviour<SystemKiller>().system = world.eventSystemObject;
    Record(killer);
    InputEvents::PostTap(InputWorld::ScreenOf(3, 0));
    world.Drain();
    // The click switches the system off in the middle of the tap, yet the exit still follows, so
    // Killer is not left believing that the pointer is over it.
    EXPECT_EQ(Take(),
              (Strings{"Killer.enter", "Killer.down", "Killer.up", "Killer.click", "Killer.exit"}));
    // A switched-off system is no longer the current one, so code that asks for it has to be ready
    // for null.
    EXPECT_EQ(EventSystem::Current(), nullptr);
    // Switched back on, it serves the next tap.
    world.eventSystemObject->SetActive(true);
    InputEvents::PostTap(InputWorld::ScreenOf(3, 0));
    world.Drain();
    // The five are enter, down, up, click and exit once more: no state of the broken-off tap is
    // left behind. The click also switches the system off again.
    EXPECT_EQ(Take().size(), 5u);
}

TEST_F(EventSystemTest, AClickTriggerStreamsTheClicksOfItsObjectAndCompletesWithIt) {
    auto& box = world.Box("Box", 0, 0);
    auto& trigger = box.AddBehaviour<ObservablePointerClickTrigger>();
    std::vector<int> counts;
    bool completed = false;
    // The first callback gets each click, the second runs once the stream ends. Both write to
    // locals that are declared before the subscription and so outlive it.
    auto sub = trigger.OnPointerClickAsObservable().Subscribe(
        [&](const PointerEventData& e) { counts.push_back(e.clickCount); },
        [&] { completed = true; });
    // Two taps posted together fall within the double-tap time, so the stream carries the counts 1
    // and 2.
    InputEvents::PostTap(InputWorld::ScreenOf(0, 0));
    InputEvents::PostTap(InputWorld::ScreenOf(0, 0));
    world.Drain();
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    // No frame runs between this and the check, so the stream has to complete within Destroy
    // itself.
    SceneManager::Destroy(box);
    EXPECT_TRUE(completed);
}

}  // namespace
