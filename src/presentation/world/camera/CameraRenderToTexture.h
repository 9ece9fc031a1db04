#pragma once

#include <cstdint>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/rx/Subscription.h"

namespace Project {

// A secondary camera that draws into its texture only while toggled on: while the component is
// enabled, the camera's own pass of each frame draws nothing and the camera is rendered once,
// with its mask, right after it.
class CameraRenderToTexture : public Platform::Engine::Behaviour {
public:
    // On or off; answers the camera's target texture.
    Platform::Engine::RenderTexture* Toggle(bool enable);
    Platform::Engine::Camera* Camera() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::int32_t cullingMask = 0;
    Platform::Rx::Subscription begin, end;
};

}  // namespace Project
