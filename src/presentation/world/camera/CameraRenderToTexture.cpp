/*
 * Splits the camera's frame in two through a pair of pipeline callbacks: the first blanks the
 * culling mask, the second puts it back and renders the camera by itself. OnEnable saves the mask
 * that both the second callback and OnDisable restore.
 */
#include "presentation/world/camera/CameraRenderToTexture.h"

#include "platform/camera/RenderPipeline.h"

namespace Project {

using Platform::Engine::Ref;
using Platform::Engine::RenderPipeline;

Platform::Engine::Camera* CameraRenderToTexture::Camera() const {
    return GetSceneObject().GetBehaviour<Platform::Engine::Camera>();
}

Platform::Engine::RenderTexture* CameraRenderToTexture::Toggle(bool enable) {
    Platform::Engine::Camera* camera = Camera();
    if (!camera) return nullptr;
    camera->SetEnabled(enable);
    return camera->targetTexture;
}

void CameraRenderToTexture::OnEnable() {
    Platform::Engine::Camera* camera = Camera();
    if (!camera) return;
    cullingMask = camera->cullingMask;
    const Ref<Platform::Engine::Camera> own(camera);
    const Ref<CameraRenderToTexture> self(this);
    begin = RenderPipeline::BeginCameraRendering().Subscribe([own](Platform::Engine::Camera* c) {
        // The event carries the camera being rendered; other cameras keep their masks.
        if (c == own.Get()) c->cullingMask = 0;
    });
    end = RenderPipeline::EndCameraRendering().Subscribe([own, self](Platform::Engine::Camera* c) {
        CameraRenderToTexture* rtt = self.Get();
        if (!rtt || c != own.Get()) return;
        c->cullingMask = rtt->cullingMask;
        RenderPipeline::RenderSingleCamera(*c);
    });
}

void CameraRenderToTexture::OnDisable() {
    begin.Dispose();
    end.Dispose();
    // Disabling between the two callbacks would otherwise leave the mask at 0.
    if (Platform::Engine::Camera* camera = Camera()) camera->cullingMask = cullingMask;
}

std::unique_ptr<Platform::Engine::Behaviour> CameraRenderToTexture::Clone() const {
    // The mask is not copied, since OnEnable reads it from the copy's camera.
    return std::make_unique<CameraRenderToTexture>();
}

}  // namespace Project
