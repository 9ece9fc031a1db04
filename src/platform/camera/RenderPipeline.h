#pragma once

#include "platform/rx/Observable.h"

namespace Platform::Engine {

class Camera;

// The render loop stand-in. Once a frame, after every late update, each enabled camera renders
// in depth order: BeginCameraRendering is told, the camera draws what its culling mask shows,
// then EndCameraRendering is told. RenderSingleCamera draws one camera at once, without those
// notifications. Headless, a draw only counts on the camera (Camera::DrawCount); the desktop
// front end draws the canvases after it.
class RenderPipeline {
public:
    static Rx::Observable<Camera*> BeginCameraRendering();
    static Rx::Observable<Camera*> EndCameraRendering();
    static void RenderSingleCamera(Camera& camera);
    // One pass over the enabled cameras; the frame loop runs it on its own once a camera is on.
    static void RenderFrame();
};

}  // namespace Platform::Engine
