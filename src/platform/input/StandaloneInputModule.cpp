/*
 * Turns a frame's touches, mouse state and navigation buttons into handler calls on scene objects.
 * UpdateModule takes in the mouse position, or ends a running drag when focus is lost; Process
 * then serves the selected object, the touches or else the mouse, and last the navigation. A
 * pointer's state lives in its PointerEventData, which Press fills and Release clears for the next
 * press. Handlers can destroy objects, this module included, so Refs are held across the calls and
 * tested afterwards.
 */
#include "platform/input/StandaloneInputModule.h"

#include <cmath>

#include "platform/app/Application.h"
#include "platform/engine/Time.h"
#include "platform/input/ExecuteEvents.h"

namespace Platform::Input {

using Engine::Ref;
using Engine::SceneObject;

namespace {

bool Approximately(float a, float b) {
    return std::abs(a - b) < 1e-6f;
}

}  // namespace

// Copies the settings only: pointer data, repeat timing and mouse positions start fresh in the
// clone.
std::unique_ptr<Engine::Behaviour> StandaloneInputModule::Clone() const {
    auto copy = std::make_unique<StandaloneInputModule>();
    CopySettingsTo(*copy);
    return copy;
}

void StandaloneInputModule::CopySettingsTo(StandaloneInputModule& other) const {
    other.horizontalAxis = horizontalAxis;
    other.verticalAxis = verticalAxis;
    other.submitButton = submitButton;
    other.cancelButton = cancelButton;
    other.inputActionsPerSecond = inputActionsPerSecond;
    other.repeatDelay = repeatDelay;
    other.forceModuleActive = forceModuleActive;
}

bool StandaloneInputModule::IsModuleSupported() const {
    return forceModuleActive || Input::MousePresent() || Input::TouchSupported();
}

// Movement is the difference between the two positions UpdateModule stores, so it stays zero after
// ActivateModule, which sets both to the same point, until UpdateModule has run again.
bool StandaloneInputModule::ShouldActivateModule() const {
    if (!BaseInputModule::ShouldActivateModule()) return false;
    const Vector2 moved = mousePosition - lastMousePosition;
    return forceModuleActive || Input::GetButtonDown(submitButton) ||
           Input::GetButtonDown(cancelButton) ||
           !Approximately(Input::GetAxisRaw(horizontalAxis), 0) ||
           !Approximately(Input::GetAxisRaw(verticalAxis), 0) ||
           moved.x * moved.x + moved.y * moved.y > 0 || Input::GetMouseButtonDown(0) ||
           Input::TouchCount() > 0;
}

void StandaloneInputModule::ActivateModule() {
    mousePosition = Input::MousePosition();
    lastMousePosition = mousePosition;
    EventSystem* system = GetEventSystem();
    if (!system) return;
    SceneObject* toSelect = system->CurrentSelectedGameObject();
    if (!toSelect) toSelect = system->firstSelectedGameObject.Get();
    system->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
    ClearSelection();
    hasInputPointerEvent = false;
}

void StandaloneInputModule::UpdateModule() {
    if (NeedsApplicationFocus() && !Application::IsFocused()) {
        // Losing focus ends a running drag, as a release where the pointer is would.
        if (hasInputPointerEvent) {
            // Looked up by id because the entry may be gone: a lifted touch is recorded as the
            // last pointer and its data is removed right after.
            auto it = pointerData.find(inputPointerEvent);
            if (it != pointerData.end() && it->second.pointerDrag && it->second.dragging)
                Release(it->second, it->second.pointerCurrentRaycast.Object());
        }
        hasInputPointerEvent = false;
        return;
    }
    lastMousePosition = mousePosition;
    mousePosition = Input::MousePosition();
}

void StandaloneInputModule::Process() {
    if (NeedsApplicationFocus() && !Application::IsFocused()) return;
    RunPass([this] {
        const Ref<StandaloneInputModule> self(this);
        bool usedEvent = SendUpdateEventToSelectedObject();
        if (!self) return;
        // Any touch keeps the mouse out for this frame, so a touch that also shows up as a mouse
        // press is not handled twice.
        if (!ProcessTouchEvents() && self && Input::MousePresent()) ProcessMouseEvent();
        if (!self) return;
        const EventSystem* system = GetEventSystem();
        if (system && system->sendNavigationEvents) {
            // A selected object that used the update event blocks navigation; a used move likewise
            // blocks submit and cancel.
            if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
            if (!usedEvent && self) SendSubmitEventToSelectedObject();
        }
    });
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    const EventSystem* system = GetEventSystem();
    SceneObject* selected = system ? system->CurrentSelectedGameObject() : nullptr;
    if (!selected || !Accepts(selected)) return false;
    const BaseEventData data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    return data.used;
}

Vector2 StandaloneInputModule::GetRawMoveVector() const {
    Vector2 move{Input::GetAxisRaw(horizontalAxis), Input::GetAxisRaw(verticalAxis)};
    if (Input::GetButtonDown(horizontalAxis)) {
        if (move.x < 0) move.x = -1;
        if (move.x > 0) move.x = 1;
    }
    if (Input::GetButtonDown(verticalAxis)) {
        if (move.y < 0) move.y = -1;
        if (move.y > 0) move.y = 1;
    }
    return move;
}

// Held keys repeat in two stages: the second move waits repeatDelay, later ones 1 /
// inputActionsPerSecond. With a delay of 0.5 and 10 actions per second, a key held from 2.0 s
// moves at 2.0, just after 2.5, and then about every 0.1 s.
bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const double time = Engine::Time::UnscaledTime();
    const Vector2 movement = GetRawMoveVector();
    // Letting go resets the count but not the time, so a second tap in the same direction waits
    // the action interval instead of repeatDelay.
    if (Approximately(movement.x, 0) && Approximately(movement.y, 0)) {
        consecutiveMoveCount = 0;
        return false;
    }
    // The dot product is positive for directions less than 90 degrees apart: right after up-right
    // (1, 1) gives 1 and counts as the same direction, up after right gives 0 and does not.
    const bool similarDir = movement.x * lastMoveVector.x + movement.y * lastMoveVector.y > 0;
    if (similarDir && consecutiveMoveCount == 1) {
        if (time <= prevActionTime + repeatDelay) return false;
    } else if (time <= prevActionTime + 1.0 / inputActionsPerSecond) {
        return false;
    }
    const AxisEventData data = GetAxisEventData(movement.x, movement.y, MoveDeadZone);
    if (data.moveDir == MoveDirection::None) {
        consecutiveMoveCount = 0;
        return data.used;
    }
    const EventSystem* system = GetEventSystem();
    SceneObject* selected = system ? system->CurrentSelectedGameObject() : nullptr;
    // A move refused here is not an action: it neither counts nor delays the next one.
    if (!Accepts(selected)) return data.used;
    ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(data); });
    // A turn starts the count again at 1, so the new direction gets its own repeatDelay.
    if (!similarDir) consecutiveMoveCount = 0;
    ++consecutiveMoveCount;
    prevActionTime = time;
    lastMoveVector = movement;
    return data.used;
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    const EventSystem* system = GetEventSystem();
    // Held as a Ref because OnSubmit may destroy the object before the cancel button is looked at.
    const Ref<SceneObject> selected(system ? system->CurrentSelectedGameObject() : nullptr);
    if (!selected) return false;
    const BaseEventData data = GetBaseEventData();
    if (Input::GetButtonDown(submitButton) && Accepts(selected.Get()))
        ExecuteEvents::Execute<ISubmitHandler>(selected.Get(),
                                               [&](ISubmitHandler& h) { h.OnSubmit(data); });
    if (Input::GetButtonDown(cancelButton) && Accepts(selected.Get()))
        ExecuteEvents::Execute<ICancelHandler>(selected.Get(),
                                               [&](ICancelHandler& h) { h.OnCancel(data); });
    return data.used;
}

bool StandaloneInputModule::ProcessTouchEvents() {
    const Ref<StandaloneInputModule> self(this);
    const int count = Input::TouchCount();
    for (int i = 0; i < count && self; ++i) {
        const Touch touch = Input::GetTouch(i);
        // Skipped touches still count in the return value, so an indirect touch also keeps the
        // mouse from being processed.
        if (touch.type == TouchType::Indirect) continue;
        bool pressed = false, released = false;
        PointerEventData& data = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(data, pressed, released);
        if (!self) break;
        // The data is dropped once the finger is up, so a lifted finger gets no move or drag in
        // that frame, and data must not be read after this.
        if (released) {
            RemovePointerData(touch.fingerId);
        } else {
            ProcessMove(data);
            if (self) ProcessDrag(data);
        }
    }
    return count > 0;
}

// Prepares the pointer for a new press, then sends the down event and finds the press and drag
// targets. When the object under the pointer is refused it stops before those are set; the last
// Release left them empty, so the next one has nothing to click or drag.
void StandaloneInputModule::Press(PointerEventData& data, SceneObject* currentOverGo, bool touch) {
    const Ref<SceneObject> over(currentOverGo);
    const Ref<StandaloneInputModule> self(this);
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over.Get(), GetBaseEventData());
    if (touch && self && data.pointerEnter.Get() != over.Get()) {
        // A touch enters what it lands on at the press, whether or not it takes the press.
        HandlePointerExitAndEnter(data, over.Get());
        data.pointerEnter = over;
    }
    if (!self || !Accepts(over.Get())) return;
    SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!self) return;
    // Without a down handler the click handler becomes the press target; otherwise an object that
    // only listens for clicks could never match in Release.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    const double time = Engine::Time::UnscaledTime();
    // lastPress holds the target that the previous Release cleared, so this has to come before
    // SetPointerPress below, which overwrites it. With a DoubleClickTime of 0.3, presses on one
    // object at 1.0, 1.2 and 1.6 s count 1, 2, 1. OnPointerDown has already run and saw the old
    // count.
    if (newPressed && newPressed == data.lastPress.Get() && time - data.clickTime < DoubleClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = time;
    data.SetPointerPress(newPressed);
    data.rawPointerPress = over;
    data.pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over.Get()));
    if (data.pointerDrag && Accepts(data.pointerDrag.Get()))
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.Get(),
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Sends the up event, then a click or a drop, then the end of the drag. A click needs the pointer
// to be over something whose click handler is the press target, so pressing one child of a button
// and releasing on another still clicks if the button took the press.
void StandaloneInputModule::Release(PointerEventData& data, SceneObject* currentOverGo) {
    const Ref<SceneObject> over(currentOverGo);
    const Ref<StandaloneInputModule> self(this);
    if (Accepts(data.pointerPress.Get()))
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!self) return;
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
        // A click refused here is not a drop either.
        if (Accepts(data.pointerPress.Get()))
            ExecuteEvents::Execute<IPointerClickHandler>(
                data.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.pointerDrag && data.dragging && Accepts(over.Get())) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(),
                                                      [&](IDropHandler& h) { h.OnDrop(data); });
    }
    if (!self) return;
    // The press is cleared before the end-drag handler runs, while dragging and pointerDrag are
    // kept until after it, because they decide whether and to whom it is sent.
    // SetPointerPress(nullptr) also moves the target into lastPress for the next click count.
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress.Reset();
    // Not filtered: a drag target that began dragging always hears the drag end.
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag.Reset();
}

void StandaloneInputModule::ProcessTouchPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* currentOverGo = data.pointerCurrentRaycast.Object();
    const Ref<SceneObject> over(currentOverGo);
    const Ref<StandaloneInputModule> self(this);
    // A quick tap can begin and end in one frame; the press is handled first so down, up and click
    // still come in order.
    if (pressed) Press(data, over.Get(), true);
    if (released && self) {
        Release(data, over.Get());
        if (!self) return;
        // Not filtered: the exit goes where the press's enter went, so nothing stays entered.
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
            data.pointerEnter.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        data.pointerEnter.Reset();
    }
    // Set for each touch handled, also one that only moved, so UpdateModule's focus check sees the
    // last touch of the frame.
    inputPointerEvent = data.pointerId;
    hasInputPointerEvent = true;
}

void StandaloneInputModule::ProcessMouseEvent() {
    const Ref<StandaloneInputModule> self(this);
    MouseState& state = GetMousePointerEventData();
    currentFocusedGameObject = state.left.data->pointerCurrentRaycast.sceneObject;
    ProcessMousePress(state.left);
    if (!self) return;
    // Only the left button's data goes through ProcessMove, so it alone carries the mouse's
    // hovering; the right and middle buttons take part in presses and drags.
    ProcessMove(*state.left.data);
    if (self) ProcessDrag(*state.left.data);
    if (self) ProcessMousePress(state.right);
    if (self) ProcessDrag(*state.right.data);
    if (self) ProcessMousePress(state.middle);
    if (self) ProcessDrag(*state.middle.data);
    if (!self) return;
    PointerEventData& left = *state.left.data;
    const Vector2 s = left.scrollDelta;
    SceneObject* over = left.pointerCurrentRaycast.Object();
    if (!Approximately(s.x * s.x + s.y * s.y, 0) && Accepts(over)) {
        SceneObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(over);
        ExecuteEvents::Execute<IScrollHandler>(scrollHandler,
                                               [&](IScrollHandler& h) { h.OnScroll(left); });
    }
}

void StandaloneInputModule::ProcessMousePress(const ButtonState& button) {
    PointerEventData& data = *button.data;
    SceneObject* currentOverGo = data.pointerCurrentRaycast.Object();
    const Ref<SceneObject> over(currentOverGo);
    const Ref<StandaloneInputModule> self(this);
    if (button.PressedThisFrame()) {
        Press(data, over.Get(), false);
        if (!self) return;
        inputPointerEvent = data.pointerId;
        hasInputPointerEvent = true;
    }
    if (button.ReleasedThisFrame() && self) {
        Release(data, over.Get());
        if (!self) return;
        // The mouse stays where it is: it leaves what it was over for what it is over now.
        // A pointer entered into an object refused here stays so until the next movement.
        if (over.Get() != data.pointerEnter.Get() &&
            (!data.pointerEnter || Accepts(data.pointerEnter.Get()))) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, over.Get());
        }
        // Unlike a touch, the mouse is recorded only in frames with a press or release. Release
        // has already cleared the drag here, so losing focus later does not end it twice.
        inputPointerEvent = data.pointerId;
        hasInputPointerEvent = true;
    }
}

}  // namespace Platform::Input
