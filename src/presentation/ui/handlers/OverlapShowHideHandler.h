#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/elements/UIElement.h"

namespace Core::UI::EventHandlers {

// Objects switched on while their trigger rectangle overlaps a handler's frame.
class OverlapTarget : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Platform::Ui::RectTransform> trigger;
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> targets;

    // (The engine's name for this, SetEnabled, is the behaviour's own switch here.)
    void SetTargetsActive(bool active);
    // The editor's reset: the trigger is its own rectangle.
    void Reset();
    // The editor's command: the objects of the UI particle components below it, not below
    // another overlap target.
    void FillTargetsWithUiParticles();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// While its element is open, every frame: each target's objects are on exactly while the
// target's trigger overlaps the frame. On hide they all go off. Every mode is accepted.
class OverlapShowHideHandler : public Platform::Engine::Behaviour,
                               public IElementShowHandler,
                               public IElementHideHandler {
public:
    Platform::Engine::Link<Platform::Ui::RectTransform> frame;
    std::vector<Platform::Engine::Link<OverlapTarget>> targets;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;
    // One check, as each frame runs it.
    void Check();
    // The editor's command: the overlap targets among its children.
    void FillTargetsFromChildren();

protected:
    void OnDestroy() override { sub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::array<Platform::Vector3, 4> worldCorners{};
    Platform::Rx::Subscription sub;
};

}  // namespace Core::UI::EventHandlers
