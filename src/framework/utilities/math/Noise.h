#pragma once

#include <array>
#include <cstdint>

#include "platform/math/Vector.h"

namespace Core::Quillmoth::Math {

enum class NoiseMethodType : std::int32_t { Value = 0, Perlin = 1 };

// A noise function of a point and a frequency.
using NoiseMethod = float (*)(Platform::Vector3 point, float frequency);

// Value noise (0..1) and gradient noise in one, two and three dimensions over a lattice that
// repeats every 256 cells; each method uses as many coordinates as its dimension.
class Noise {
public:
    static float Value1D(Platform::Vector3 point, float frequency);
    static float Value2D(Platform::Vector3 point, float frequency);
    static float Value3D(Platform::Vector3 point, float frequency);
    static float Perlin1D(Platform::Vector3 point, float frequency);
    static float Perlin2D(Platform::Vector3 point, float frequency);
    static float Perlin3D(Platform::Vector3 point, float frequency);

    static float Smooth(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
    static float Dot(Platform::Vector2 g, float x, float y) { return g.x * x + g.y * y; }
    static float Dot(Platform::Vector3 g, float x, float y, float z) {
        return g.x * x + g.y * y + g.z * z;
    }

    // The method of a type and a dimension (1 to 3); other values throw std::out_of_range.
    static NoiseMethod Method(NoiseMethodType type, int dimension);

    // Ken Perlin's permutation of 0..255, written twice.
    static const std::array<int, 512>& Hash();
    static constexpr float sqr2 = 1.4142135f;
};

}  // namespace Core::Quillmoth::Math
