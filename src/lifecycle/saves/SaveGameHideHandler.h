#pragma once

#include <memory>

#include "platform/scene/SceneObject.h"

namespace Project {

// A behaviour for a screen's scene object: ten frames after the screen hides it asks the game
// cycle for an autosave (with the cloud copy when saveToCloud), which is written only if saving
// is allowed then. The screen's hide handlers call OnHide; authored as
// {"type": "SaveGameHideHandler", "saveToCloud": true}.
class SaveGameHideHandler final : public Platform::Engine::Behaviour {
public:
    static constexpr int FramesBeforeSave = 10;

    void OnHide();

    bool saveToCloud = true;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
