#pragma once

#include <memory>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"

namespace Project {

// The rate button of the settings screen: its clicks open the store page through the loaded
// game's rate-the-app controller.
class RateSettingsButton : public Platform::Engine::Behaviour {
public:
    // The button it listens to; when not set, the button on the same scene object.
    Platform::Engine::Ref<Platform::Ui::Button> button;

    // {"type": "RateSettingsButton"}.
    static void RegisterContentType();

protected:
    // Adds the click listener. A click finds the controller of the game loaded at that moment;
    // without one it is logged and does nothing.
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
