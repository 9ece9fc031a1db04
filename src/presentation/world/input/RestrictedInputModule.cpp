#include "presentation/world/input/RestrictedInputModule.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/Time.h"
#include "platform/input/ExecuteEvents.h"
#include "presentation/world/input/InputContracts.h"

namespace Project {

using namespace Platform::Input;
using Platform::Engine::Ref;

namespace {

bool Approximately(float a, float b) {
    return std::abs(a - b) < 1e-6f;
}

// Every IRestricted component of the object and its descendants, collected before any is told.
std::vector<Ref<Platform::Engine::Behaviour>> RestrictedBelow(Platform::Engine::SceneObject& root) {
    std::vector<Ref<Platform::Engine::Behaviour>> found;
    std::function<void(Platform::Engine::SceneObject&)> walk =
        [&](Platform::Engine::SceneObject& o) {
            if (o.IsDestroyed()) return;
            for (const auto& b : o.Behaviours())
                if (!b->IsDestroyed() && dynamic_cast<IRestricted*>(b.get()))
                    found.emplace_back(b.get());
            for (const auto& child : o.Children())
                walk(*child);
        };
    walk(root);
    return found;
}

}  // namespace

std::unique_ptr<Platform::Engine::Behaviour> RestrictedInputModule::Clone() const {
    auto copy = std::make_unique<RestrictedInputModule>();
    CopySettingsTo(*copy);
    return copy;
}

void RestrictedInputModule::AddAllowed(SceneObject* sceneObject) {
    if (!sceneObject || sceneObject->IsDestroyed()) return;
    if (std::find(allowedSceneObjects.begin(), allowedSceneObjects.end(),
                  Ref<SceneObject>(sceneObject)) != allowedSceneObjects.end())
        return;
    allowedSceneObjects.emplace_back(sceneObject);
    for (auto& b : RestrictedBelow(*sceneObject))
        if (b) dynamic_cast<IRestricted*>(b.Get())->OnAllowed();
}

void RestrictedInputModule::RemoveAllowed(SceneObject* sceneObject) {
    if (!sceneObject) return;
    auto it = std::find(allowedSceneObjects.begin(), allowedSceneObjects.end(),
                        Ref<SceneObject>(sceneObject));
    if (it == allowedSceneObjects.end()) return;
    allowedSceneObjects.erase(it);
    for (auto& b : RestrictedBelow(*sceneObject))
        if (b) dynamic_cast<IRestricted*>(b.Get())->OnRestricted();
}

bool RestrictedInputModule::IsAllowed(const SceneObject* sceneObject) const {
    if (!sceneObject || sceneObject->IsDestroyed()) return false;
    for (const auto& entry : allowedSceneObjects) {
        const SceneObject* allowed = entry.Get();
        if (!allowed) continue;
        for (const SceneObject* o = sceneObject; o; o = o->Parent())
            if (o == allowed) return true;
    }
    return false;
}

void RestrictedInputModule::OnDisable() {
    allowedSceneObjects.clear();
}

void RestrictedInputModule::UpdateModule() {
    // Unlike the standard module, focus is not consulted.
    lastMousePosition = mousePosition;
    mousePosition = Input::MousePosition();
}

Platform::Engine::SceneObject* RestrictedInputModule::Selected() const {
    const EventSystem* system = GetEventSystem();
    return system ? system->CurrentSelectedGameObject() : nullptr;
}

void RestrictedInputModule::Process() {
    RunPass([this] {
        const Ref<RestrictedInputModule> self(this);
        bool usedEvent = SendRestrictedUpdateSelected();
        if (!self) return;
        if (!ProcessRestrictedTouches() && self && Input::MousePresent()) ProcessRestrictedMouse();
        if (!self) return;
        const EventSystem* system = GetEventSystem();
        if (system && system->sendNavigationEvents && !usedEvent) {
            usedEvent = SendRestrictedMove();
            if (!usedEvent && self) SendRestrictedSubmit();
        }
    });
}

bool RestrictedInputModule::SendRestrictedUpdateSelected() {
    SceneObject* selected = Selected();
    if (!selected || !IsAllowed(selected)) return false;
    const BaseEventData data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    return data.used;
}

bool RestrictedInputModule::SendRestrictedMove() {
    const double time = Platform::Engine::Time::UnscaledTime();
    const Platform::Vector2 movement = GetRawMoveVector();
    if (Approximately(movement.x, 0) && Approximately(movement.y, 0)) {
        consecutiveMoveCount = 0;
        return false;
    }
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
    SceneObject* selected = Selected();
    if (!IsAllowed(selected)) return data.used;
    ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(data); });
    if (!similarDir) consecutiveMoveCount = 0;
    ++consecutiveMoveCount;
    prevActionTime = time;
    lastMoveVector = movement;
    return data.used;
}

void RestrictedInputModule::SendRestrictedSubmit() {
    const Ref<SceneObject> selected(Selected());
    const BaseEventData data = GetBaseEventData();
    if (Input::GetButtonDown(submitButton) && IsAllowed(selected.Get()))
        ExecuteEvents::Execute<ISubmitHandler>(selected.Get(),
                                               [&](ISubmitHandler& h) { h.OnSubmit(data); });
    if (Input::GetButtonDown(cancelButton) && IsAllowed(selected.Get()))
        ExecuteEvents::Execute<ICancelHandler>(selected.Get(),
                                               [&](ICancelHandler& h) { h.OnCancel(data); });
}

bool RestrictedInputModule::ProcessRestrictedTouches() {
    const Ref<RestrictedInputModule> self(this);
    const int count = Input::TouchCount();
    for (int i = 0; i < count && self; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.type == TouchType::Indirect) continue;
        bool pressed = false, released = false;
        PointerEventData& data = GetTouchPointerEventData(touch, pressed, released);
        const Ref<SceneObject> over(data.pointerCurrentRaycast.Object());
        if (pressed) RestrictedPress(data, over.Get(), true);
        if (!self) break;
        if (released) {
            RestrictedRelease(data, over.Get());
            if (!self) break;
            // The exit goes where the press's enter went, allowed or not: an object is never left
            // entered for good.
            ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
                data.pointerEnter.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
            data.pointerEnter.Reset();
        }
        inputPointerEvent = data.pointerId;
        hasInputPointerEvent = true;
        if (!self) break;
        if (released) {
            RemovePointerData(touch.fingerId);
        } else {
            ProcessMove(data);
            if (self) ProcessDrag(data);
        }
    }
    return count > 0;
}

void RestrictedInputModule::ProcessRestrictedMouse() {
    const Ref<RestrictedInputModule> self(this);
    MouseState& state = GetMousePointerEventData();
    currentFocusedGameObject = state.left.data->pointerCurrentRaycast.sceneObject;
    RestrictedMousePress(state.left);
    if (self) ProcessMove(*state.left.data);
    if (self) ProcessDrag(*state.left.data);
    if (self) RestrictedMousePress(state.right);
    if (self) ProcessDrag(*state.right.data);
    if (self) RestrictedMousePress(state.middle);
    if (self) ProcessDrag(*state.middle.data);
    if (!self) return;
    PointerEventData& left = *state.left.data;
    const Platform::Vector2 s = left.scrollDelta;
    SceneObject* over = left.pointerCurrentRaycast.Object();
    if (!Approximately(s.x * s.x + s.y * s.y, 0) && IsAllowed(over)) {
        SceneObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(over);
        ExecuteEvents::Execute<IScrollHandler>(handler,
                                               [&](IScrollHandler& h) { h.OnScroll(left); });
    }
}

void RestrictedInputModule::RestrictedMousePress(const ButtonState& button) {
    PointerEventData& data = *button.data;
    const Ref<SceneObject> over(data.pointerCurrentRaycast.Object());
    const Ref<RestrictedInputModule> self(this);
    if (button.PressedThisFrame()) {
        RestrictedPress(data, over.Get(), false);
        if (!self) return;
    }
    if (button.ReleasedThisFrame()) {
        RestrictedRelease(data, over.Get());
        if (!self) return;
        if (over.Get() != data.pointerEnter.Get() &&
            (!data.pointerEnter || IsAllowed(data.pointerEnter.Get()))) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, over.Get());
        }
        inputPointerEvent = data.pointerId;
        hasInputPointerEvent = true;
    }
}

void RestrictedInputModule::RestrictedPress(PointerEventData& data, SceneObject* currentOverGo,
                                            bool touch) {
    const Ref<SceneObject> over(currentOverGo);
    const Ref<RestrictedInputModule> self(this);
    data.eligibleForClick = true;
    data.delta = {};
    data.useDragThreshold = true;
    data.dragging = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over.Get(), GetBaseEventData());
    if (!self) return;
    if (touch && data.pointerEnter.Get() != over.Get()) {
        HandlePointerExitAndEnter(data, over.Get());
        data.pointerEnter = over;
    }
    if (!self || !IsAllowed(over.Get())) return;
    SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!self) return;
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    const double time = Platform::Engine::Time::UnscaledTime();
    if (newPressed && newPressed == data.lastPress.Get() && time - data.clickTime < DoubleClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.SetPointerPress(newPressed);
    data.rawPointerPress = over;
    data.clickTime = time;
    data.pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over.Get()));
    if (data.pointerDrag && IsAllowed(data.pointerDrag.Get()))
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.Get(),
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void RestrictedInputModule::RestrictedRelease(PointerEventData& data, SceneObject* currentOverGo) {
    const Ref<SceneObject> over(currentOverGo);
    const Ref<RestrictedInputModule> self(this);
    if (IsAllowed(data.pointerPress.Get()))
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!self) return;
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
        if (IsAllowed(data.pointerPress.Get()))
            ExecuteEvents::Execute<IPointerClickHandler>(
                data.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.pointerDrag && data.dragging && IsAllowed(over.Get())) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(),
                                                      [&](IDropHandler& h) { h.OnDrop(data); });
    }
    if (!self) return;
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress.Reset();
    // A drag target that was told the drag began (drag movement is not filtered) is told it
    // ended, allowed or not.
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag.Reset();
}

}  // namespace Project
