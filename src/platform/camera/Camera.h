#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

// A texture a camera draws into instead of the screen.
class RenderTexture : public Asset {
public:
    int width = 256, height = 256;
};

// A rectangle in viewport units (0 to 1 across the screen, origin at the lower-left corner).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// An orthographic camera on its scene object: it looks along the object's forward (+z of its
// world rotation) from the object's position, showing 2 × orthographicSize world units from the
// bottom of its viewport to the top and aspect × that across. Viewport points are (0..1, 0..1,
// distance in front of the camera); screen points are pixels of the screen (or of the target
// texture) with the origin at the lower-left corner.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ViewportRect rect;
    float depth = 0;  // cameras draw from the lowest depth up
    std::int32_t cullingMask = LayerMask::Everything;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    RenderTexture* targetTexture = nullptr;
    // The scene's main camera is the first enabled camera with this set.
    bool mainCamera = false;

    // Every camera that is active and enabled, by depth (then by enabling order).
    static std::vector<Camera*> AllCameras();
    static Camera* Main();

    // Its world position, turned with its parents' rotations.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    // The pixel rectangle of the viewport on the screen or the target texture.
    float PixelX() const;
    float PixelY() const;
    float PixelWidth() const;
    float PixelHeight() const;
    // Width over height of the viewport in pixels.
    float Aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray through a point, from the near clip plane along the forward direction.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // Drawing records of the render pipeline stand-in: how often the camera drew something
    // (a draw with an empty culling mask shows nothing and is not counted), and the mask of the
    // last draw.
    int DrawCount() const { return drawCount; }
    std::int32_t LastDrawnMask() const { return lastDrawnMask; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Behaviour> Clone() const override;

private:
    friend class RenderPipeline;
    void Draw();

    int drawCount = 0;
    std::int32_t lastDrawnMask = 0;
    std::uint64_t enableOrder = 0;
};

}  // namespace Platform::Engine
