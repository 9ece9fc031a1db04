#pragma once

#include <cmath>

#include "platform/math/Vector.h"

namespace Platform {

inline float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The unit vector of the direction; zero for a vector too short to have one.
inline Vector3 Normalized(Vector3 v) {
    const float length = v.Length();
    return length > 1e-5f ? v * (1.0f / length) : Vector3{};
}

inline float SqrMagnitude(Vector3 v) {
    return Dot(v, v);
}

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(Normalized(direction)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0; the normal is a unit vector.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    Plane(Vector3 normal, float distance) : normal(Normalized(normal)), distance(distance) {}

    // Where the ray meets the plane: true with the distance along the ray when it does so ahead
    // of its origin; false for a ray parallel to the plane or one that points away (then
    // `enter` is the signed distance, or 0 when parallel).
    bool Raycast(const Ray& ray, float& enter) const {
        const float d = Dot(ray.direction, normal);
        const float o = -Dot(ray.origin, normal) - distance;
        if (std::abs(d) < 1e-6f) {
            enter = 0;
            return false;
        }
        enter = o / d;
        return enter > 0;
    }
};

}  // namespace Platform
