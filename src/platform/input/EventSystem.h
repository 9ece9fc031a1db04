#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PointerEvents.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Platform::Input {

class BaseInputModule;
class PhysicsRaycaster;

// The router of pointer and navigation events. The newest enabled event system is the current
// one; each frame it lets its input modules (behaviours on its own object) read the input, makes
// the first that should be active the current module and has it process the frame. It also
// keeps the selected object and answers raycasts: the canvases' graphic raycasters first (top
// canvas first), then the world colliders under the pointer through every camera that carries
// a PhysicsRaycaster.
class EventSystem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;
    // Pixels a pointer must move after its press before a drag begins.
    int pixelDragThreshold = 10;

    static EventSystem* Current();

    Engine::SceneObject* CurrentSelectedGameObject() const { return currentSelected.Get(); }
    bool AlreadySelecting() const { return selecting; }
    // Tells the old selection it was deselected and the new one it was selected; nothing when
    // the object is selected already. A call from inside a select or deselect is refused.
    void SetSelectedGameObject(Engine::SceneObject* selected, const BaseEventData& eventData);
    void SetSelectedGameObject(Engine::SceneObject* selected);

    BaseInputModule* CurrentInputModule() const { return currentInputModule.Get(); }
    // What is under the pointer, UI first, each group in its order (see RaycastResult).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // Whether the pointer (by id; -1 the mouse) is over an object, as the current module knows.
    bool IsPointerOverGameObject(int pointerId = -1) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    void ChangeEventModule(BaseInputModule* module);

    Engine::Ref<Engine::SceneObject> currentSelected;
    Engine::Ref<BaseInputModule> currentInputModule;
    bool selecting = false;
    // Reused between raycasts.
    std::vector<Ui::RaycastResult> uiHits;
    std::vector<PhysicsRaycaster*> worldRaycasters;
};

// A world-object raycaster on a camera: pointer rays through the camera hit the enabled box
// colliders on the layers of the camera's culling mask and of the event mask, between the
// camera's clip planes.
class PhysicsRaycaster : public Engine::Behaviour {
public:
    std::int32_t eventMask = Engine::LayerMask::DefaultRaycastLayers;

    // Appends the hits, nearest first; nothing when the point is outside the camera's view.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    float CameraDepth() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    mutable std::vector<Engine::RaycastHit> hits;  // reused between raycasts
};

// The base of input modules: behaviours on the event system's object that turn the input of a
// frame into events.
class BaseInputModule : public Engine::Behaviour {
public:
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return IsActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    // Every frame, for every enabled module, before the current one processes.
    virtual void UpdateModule() {}
    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int pointerId) const { return false; }

    EventSystem* GetEventSystem() const;

protected:
    BaseEventData GetBaseEventData() const { return {}; }
    static AxisEventData GetAxisEventData(float x, float y, float moveDeadZone);
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    static Engine::SceneObject* FindCommonRoot(Engine::SceneObject* a, Engine::SceneObject* b);
    // Sends exit to what the pointer leaves and enter to what it comes over, up to the first
    // object both share.
    static void HandlePointerExitAndEnter(PointerEventData& data,
                                          Engine::SceneObject* newEnterTarget);
};

// What the pointer modules share: the data of each pointer, the mouse's three buttons, and the
// enter/exit and drag processing.
class PointerInputModule : public BaseInputModule {
public:
    static constexpr int MouseLeftId = -1;
    static constexpr int MouseRightId = -2;
    static constexpr int MouseMiddleId = -3;

    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };
    struct ButtonState {
        PointerEventData* data = nullptr;
        FramePressState state = FramePressState::NotChanged;
        bool PressedThisFrame() const {
            return state == FramePressState::Pressed ||
                   state == FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const {
            return state == FramePressState::Released ||
                   state == FramePressState::PressedAndReleased;
        }
    };
    struct MouseState {
        ButtonState left, right, middle;
    };

    bool IsPointerOverGameObject(int pointerId) const override;
    // The data the module keeps for a pointer, or null.
    const PointerEventData* GetLastPointerEventData(int pointerId) const;

protected:
    PointerEventData& GetPointerData(int id, bool& created);
    // Forgets a released pointer but its press history (the last press target, its time and
    // the click count), so that a second tap of the same finger can count as a double tap.
    void RemovePointerData(int id);
    // The touch's data for this frame; `pressed` and `released` tell the touch's edges.
    PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    MouseState& GetMousePointerEventData();
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    // Sends exit to every pointer's objects and forgets all pointers; clears the selection.
    void ClearSelection();
    void DeselectIfSelectionChanged(Engine::SceneObject* currentOverGo,
                                    const BaseEventData& eventData);
    static bool ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold,
                                bool useDragThreshold);

    // Runs one processing pass; a selection cleared meanwhile (the module deactivated by a
    // handler) forgets the pointers only once the pass is over.
    template <typename F>
    void RunPass(F&& pass) {
        const Engine::Ref<PointerInputModule> self(this);
        processing = true;
        pass();
        if (!self) return;
        processing = false;
        if (clearPending) {
            clearPending = false;
            ClearSelection();
        }
    }

    std::map<int, PointerEventData> pointerData;
    std::set<int> liftedPointers;  // pointers whose data holds only their press history
    std::vector<RaycastResult> raycastResultCache;
    MouseState mouseState;

private:
    bool processing = false;
    bool clearPending = false;
};

}  // namespace Platform::Input
