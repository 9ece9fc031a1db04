#pragma once

#include <cstdint>

#include "platform/math/Vector.h"

namespace Core::Quillmoth::Math {

class MathHelper {
public:
    enum class Direction : std::uint8_t { Top = 0, Down = 1, Left = 2, Right = 3 };

    // The product of the two largest components: an area measure of a box, used to size
    // effects by a mesh's bounding-box size.
    static float TwoDimensionFakeVolume(Platform::Vector3 size);
};

// Float ordering as sorting expects it: not-a-number first and equal to itself.
int CompareFloats(float a, float b);

// Orders 3D vectors by squared length.
struct DistanceComparer {
    int Compare(Platform::Vector3 a, Platform::Vector3 b) const;
};

// Orders 2D vectors by squared length.
struct Distance2DComparer {
    int Compare(Platform::Vector2 a, Platform::Vector2 b) const;
};

}  // namespace Core::Quillmoth::Math
