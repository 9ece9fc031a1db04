#pragma once

#include "platform/camera/Camera.h"
#include "platform/math/Ray.h"

namespace Project {

class MathUtil {
public:
    // Where the ray meets the horizontal plane: origin − direction × t with t = (origin.y −
    // normal.y × distance) / direction.y (only the normal's y and the distance count). A ray
    // parallel to the ground meets it nowhere: the answer is the ray's origin.
    static Platform::Vector3 GetPointInPlane(const Platform::Ray& ray,
                                             const Platform::Plane& plane) {
        const float dy = ray.direction.y;
        if (dy > -1e-6f && dy < 1e-6f) return ray.origin;
        const float t = (ray.origin.y - plane.normal.y * plane.distance) / dy;
        return ray.origin - ray.direction * t;
    }
    static Platform::Vector3 GetPointInPlane(const Platform::Engine::Camera& camera,
                                             Platform::Vector2 screenPoint,
                                             const Platform::Plane& plane) {
        return GetPointInPlane(camera.ScreenPointToRay(screenPoint), plane);
    }
};

}  // namespace Project
