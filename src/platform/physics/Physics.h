#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// A box around a point of its object, turned and scaled with the object: what pointer rays and
// scene queries hit in the world. It takes part while it is active and enabled.
class BoxCollider : public Behaviour {
public:
    Vector3 center;  // in the object's own space
    Vector3 size{1, 1, 1};

    // Where the ray first meets the box within maxDistance; a ray starting inside hits at 0.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Behaviour> Clone() const override;
};

// Ray queries against every enabled collider whose object's layer is in the mask.
class Physics {
public:
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance,
        std::int32_t layerMask = LayerMask::DefaultRaycastLayers);
    // Every hit, nearest first, appended to `hits` (which keeps its capacity between calls).
    static void RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask,
                           std::vector<RaycastHit>& hits);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance,
        std::int32_t layerMask = LayerMask::DefaultRaycastLayers);
};

}  // namespace Platform::Engine
