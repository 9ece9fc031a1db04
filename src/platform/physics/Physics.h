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

// The world's one collider: a box around a point of its object, turned and scaled with the
// object (and its parents). Pointer rays and scene queries hit it; trigger contacts (see
// TriggerContacts.h) are found between such boxes, a trigger box reporting the boxes that come
// into it and leave it. It takes part in both while it is active and enabled.
class BoxCollider : public Behaviour {
public:
    Vector3 center;  // in the object's own space
    Vector3 size{1, 1, 1};
    bool isTrigger = false;

    // Where the ray first meets the box within maxDistance; a ray starting inside hits at 0.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    // The box's centre in the world.
    Vector3 WorldCenter() const;
    // The axis-aligned world box that encloses the turned box (a turned box's bounds are larger
    // than the box itself).
    void WorldBounds(Vector3& min, Vector3& max) const;
    // Whether the two turned boxes share a point (touching counts).
    bool Overlaps(const BoxCollider& other) const;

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

    // The colliders enabled on active objects, in the order they were enabled (a destroyed
    // one reads as null until the next enable or disable sweeps it out).
    static const std::vector<Ref<BoxCollider>>& EnabledColliders();
};

}  // namespace Platform::Engine
