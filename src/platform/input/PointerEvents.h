#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Input {

enum class InputButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };
enum class MoveDirection : std::int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// One object under a screen point. UI hits come before world hits; among UI hits the top one
// first, among world hits the nearest first.
struct RaycastResult {
    Engine::Ref<Engine::SceneObject> sceneObject;
    bool isUi = false;
    float distance = 0;  // along the camera ray (world hits)
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int sortingOrder = 0;  // of the canvas that draws it (UI hits)

    Engine::SceneObject* Object() const { return sceneObject.Get(); }
    bool IsValid() const { return static_cast<bool>(sceneObject); }
};

// What every event carries. Handlers mark an event used to tell the module it was taken.
struct BaseEventData {
    mutable bool used = false;
    void Use() const { used = true; }
};

// A pointer (a mouse button or a finger) as the event system tracks it, in screen pixels with
// the origin at the screen's lower-left corner.
struct PointerEventData {
    PointerEventData() = default;
    // The data of a plain click: where the pointer went down and where it is.
    PointerEventData(Vector2 pressPosition, Vector2 position)
        : pressPosition(pressPosition), position(position) {}

    Vector2 pressPosition;  // where the pointer went down
    Vector2 position;       // where it is now
    Vector2 delta;          // movement since the last frame
    Vector2 scrollDelta;
    // -1, -2, -3: the left, right and middle mouse buttons; touches: their finger id (0 and up).
    int pointerId = -1;
    InputButton button = InputButton::Left;
    // Presses on the same target less than 0.3 s apart count up; any other press counts 1.
    int clickCount = 0;
    double clickTime = 0;  // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Engine::Ref<Engine::SceneObject> pointerEnter;     // the object the pointer is over
    Engine::Ref<Engine::SceneObject> pointerPress;     // the target of the running press
    Engine::Ref<Engine::SceneObject> lastPress;        // the press target before it
    Engine::Ref<Engine::SceneObject> rawPointerPress;  // the object hit by the press
    Engine::Ref<Engine::SceneObject> pointerDrag;      // the drag handler of the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Engine::Ref<Engine::SceneObject>> hovered;
    mutable bool used = false;

    void Use() const { used = true; }
    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0; }
    bool IsScrolling() const {
        return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0;
    }
    // Sets the press target; the one it replaces becomes lastPress.
    void SetPointerPress(Engine::SceneObject* target) {
        if (pointerPress.Get() == target) return;
        lastPress = pointerPress;
        pointerPress = Engine::Ref<Engine::SceneObject>(target);
    }
};

// A navigation move (arrow keys, a stick).
struct AxisEventData {
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
    mutable bool used = false;

    void Use() const { used = true; }
};

// The handler interfaces. A behaviour that implements one receives that event when it is active
// and enabled and the event is sent to its object (or found from an object upward).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const BaseEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const BaseEventData& eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const BaseEventData& eventData) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(const AxisEventData& eventData) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(const BaseEventData& eventData) = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(const BaseEventData& eventData) = 0;
};

}  // namespace Platform::Input
