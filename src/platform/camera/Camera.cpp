#include "platform/camera/Camera.h"

#include <algorithm>
#include <limits>

#include "platform/camera/RenderPipeline.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Screen.h"
#include "platform/math/Rotation.h"
#include "platform/rx/Subject.h"

namespace Platform::Engine {
namespace {

// After every late update of the frame.
constexpr int RenderOrder = std::numeric_limits<int>::max() / 2;

struct Registry {
    std::vector<Ref<Camera>> cameras;  // enabled, in enabling order
    std::uint64_t nextOrder = 1;
    Rx::Subject<Camera*> begin, end;
    FrameLoop::Id frameId = 0;
};

Registry& R() {
    static Registry registry;
    return registry;
}

void EnsureRendering() {
    Registry& r = R();
    if (r.frameId == 0 || !FrameLoop::IsRegistered(r.frameId))
        r.frameId = FrameLoop::Register(
            FramePhase::LateUpdate, [] { RenderPipeline::RenderFrame(); }, RenderOrder);
}

}  // namespace

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> result;
    for (const auto& ref : R().cameras)
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) result.push_back(c);
    std::stable_sort(result.begin(), result.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->enableOrder < b->enableOrder;
    });
    return result;
}

Camera* Camera::Main() {
    for (const auto& ref : R().cameras)
        if (Camera* c = ref.Get(); c && c->mainCamera && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::OnEnable() {
    enableOrder = R().nextOrder++;
    std::erase_if(R().cameras, [](const Ref<Camera>& c) { return !c; });
    R().cameras.emplace_back(this);
    EnsureRendering();
}

void Camera::OnDisable() {
    std::erase_if(R().cameras, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

std::unique_ptr<Behaviour> Camera::Clone() const {
    auto copy = std::make_unique<Camera>();
    copy->orthographicSize = orthographicSize;
    copy->nearClipPlane = nearClipPlane;
    copy->farClipPlane = farClipPlane;
    copy->rect = rect;
    copy->depth = depth;
    copy->cullingMask = cullingMask;
    copy->backgroundColor = backgroundColor;
    copy->targetTexture = targetTexture;
    copy->mainCamera = mainCamera;
    return copy;
}

Vector3 Camera::Position() const {
    // A camera usually hangs below a turned rig: its place turns with the parents, as the
    // engine composes transforms (scene objects elsewhere only translate and scale).
    const Engine::SceneObject& object = GetSceneObject();
    Vector3 position = object.localPosition;
    for (const Engine::SceneObject* p = object.Parent(); p; p = p->Parent()) {
        const Vector3 scaled{position.x * p->localScale.x, position.y * p->localScale.y,
                             position.z * p->localScale.z};
        position = p->localPosition + Platform::Rotation::Rotate(p->localRotation, scaled);
    }
    return position;
}

Quaternion Camera::Rotation() const {
    return Platform::Rotation::WorldRotation(GetSceneObject());
}

Vector3 Camera::Forward() const {
    return Platform::Rotation::Rotate(Rotation(), {0, 0, 1});
}

Vector3 Camera::Right() const {
    return Platform::Rotation::Rotate(Rotation(), {1, 0, 0});
}

Vector3 Camera::Up() const {
    return Platform::Rotation::Rotate(Rotation(), {0, 1, 0});
}

float Camera::PixelX() const {
    const float w = targetTexture ? static_cast<float>(targetTexture->width)
                                  : static_cast<float>(Screen::Width());
    return rect.x * w;
}

float Camera::PixelY() const {
    const float h = targetTexture ? static_cast<float>(targetTexture->height)
                                  : static_cast<float>(Screen::Height());
    return rect.y * h;
}

float Camera::PixelWidth() const {
    const float w = targetTexture ? static_cast<float>(targetTexture->width)
                                  : static_cast<float>(Screen::Width());
    return rect.width * w;
}

float Camera::PixelHeight() const {
    const float h = targetTexture ? static_cast<float>(targetTexture->height)
                                  : static_cast<float>(Screen::Height());
    return rect.height * h;
}

float Camera::Aspect() const {
    const float h = PixelHeight();
    return h > 0 ? PixelWidth() / h : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local =
        Platform::Rotation::Rotate(Platform::Rotation::Inverse(Rotation()), world - Position());
    const float height = 2 * orthographicSize;
    const float width = height * Aspect();
    return {width != 0 ? local.x / width + 0.5f : 0.5f,
            height != 0 ? local.y / height + 0.5f : 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float height = 2 * orthographicSize;
    const float width = height * Aspect();
    return Position() + Right() * ((viewport.x - 0.5f) * width) +
           Up() * ((viewport.y - 0.5f) * height) + Forward() * viewport.z;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const float w = PixelWidth(), h = PixelHeight();
    return {w > 0 ? (screen.x - PixelX()) / w : 0, h > 0 ? (screen.y - PixelY()) / h : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {PixelX() + viewport.x * PixelWidth(), PixelY() + viewport.y * PixelHeight(),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    return Ray(ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane}), Forward());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

void Camera::Draw() {
    lastDrawnMask = cullingMask;
    if (cullingMask != 0) ++drawCount;
}

// --- RenderPipeline --------------------------------------------------------------------------

Rx::Observable<Camera*> RenderPipeline::BeginCameraRendering() {
    return R().begin;
}

Rx::Observable<Camera*> RenderPipeline::EndCameraRendering() {
    return R().end;
}

void RenderPipeline::RenderSingleCamera(Camera& camera) {
    if (!camera.IsDestroyed()) camera.Draw();
}

void RenderPipeline::RenderFrame() {
    for (Camera* c : Camera::AllCameras()) {
        Ref<Camera> camera(c);
        R().begin.OnNext(c);
        if (!camera || !c->IsActiveAndEnabled()) continue;
        c->Draw();
        R().end.OnNext(c);
    }
}

}  // namespace Platform::Engine
