#pragma once

#include <cmath>

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

// Rotation arithmetic for the few places that turn or place objects in the world (navigation
// agents, equipment, scene aids). Angles are in degrees, y is up, rotations are left-handed as
// the engine's are: a positive angle about y turns +z towards +x.
namespace Rotation {

inline Quaternion Multiply(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vector3 Rotate(Quaternion q, Vector3 v) {
    const float x = q.x * 2, y = q.y * 2, z = q.z * 2;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

inline Quaternion AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.Length();
    if (length <= 0) return {};
    const float half = degrees * 0.017453292f * 0.5f;
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// Z, then X, then Y, as the engine composes Euler angles.
inline Quaternion Euler(Vector3 degrees) {
    return Multiply(AngleAxis(degrees.y, {0, 1, 0}),
                    Multiply(AngleAxis(degrees.x, {1, 0, 0}), AngleAxis(degrees.z, {0, 0, 1})));
}

// The turn about y that makes +z face the horizontal part of `direction`; identity for none.
inline Quaternion YawTowards(Vector3 direction) {
    if (direction.x * direction.x + direction.z * direction.z <= 1e-12f) return {};
    return AngleAxis(std::atan2(direction.x, direction.z) * 57.29578f, {0, 1, 0});
}

// The rotation whose +z faces `forward` with +y as near to `up` as it can be; identity for a
// zero direction.
inline Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0}) {
    const float length = forward.Length();
    if (length <= 1e-6f) return {};
    const Vector3 f = forward * (1.0f / length);
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vector3 r = cross(up, f);
    if (r.Length() <= 1e-6f) r = cross(Vector3{0, 0, 1}, f);  // looking straight up or down
    if (r.Length() <= 1e-6f) r = cross(Vector3{1, 0, 0}, f);
    r = r * (1.0f / r.Length());
    const Vector3 u = cross(f, r);
    // The matrix with columns r, u, f as a quaternion.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

inline Vector3 Forward(Quaternion q) {
    return Rotate(q, {0, 0, 1});
}

// The world rotation of an object: its own and its parents' local rotations composed.
inline Quaternion WorldRotation(const Engine::SceneObject& object) {
    Quaternion rotation = object.localRotation;
    for (const Engine::SceneObject* p = object.Parent(); p; p = p->Parent())
        rotation = Multiply(p->localRotation, rotation);
    return rotation;
}

// Places the object at a world position, as SceneObject::Position composes it (translation and
// scale of the parents).
inline void SetWorldPosition(Engine::SceneObject& object, Vector3 world) {
    const Engine::SceneObject* parent = object.Parent();
    if (!parent) {
        object.localPosition = world;
        return;
    }
    Vector3 scale{1, 1, 1};
    for (const Engine::SceneObject* p = parent; p; p = p->Parent())
        scale = {scale.x * p->localScale.x, scale.y * p->localScale.y, scale.z * p->localScale.z};
    const Vector3 offset = world - parent->Position();
    object.localPosition = {scale.x != 0 ? offset.x / scale.x : 0,
                            scale.y != 0 ? offset.y / scale.y : 0,
                            scale.z != 0 ? offset.z / scale.z : 0};
}

inline Quaternion Inverse(Quaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}

inline void SetWorldRotation(Engine::SceneObject& object, Quaternion world) {
    const Engine::SceneObject* parent = object.Parent();
    object.localRotation = parent ? Multiply(Inverse(WorldRotation(*parent)), world) : world;
}

}  // namespace Rotation
}  // namespace Platform
