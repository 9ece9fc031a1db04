/*
 * Collects posted input events in a queue and turns them into a state that stays the same for a
 * whole frame. The post functions only append; BeginFrame, run by the frame loop ahead of the
 * tasks, clears the previous frame's edges and applies events in order until Apply refuses one.
 * That event and those behind it stay queued for the next BeginFrame, which keeps quick sequences
 * such as a press, a release and another press from merging. The query functions read the
 * resulting state and never touch the queue.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <initializer_list>
#include <unordered_set>

#include "platform/engine/FrameLoop.h"

namespace Platform::Input {
namespace {

// Before the task scheduler and the engine updates: every reader of a frame sees its input.
constexpr int InputOrder = Engine::FrameLoop::TasksOrder - 100;

enum class EventKind {
    MouseMove,
    MouseDown,
    MouseUp,
    Scroll,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    Gesture
};

// One queued event of whichever kind. For a scroll, the position holds the scroll amount, and the
// gesture is filled for gesture events only.
struct Event {
    EventKind kind = EventKind::MouseMove;
    Vector2 position;
    int id = 0;  // mouse button, finger id or key code
    GestureEvent gesture;
};

struct TouchEntry {
    Touch touch;
    bool changed = false;  // began, moved or ended in this frame
};

struct State {
    // The mouse.
    Vector2 mousePosition;
    // The position before this frame's events were applied; releases are compared with it.
    Vector2 frameStartMouse;
    Vector2 scroll;
    // Indexed by mouse button, 0 to 2. Held lasts between frames, while down and up mark the edges
    // of one frame; both can be set when a press and its release share a frame.
    std::array<bool, 3> held{}, down{}, up{};
    // Set once a button changed in this frame. From then on the mouse position is fixed, so
    // readers see the edge at the place where it happened.
    bool mouseButtonEvent = false;
    bool mousePresent = true;
    // Touches in the order their fingers went down.
    std::vector<TouchEntry> touches;
    bool touchSupported = true;
    // Keys.
    std::unordered_set<int> keysHeld, keysDown, keysUp;
    // The gesture step of the frame.
    std::optional<GestureEvent> gesture;

    std::deque<Event> queue;
    // Zero while no frame callback has been registered.
    Engine::FrameLoop::Id frameId = 0;
    bool hookAdded = false;
};

State& S() {
    static State state;
    return state;
}

// Runs on every post, so the frame callback is registered by the first event and again if the
// frame loop has dropped it. The reset hook is added only once.
void EnsureRegistered() {
    State& s = S();
    if (!s.hookAdded) {
        s.hookAdded = true;
        Engine::FrameLoop::AddResetHook([] { Input::Reset(); });
    }
    if (s.frameId == 0 || !Engine::FrameLoop::IsRegistered(s.frameId))
        s.frameId = Engine::FrameLoop::Register(
            Engine::FramePhase::Update, [] { Input::BeginFrame(); }, InputOrder);
}

Event Make(EventKind kind, Vector2 position = {}, int id = 0) {
    Event e;
    e.kind = kind;
    e.position = position;
    e.id = id;
    return e;
}

void Post(Event event) {
    EnsureRegistered();
    S().queue.push_back(std::move(event));
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

// The pointer refers into the touches vector, so adding or erasing a touch invalidates it.
TouchEntry* FindTouch(int fingerId) {
    for (auto& t : S().touches)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

bool Ended(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

// Applies the event when this frame can show it; false leaves it (and what follows) queued.
bool Apply(const Event& e) {
    State& s = S();
    switch (e.kind) {
        case EventKind::MouseMove:
            // After a press at (10, 10), a move to (20, 10) waits for the next frame; otherwise
            // the press would be read at (20, 10).
            if (s.mouseButtonEvent && !(e.position == s.mousePosition)) return false;
            s.mousePosition = e.position;
            return true;
        case EventKind::MouseDown:
        case EventKind::MouseUp: {
            // Returns true to consume the event: a refused one would block the queue.
            if (!ValidButton(e.id)) return true;
            const auto b = static_cast<std::size_t>(e.id);
            const bool press = e.kind == EventKind::MouseDown;
            // A press waits behind any edge of its button, a release only behind another release.
            // So press and release may share a frame, but a second press has to wait, since one
            // flag cannot show two presses.
            if (press ? (s.down[b] || s.up[b]) : s.up[b]) return false;
            // Two buttons can change in one frame only at the same position.
            if (s.mouseButtonEvent && !(e.position == s.mousePosition)) return false;
            // A release shows where the pointer was in the frames before: one that moved in
            // this frame is released in the next, after its drag saw the movement.
            if (!press && !(e.position == s.frameStartMouse)) return false;
            s.mousePosition = e.position;
            // A repeated press or release still updates the position but makes no edge.
            if (s.held[b] == press) return true;  // already in that state
            s.held[b] = press;
            (press ? s.down : s.up)[b] = true;
            s.mouseButtonEvent = true;
            return true;
        }
        case EventKind::Scroll:
            // Scroll events never wait; those of one frame add up.
            s.scroll = s.scroll + e.position;
            return true;
        case EventKind::TouchDown: {
            TouchEntry* entry = FindTouch(e.id);
            // A finger lifted in this frame must first be seen as ended, so its next touch-down
            // waits until BeginFrame has removed the old entry.
            if (entry && entry->changed) return false;
            // The duplicate is consumed without restarting the touch.
            if (entry && !Ended(entry->touch)) return true;  // already down
            if (entry) std::erase_if(s.touches, [&](const TouchEntry& t) { return &t == entry; });
            s.touches.push_back(
                {{e.id, e.position, {}, TouchPhase::Began, TouchType::Direct}, true});
            return true;
        }
        case EventKind::TouchMove: {
            TouchEntry* entry = FindTouch(e.id);
            if (!entry || Ended(entry->touch)) return true;  // no such finger (any more)
            // The frame in which a touch begins shows it where it went down; the move is applied a
            // frame later, once the phase is Stationary.
            if (entry->touch.phase == TouchPhase::Began) return false;
            // Moves of one frame add up: from x 10, moves to 13 and 18 leave a delta of 8.
            entry->touch.deltaPosition =
                entry->touch.deltaPosition + (e.position - entry->touch.position);
            entry->touch.position = e.position;
            entry->touch.phase = TouchPhase::Moved;
            entry->changed = true;
            return true;
        }
        case EventKind::TouchUp:
        case EventKind::TouchCancel: {
            TouchEntry* entry = FindTouch(e.id);
            if (!entry || (Ended(entry->touch) && !entry->changed)) return true;
            // A touch shows one phase per frame, so the end waits until a Began or Moved has been
            // seen. A second end for the same finger also waits, then finds no entry in the next
            // frame and is dropped.
            if (entry->changed) return false;
            // A cancel carries no position, so the touch keeps its last one. The delta can be
            // assigned rather than added because an unchanged touch has a delta of zero.
            if (e.kind == EventKind::TouchUp) {
                entry->touch.deltaPosition = e.position - entry->touch.position;
                entry->touch.position = e.position;
            }
            entry->touch.phase =
                e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            entry->changed = true;
            return true;
        }
        case EventKind::KeyDown:
            // A key's press waits behind either of its edges in this frame, as for mouse buttons.
            if (s.keysDown.contains(e.id) || s.keysUp.contains(e.id)) return false;
            // Only a key that was not held gets the down edge, so repeated key-down events of a
            // held key have no effect.
            if (s.keysHeld.insert(e.id).second) s.keysDown.insert(e.id);
            return true;
        case EventKind::KeyUp:
            if (s.keysUp.contains(e.id)) return false;
            // The release of a key that is not held is consumed without an edge.
            if (s.keysHeld.erase(e.id) > 0) s.keysUp.insert(e.id);
            return true;
        case EventKind::Gesture:
            // One gesture step per frame; the next stays queued.
            if (s.gesture) return false;
            s.gesture = e.gesture;
            return true;
    }
    return true;
}

bool AnyKey(std::initializer_list<KeyCode> keys, const std::unordered_set<int>& set) {
    for (KeyCode k : keys)
        if (set.contains(static_cast<int>(k))) return true;
    return false;
}

// The keys of a named button; empty for an unknown name.
std::initializer_list<KeyCode> ButtonKeys(std::string_view name) {
    static constexpr std::initializer_list<KeyCode> none = {};
    if (name == "Submit") {
        // Static because a returned initializer_list only points at its elements; those of a
        // non-static local would be gone after the return.
        static constexpr std::initializer_list<KeyCode> keys = {
            KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space};
        return keys;
    }
    if (name == "Cancel") {
        static constexpr std::initializer_list<KeyCode> keys = {KeyCode::Escape};
        return keys;
    }
    if (name == "Horizontal") {
        static constexpr std::initializer_list<KeyCode> keys = {
            KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D};
        return keys;
    }
    if (name == "Vertical") {
        static constexpr std::initializer_list<KeyCode> keys = {
            KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W};
        return keys;
    }
    return none;
}

}  // namespace

Vector2 Input::MousePosition() {
    return S().mousePosition;
}
Vector2 Input::MouseScrollDelta() {
    return S().scroll;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().held[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().down[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().up[static_cast<std::size_t>(button)];
}
bool Input::MousePresent() {
    return S().mousePresent;
}
void Input::SetMousePresent(bool present) {
    S().mousePresent = present;
}

int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}
// The index counts touches in the order they went down and is not the finger id, so it shifts when
// an earlier touch is removed. An index out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<std::size_t>(index)].touch;
}
bool Input::TouchSupported() {
    return S().touchSupported;
}
void Input::SetTouchSupported(bool supported) {
    S().touchSupported = supported;
}

bool Input::GetKey(KeyCode key) {
    return S().keysHeld.contains(static_cast<int>(key));
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown.contains(static_cast<int>(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keysUp.contains(static_cast<int>(key));
}
// True while any key of the button is held; an unknown name has no keys and gives false.
bool Input::GetButton(std::string_view name) {
    return AnyKey(ButtonKeys(name), S().keysHeld);
}
// Goes by key, not by button: pressing Space while Return is held reports Submit as down again.
bool Input::GetButtonDown(std::string_view name) {
    return AnyKey(ButtonKeys(name), S().keysDown);
}
bool Input::GetButtonUp(std::string_view name) {
    return AnyKey(ButtonKeys(name), S().keysUp);
}

// Gives -1, 0 or 1 without smoothing. Two keys of one direction count once, and opposite ones
// cancel: LeftArrow with D gives 0. An unknown name gives 0.
float Input::GetAxisRaw(std::string_view name) {
    const auto& held = S().keysHeld;
    auto any = [&](KeyCode a, KeyCode b) {
        return held.contains(static_cast<int>(a)) || held.contains(static_cast<int>(b));
    };
    float value = 0;
    if (name == "Horizontal") {
        if (any(KeyCode::LeftArrow, KeyCode::A)) value -= 1;
        if (any(KeyCode::RightArrow, KeyCode::D)) value += 1;
    } else if (name == "Vertical") {
        if (any(KeyCode::DownArrow, KeyCode::S)) value -= 1;
        if (any(KeyCode::UpArrow, KeyCode::W)) value += 1;
    }
    return value;
}

// Null when the frame has no gesture step. The pointer refers into the shared state, so use it
// within the frame and do not keep it.
const GestureEvent* Input::FrameGesture() {
    return S().gesture ? &*S().gesture : nullptr;
}

void Input::BeginFrame() {
    State& s = S();
    s.scroll = {};
    s.down = {};
    s.up = {};
    s.mouseButtonEvent = false;
    // Taken before the queue is applied, so a move in this frame makes it differ from the current
    // position.
    s.frameStartMouse = s.mousePosition;
    s.keysDown.clear();
    s.keysUp.clear();
    s.gesture.reset();
    // Must come before the loop below, which overwrites the phase that marks a touch as ended. An
    // ended touch is thus visible for exactly the frame in which it ended.
    std::erase_if(s.touches, [](const TouchEntry& t) { return Ended(t.touch); });
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
        t.changed = false;
    }
    // Order holds across devices: a refused touch event also holds back the key events behind it.
    // The event is popped only after Apply, which works on a reference to it.
    while (!s.queue.empty() && Apply(s.queue.front()))
        s.queue.pop_front();
}

// Drops the queue and all held input without any up edges, but keeps the device flags and the
// registrations. If the frame id were lost, the next post would register a second callback, and a
// second BeginFrame in a frame would wipe the edges of the first.
void Input::Reset() {
    State& s = S();
    const bool present = s.mousePresent, supported = s.touchSupported;
    const auto frameId = s.frameId;
    const bool hookAdded = s.hookAdded;
    s = State{};
    s.mousePresent = present;
    s.touchSupported = supported;
    s.frameId = frameId;
    s.hookAdded = hookAdded;
}

void InputEvents::PostMouseMove(Vector2 position) {
    Post(Make(EventKind::MouseMove, position));
}
void InputEvents::PostMouseDown(int button, Vector2 position) {
    Post(Make(EventKind::MouseDown, position, button));
}
void InputEvents::PostMouseUp(int button, Vector2 position) {
    Post(Make(EventKind::MouseUp, position, button));
}
void InputEvents::PostScroll(Vector2 delta) {
    Post(Make(EventKind::Scroll, delta));
}
void InputEvents::PostTouchDown(int fingerId, Vector2 position) {
    Post(Make(EventKind::TouchDown, position, fingerId));
}
void InputEvents::PostTouchMove(int fingerId, Vector2 position) {
    Post(Make(EventKind::TouchMove, position, fingerId));
}
void InputEvents::PostTouchUp(int fingerId, Vector2 position) {
    Post(Make(EventKind::TouchUp, position, fingerId));
}
void InputEvents::PostTouchCancel(int fingerId) {
    Post(Make(EventKind::TouchCancel, {}, fingerId));
}
void InputEvents::PostKeyDown(KeyCode key) {
    Post(Make(EventKind::KeyDown, {}, static_cast<int>(key)));
}
void InputEvents::PostKeyUp(KeyCode key) {
    Post(Make(EventKind::KeyUp, {}, static_cast<int>(key)));
}

// The whole step travels in the event; Input stores it unread, and its kind is interpreted by
// whoever takes FrameGesture.
void InputEvents::PostGesture(const GestureEvent& gesture) {
    Event e = Make(EventKind::Gesture, gesture.position);
    e.gesture = gesture;
    Post(std::move(e));
}
// Without a value for overUi, the UI test is made at the position when the step is dispatched, not
// when it is posted.
void InputEvents::PostSwipeStart(Vector2 position, std::optional<bool> overUi, int fingerCount) {
    GestureEvent g;
    g.kind = GestureKind::SwipeStart;
    g.position = position;
    g.spread = 0;
    g.overUi = overUi;
    g.fingerCount = fingerCount;
    PostGesture(g);
}
void InputEvents::PostSwipe(Vector2 position, int fingerCount) {
    GestureEvent g;
    g.kind = GestureKind::Swipe;
    g.position = position;
    g.spread = 0;
    g.overUi = std::nullopt;
    g.fingerCount = fingerCount;
    PostGesture(g);
}
void InputEvents::PostSwipeEnd(Vector2 position) {
    GestureEvent g;
    g.kind = GestureKind::SwipeEnd;
    g.position = position;
    g.spread = 0;
    g.overUi = std::nullopt;
    g.fingerCount = 1;
    PostGesture(g);
}
// A positive spread means the fingers moved apart, a negative one together. There is no separate
// start: the first step posted while no pinch runs begins one.
void InputEvents::PostPinch(Vector2 center, float spread, std::optional<bool> overUi) {
    GestureEvent g;
    g.kind = GestureKind::Pinch;
    g.position = center;
    g.spread = spread;
    g.overUi = overUi;
    g.fingerCount = 2;
    PostGesture(g);
}
void InputEvents::PostPinchEnd() {
    GestureEvent g;
    g.kind = GestureKind::PinchEnd;
    g.position = Vector2{};
    g.spread = 0;
    g.overUi = std::nullopt;
    g.fingerCount = 2;
    PostGesture(g);
}

// Takes two frames: the touch is Began in one and Ended in the next, because the end waits for the
// beginning to be seen.
void InputEvents::PostTap(Vector2 position, int fingerId) {
    PostTouchDown(fingerId, position);
    PostTouchUp(fingerId, position);
}
// Both edges fall in one frame only if the mouse was already at the position when the frame began;
// otherwise the press moves it there and the release follows a frame later.
void InputEvents::PostClick(Vector2 position) {
    PostMouseDown(0, position);
    PostMouseUp(0, position);
}
// For a key not held before, both edges can fall in one frame: GetKeyDown and GetKeyUp are then
// true while GetKey is already false.
void InputEvents::PostKeyPress(KeyCode key) {
    PostKeyDown(key);
    PostKeyUp(key);
}

std::size_t InputEvents::Pending() {
    return S().queue.size();
}
// Leaves the applied state alone: a key whose release was still queued stays held until another
// release is posted.
void InputEvents::Clear() {
    S().queue.clear();
}

}  // namespace Platform::Input
