/*
 * Keeps the list of enabled boxes and answers ray and overlap questions about them. Enabling a box
 * adds it to the list and makes sure the trigger contact step is running; disabling takes it out.
 * Each geometric query works out the box's world placement afresh from its object and parents, so
 * a move shows in the next query. Scene-wide ray queries walk the list, filter by layer, leave the
 * enabled check and the exact test to the box itself, and then sort by distance.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Rotation.h"
#include "platform/physics/TriggerContacts.h"

namespace Platform::Engine {
namespace {

std::vector<Ref<BoxCollider>>& Colliders() {
    static std::vector<Ref<BoxCollider>> colliders;
    return colliders;
}

// Multiplies scales axis by axis up the parents: a local x scale of 2 under a parent's 3 gives 6.
// Rotations between the levels play no part, so the result is a plain scale without shear.
Vector3 LossyScale(const SceneObject& object) {
    Vector3 scale = object.localScale;
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        scale = {scale.x * p->localScale.x, scale.y * p->localScale.y, scale.z * p->localScale.z};
    return scale;
}

// The box in the world: its centre, its three unit axes and its half extents along them.
struct WorldBox {
    Vector3 middle;
    Vector3 axis[3];
    float half[3];
    Quaternion rotation;
};

WorldBox Place(const BoxCollider& box) {
    const SceneObject& object = box.GetSceneObject();
    WorldBox w;
    w.rotation = Rotation::WorldRotation(object);
    const Vector3 scale = LossyScale(object);
    // A mirrored object has a negative scale, and a negative half extent would turn the range
    // tests around: size 2 at scale -3 gives a half extent of 3. The centre offset below keeps the
    // sign, so it is mirrored with the object.
    w.half[0] = std::abs(box.size.x * scale.x) * 0.5f;
    w.half[1] = std::abs(box.size.y * scale.y) * 0.5f;
    w.half[2] = std::abs(box.size.z * scale.z) * 0.5f;
    w.middle = object.Position() +
               Rotation::Rotate(w.rotation, {box.center.x * scale.x, box.center.y * scale.y,
                                             box.center.z * scale.z});
    w.axis[0] = Rotation::Rotate(w.rotation, {1, 0, 0});
    w.axis[1] = Rotation::Rotate(w.rotation, {0, 1, 0});
    w.axis[2] = Rotation::Rotate(w.rotation, {0, 0, 1});
    return w;
}

float Component(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

}  // namespace

Vector3 BoxCollider::WorldCenter() const {
    return Place(*this).middle;
}

// Clips the stretch from 0 to maxDistance against the box's three pairs of faces in turn; what is
// left at the end is the part of the ray inside the box.
std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (!IsActiveAndEnabled()) return std::nullopt;
    const WorldBox box = Place(*this);
    const Quaternion rotation = box.rotation;
    const Quaternion inverse = Rotation::Inverse(rotation);
    const Vector3 worldCenter = box.middle;
    // The ray in the box's own axes; distances along it stay world distances.
    const Vector3 o = Rotation::Rotate(inverse, ray.origin - worldCenter);
    const Vector3 d = Rotation::Rotate(inverse, ray.direction);
    const float origin[3] = {o.x, o.y, o.z};
    const float dir[3] = {d.x, d.y, d.z};
    const float* extent = box.half;
    float tMin = 0, tMax = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray running along these faces never crosses them, and dividing by its near-zero
        // component would be meaningless. It misses unless it starts between them.
        if (std::abs(dir[i]) < 1e-8f) {
            if (origin[i] < -extent[i] || origin[i] > extent[i]) return std::nullopt;
            continue;
        }
        // With origin -5, direction 1 and half extent 1 the faces are met at 4 and 6, entering by
        // the negative one. From 5 with direction -1 the raw values are 6 and 4, so they are
        // swapped and the entry face is the positive one.
        float t1 = (-extent[i] - origin[i]) / dir[i];
        float t2 = (extent[i] - origin[i]) / dir[i];
        float faceSign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            faceSign = 1;
        }
        // Only an entry ahead of the start sets the axis. A ray starting inside keeps distance 0
        // and axis -1, and its normal is then the reversed ray direction.
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = faceSign;
        }
        tMax = std::min(tMax, t2);
        // Also turns down a box whose entry lies beyond maxDistance, since tMax started there.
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

void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    const WorldBox box = Place(*this);
    float reach[3];
    for (int k = 0; k < 3; ++k) {
        reach[k] = 0;
        // Sums how far each half axis reaches along world axis k. A unit cube turned 45 degrees
        // about y reaches about 0.35 + 0.35 = 0.71 along x, instead of 0.5.
        for (int i = 0; i < 3; ++i)
            reach[k] += std::abs(Component(box.axis[i], k)) * box.half[i];
    }
    const Vector3 half{reach[0], reach[1], reach[2]};
    min = box.middle - half;
    max = box.middle + half;
}

bool BoxCollider::Overlaps(const BoxCollider& other) const {
    // Separating axes of two turned boxes: the three faces of each and the nine edge pairs.
    const WorldBox a = Place(*this);
    const WorldBox b = Place(other);
    // Keeps edge pairs that are (nearly) parallel from making a zero axis look separating.
    constexpr float Slack = 1e-5f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Expresses b's axes in a's frame, so the tests below need only these nine numbers and
            // the centre offset.
            r[i][j] = Dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::abs(r[i][j]) + Slack;
        }
    const Vector3 between = b.middle - a.middle;
    const float t[3] = {Dot(between, a.axis[0]), Dot(between, a.axis[1]), Dot(between, a.axis[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        // Apart along this axis when the centres are further away than both reaches together. The
        // comparison is strict, so touching boxes overlap.
        if (std::abs(t[i]) > a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b.half[j])
            return false;
    }
    // The axis here is the cross product of a's edge i and b's edge j. It is not normalised, which
    // does no harm because both sides of the comparison carry the same factor.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

void BoxCollider::OnEnable() {
    // Destroyed boxes are swept here and in OnDisable. A box enabled again goes to the end of the
    // list.
    std::erase_if(Colliders(), [](const Ref<BoxCollider>& c) { return !c; });
    Colliders().emplace_back(this);
    TriggerContacts::EnsureRegistered();
}

void BoxCollider::OnDisable() {
    std::erase_if(Colliders(), [this](const Ref<BoxCollider>& c) { return !c || c.Get() == this; });
}

// The copy takes the settings only; it joins the collider list through its own OnEnable.
std::unique_ptr<Behaviour> BoxCollider::Clone() const {
    auto copy = std::make_unique<BoxCollider>();
    copy->center = center;
    copy->size = size;
    copy->isTrigger = isTrigger;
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
    // Hits the caller already had stay in front and are not sorted with the new ones.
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

// This is the live list, which changes as boxes are enabled or disabled: copy it before running
// code that may do either.
const std::vector<Ref<BoxCollider>>& Physics::EnabledColliders() {
    return Colliders();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance,
                                           std::int32_t layerMask) {
    // Gathers and sorts all the hits to return the first; at equal distances the box enabled
    // earlier wins.
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace Platform::Engine
