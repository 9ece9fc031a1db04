/*
 * Plain float aggregates whose operators work component by component and return new values.
 */
#pragma once

#include <cmath>

namespace Platform {

struct Vector2 {
    float x = 0, y = 0;
    // Exact comparison with no tolerance: results that differ by rounding are unequal, and a NaN
    // component makes a vector unequal to itself.
    friend bool operator==(const Vector2&, const Vector2&) = default;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float k) const { return {x * k, y * k}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Vector4&, const Vector4&) = default;
};

// The default is the identity rotation, so an empty {} means no turn. Rotation.h fills the fields
// by position, so x, y, z, w must stay in this order. Equality compares components: q and -q are
// the same rotation yet unequal.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
    static Quaternion Identity() { return {}; }
};

}  // namespace Platform
