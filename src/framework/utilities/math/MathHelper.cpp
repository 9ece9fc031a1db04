/*
 * Gives an area measure of a box and three-way comparisons of floats and of vectors by length;
 * both vector comparers hand squared lengths to CompareFloats and so share its NaN order.
 */
#include "framework/utilities/math/MathHelper.h"

#include <algorithm>
#include <cmath>

namespace Core::Quillmoth::Math {

float MathHelper::TwoDimensionFakeVolume(Platform::Vector3 size) {
    const float smallest = std::min({size.x, size.y, size.z});
    // Drop one smallest component; with ties either gives the same product.
    if (size.x == smallest) return size.y * size.z;
    if (size.y == smallest) return size.x * size.z;
    return size.x * size.y;
}

// Without the NaN branch, NaN would compare equal to every number, which breaks the consistent
// order a sort needs.
int CompareFloats(float a, float b) {
    const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
    if (aNaN || bNaN) return aNaN && bNaN ? 0 : (aNaN ? -1 : 1);
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

// Squares order lengths without a root: (3, 4, 0) gives 25 and sorts before (0, 0, 6) with 36.
int DistanceComparer::Compare(Platform::Vector3 a, Platform::Vector3 b) const {
    return CompareFloats(a.x * a.x + a.y * a.y + a.z * a.z, b.x * b.x + b.y * b.y + b.z * b.z);
}

int Distance2DComparer::Compare(Platform::Vector2 a, Platform::Vector2 b) const {
    return CompareFloats(a.x * a.x + a.y * a.y, b.x * b.x + b.y * b.y);
}

}  // namespace Core::Quillmoth::Math
