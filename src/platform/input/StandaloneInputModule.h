#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/EventSystem.h"

namespace Platform::Input {

// The standard pointer input module: touches (or, without touches, the mouse's three buttons
// and wheel) become down, up, click (with the click count), drag, drop, scroll, enter and exit
// events over what the event system's raycast finds; the navigation keys become move, submit
// and cancel events for the selected object. While the application has no focus it sends
// nothing (a running drag of the last pointer is ended). A module made from it can refuse
// objects at the filter points (Accepts) and process without focus (NeedsApplicationFocus).
class StandaloneInputModule : public PointerInputModule {
public:
    // Two presses on the same target closer than this in unscaled time make a double click.
    static constexpr double DoubleClickTime = 0.3;
    // Moves below this length do not count as a navigation direction.
    static constexpr float MoveDeadZone = 0.6f;

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float inputActionsPerSecond = 10;
    float repeatDelay = 0.5f;
    bool forceModuleActive = false;

    bool IsModuleSupported() const override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    void Process() override;

    enum class InputMode : std::int32_t { Mouse = 0, Buttons = 1 };
    // How the module reads the pointer: always as a mouse (touches included).
    InputMode CurrentInputMode() const { return InputMode::Mouse; }

    // The object under the mouse at the last mouse pass.
    Engine::SceneObject* GetCurrentFocusedGameObject() const {
        return currentFocusedGameObject.Get();
    }

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;
    // The settings of the standard module, for modules made from it.
    void CopySettingsTo(StandaloneInputModule& other) const;

    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    Vector2 GetRawMoveVector() const;
    bool ProcessTouchEvents();
    void ProcessTouchPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMouseEvent();
    void ProcessMousePress(const ButtonState& button);
    // A press: the deselection, a touch's enter, then (when the object is accepted) the down,
    // the click count, the press and drag targets, the potential-drag event.
    void Press(PointerEventData& data, Engine::SceneObject* currentOverGo, bool touch);
    // A release: up, click or drop, end of drag.
    void Release(PointerEventData& data, Engine::SceneObject* currentOverGo);

    // Whether an object may take an event at a filter point: the down (on the object pressed),
    // the initialize-potential-drag (on the drag target), the up and the click (on the press
    // target), the drop and the scroll (on the object under the pointer), the update-selected,
    // move, submit and cancel (on the selection, null included), and the mouse's exit and
    // re-enter at a release (on the object entered). A refused press sets no press or drag
    // target, so no drag follows it; the drag target of an accepted press hears begin-drag, drag
    // and end-drag whether or not it is accepted itself, and a touch's exit goes where its enter
    // went. The standard module accepts everything.
    virtual bool Accepts(const Engine::SceneObject* sceneObject) const {
        (void)sceneObject;
        return true;
    }
    // Whether the module sends nothing while the application has no focus (the standard rule).
    virtual bool NeedsApplicationFocus() const { return true; }

    double prevActionTime = 0;
    Vector2 lastMoveVector;
    int consecutiveMoveCount = 0;
    Vector2 lastMousePosition;
    Vector2 mousePosition;
    Engine::Ref<Engine::SceneObject> currentFocusedGameObject;
    // The pointer of the last press or release (its id in pointerData).
    int inputPointerEvent = 0;
    bool hasInputPointerEvent = false;
};

}  // namespace Platform::Input
