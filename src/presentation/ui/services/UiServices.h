#pragma once

#include <functional>
#include <vector>

namespace Core::UI {

// Told about the back key when it is the newest registered handler (it is removed first).
class IBackButtonHandler {
public:
    virtual ~IBackButtonHandler() = default;
    virtual void OnBackButton() = 0;
};

// What the show and hide handlers use of the input controller: its stack of back-key handlers.
class IBackButtonInput {
public:
    virtual ~IBackButtonInput() = default;
    // Appends the handler unless it is registered already.
    virtual void AddBackButtonHandler(IBackButtonHandler& handler) = 0;
    virtual void RemoveBackButtonHandler(IBackButtonHandler& handler) = 0;
    // The back key (or an on-screen back button): nothing in restricted mode or without a
    // handler; otherwise the newest handler is removed and told.
    virtual void InvokeBackButton() = 0;
};

// The stack itself, for an input controller to hold (and the default until one is set).
class BackButtonHandlers final : public IBackButtonInput {
public:
    bool restricted = false;

    void AddBackButtonHandler(IBackButtonHandler& handler) override;
    void RemoveBackButtonHandler(IBackButtonHandler& handler) override;
    void InvokeBackButton() override;
    const std::vector<IBackButtonHandler*>& Handlers() const { return handlers; }
    void Clear() { handlers.clear(); }

private:
    std::vector<IBackButtonHandler*> handlers;
};

// What the camera handlers of full-screen elements use of the world camera.
class IWorldCamera {
public:
    virtual ~IWorldCamera() = default;
    virtual bool IsCameraEnabled() const = 0;
    virtual void TurnOff() = 0;
    virtual void TurnOn() = 0;
    // The zoom the camera is heading to, and its current orthographic size.
    virtual float TargetZoom() const = 0;
    virtual float OrthographicSize() const = 0;
    virtual void SetZoomSpeedBased(float targetZoom, float zoomSpeed) = 0;
};

// A confirmation screen described by data: shown with the action its confirm button runs.
class IConfirmationScreenInfo {
public:
    virtual ~IConfirmationScreenInfo() = default;
    virtual void Show(std::function<void()> action) = 0;
};

// Where the UI finds the input controller and the camera. The input controller and the camera
// controller set themselves here when they start; until then the back key goes to a default
// stack and camera handlers do nothing.
class UiServices {
public:
    static IBackButtonInput& BackButtons();
    // Null restores the default stack.
    static void SetBackButtons(IBackButtonInput* input);
    static BackButtonHandlers& DefaultBackButtons();
    static IWorldCamera* Camera();
    static void SetCamera(IWorldCamera* camera);
};

}  // namespace Core::UI
