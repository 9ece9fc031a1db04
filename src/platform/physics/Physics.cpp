#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Rotation.h"

namespace Platform::Engine {
namespace {

std::vector<Ref<BoxCollider>>& Colliders() {
    static std::vector<Ref<BoxCollider>> colliders;
    return colliders;
}

Vector3 LossyScale(const SceneObject& object) {
    Vector3 scale = object.localScale;
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        scale = {scale.x * p->localScale.x, scale.y * p->localScale.y, scale.z * p->localScale.z};
    return scale;
}

}  // namespace

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (!IsActiveAndEnabled()) return std::nullopt;
    const SceneObject& object = GetSceneObject();
    const Quaternion rotation = Rotation::WorldRotation(object);
    const Quaternion inverse = Rotation::Inverse(rotation);
    const Vector3 scale = LossyScale(object);
    const Vector3 half{std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
                       std::abs(size.z * scale.z) * 0.5f};
    const Vector3 worldCenter =
        object.Position() +
        Rotation::Rotate(rotation, {center.x * scale.x, center.y * scale.y, center.z * scale.z});
    // The ray in the box's own axes; distances along it stay world distances.
    const Vector3 o = Rotation::Rotate(inverse, ray.origin - worldCenter);
    const Vector3 d = Rotation::Rotate(inverse, ray.direction);
    const float origin[3] = {o.x, o.y, o.z};
    const float dir[3] = {d.x, d.y, d.z};
    const float extent[3] = {half.x, half.y, half.z};
    float tMin = 0, tMax = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dir[i]) < 1e-8f) {
            if (origin[i] < -extent[i] || origin[i] > extent[i]) return std::nullopt;
            continue;
        }
        float t1 = (-extent[i] - origin[i]) / dir[i];
        float t2 = (extent[i] - origin[i]) / dir[i];
        float faceSign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            faceSign = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = faceSign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tMin;
    hit.point = ray.GetPoint(tMin);
    Vector3 localNormal;
    if (axis == 0) localNormal = {sign, 0, 0};
    if (axis == 1) localNormal = {0, sign, 0};
    if (axis == 2) localNormal = {0, 0, sign};
    hit.normal = axis < 0 ? ray.direction * -1.0f : Rotation::Rotate(rotation, localNormal);
    return hit;
}

void BoxCollider::OnEnable() {
    std::erase_if(Colliders(), [](const Ref<BoxCollider>& c) { return !c; });
    Colliders().emplace_back(this);
}

void BoxCollider::OnDisable() {
    std::erase_if(Colliders(), [this](const Ref<BoxCollider>& c) { return !c || c.Get() == this; });
}

std::unique_ptr<Behaviour> BoxCollider::Clone() const {
    auto copy = std::make_unique<BoxCollider>();
    copy->center = center;
    copy->size = size;
    return copy;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            std::int32_t layerMask) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, layerMask, hits);
    return hits;
}

void Physics::RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask,
                         std::vector<RaycastHit>& hits) {
    const std::size_t first = hits.size();
    // Nothing here runs game code, so the list cannot change under the walk.
    for (const auto& ref : Colliders()) {
        const BoxCollider* c = ref.Get();
        if (!c || !LayerMask::Contains(layerMask, c->GetSceneObject().layer)) continue;
        if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    // Insertion sort: a stable order without the buffer a library stable sort would take.
    for (std::size_t i = first + 1; i < hits.size(); ++i)
        for (std::size_t j = i; j > first && hits[j].distance < hits[j - 1].distance; --j)
            std::swap(hits[j], hits[j - 1]);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance,
                                           std::int32_t layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace Platform::Engine
