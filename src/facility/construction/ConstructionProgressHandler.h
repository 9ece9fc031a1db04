#pragma once

#include <memory>

#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Project {

class ModuleController;

// On a room's constructing visual: while the room is Constructing, sets the float "_Progress"
// of one material of the renderer to its construction timer's progress (0 to 1) every 0.2 s.
class ConstructionProgressHandler : public Platform::Engine::Behaviour {
public:
    static constexpr double UpdateTime = 0.2;
    static int Progress();

    struct RendererInfo {
        Platform::Engine::Link<Platform::Engine::MeshRenderer> renderer;
        int materialIndex = 0;
        // The material at the index, taken when enabled.
        Platform::Engine::Material* target = nullptr;
    };
    RendererInfo renderer;

    ModuleController* Controller() const { return controller; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void OnStateChanged(int state);

    ModuleController* controller = nullptr;
    Platform::Rx::Subscription stateSub;
    Platform::Rx::Subscription timerSub;
};

}  // namespace Project
