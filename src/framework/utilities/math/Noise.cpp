/*
 * Computes value noise and gradient noise at a point by hashing lattice corners and blending
 * between them. Each noise method scales its coordinates by the frequency, splits them into a cell
 * and an offset with CellOf, and chains lookups in HashTable to get one hash per corner. It then
 * interpolates with Smooth weights along x first, then y, then z. Value noise blends the hashes
 * themselves; Perlin noise blends dot products of a hashed gradient and the offset from that
 * corner. The tables are compile-time constants, so equal inputs give equal results, with no seed
 * and no required call order.
 */
#include "framework/utilities/math/Noise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Core::Quillmoth::Math {

namespace {

// The permutation of the improved-noise reference implementation.
constexpr int Permutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// Repeats the permutation so that a hash plus a cell index needs no second mask: the largest sum
// is 255 + 256 = 511, the last entry.
constexpr std::array<int, 512> MakeHash() {
    std::array<int, 512> hash{};
    for (int i = 0; i < 512; ++i)
        hash[i] = Permutation[i & 255];
    return hash;
}

constexpr std::array<int, 512> HashTable = MakeHash();

// The lowest bit of the hash picks the slope; the mask at the lookup has to match this table's
// length, as it does for the 2D and 3D tables.
constexpr float Gradients1D[2] = {1.0f, -1.0f};

// Scales the diagonals to length 1 like the axis directions, so that no gradient weighs more than
// another.
constexpr float HalfSqrt2 = 0.70710677f;
constexpr Platform::Vector2 Gradients2D[8] = {{1, 0},
                                              {-1, 0},
                                              {0, 1},
                                              {0, -1},
                                              {HalfSqrt2, HalfSqrt2},
                                              {-HalfSqrt2, HalfSqrt2},
                                              {HalfSqrt2, -HalfSqrt2},
                                              {-HalfSqrt2, -HalfSqrt2}};

// The twelve directions to the edges of a cube, four of them repeated to fill 16 entries so that a
// mask of 15 can pick one without a modulo.
constexpr Platform::Vector3 Gradients3D[16] = {
    {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
    {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}, {1, 1, 0}, {-1, 1, 0}, {0, -1, 1}, {0, -1, -1}};

constexpr float Inverse255 = 0.003921569f;

// Linear interpolation with its weight limited to 0..1.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The cell of one coordinate: masked lower corner and the offset in the cell.
struct Cell {
    int i0, i1;
    float t0, t1;
};

// Floor, not truncation, keeps the cells even across zero: p = -0.25 gives floor -1, t0 = 0.75, t1
// = -0.25 and i0 = 255. i1 stays unmasked at 256, where the doubled table holds the same entry as
// at 0, so the pattern wraps without a seam.
Cell CellOf(float coordinate, float frequency) {
    const float p = coordinate * frequency;
    const int floor = static_cast<int>(std::floor(p));
    const float t0 = p - static_cast<float>(floor);
    const int i0 = floor & 255;
    return {i0, i0 + 1, t0, t0 - 1.0f};
}

}  // namespace

const std::array<int, 512>& Noise::Hash() {
    return HashTable;
}

// Hashes run from 0 to 255, so the final factor brings the blend into 0..1. On a lattice point t0
// is 0 and the result is that corner's own scaled hash.
float Noise::Value1D(Platform::Vector3 point, float frequency) {
    const Cell x = CellOf(point.x, frequency);
    const int h0 = HashTable[x.i0], h1 = HashTable[x.i1];
    return Lerp(static_cast<float>(h0), static_cast<float>(h1), Smooth(x.t0)) * Inverse255;
}

// The digits in h10 and the like name a corner, x first, then y, with 0 for the lower side. The y
// index is added to the hash of x, not to x itself, so that corners with the same coordinate sum
// do not all share one value.
float Noise::Value2D(Platform::Vector3 point, float frequency) {
    const Cell x = CellOf(point.x, frequency), y = CellOf(point.y, frequency);
    const int h0 = HashTable[x.i0], h1 = HashTable[x.i1];
    const auto h00 = static_cast<float>(HashTable[h0 + y.i0]),
               h10 = static_cast<float>(HashTable[h1 + y.i0]);
    const auto h01 = static_cast<float>(HashTable[h0 + y.i1]),
               h11 = static_cast<float>(HashTable[h1 + y.i1]);
    const float tx = Smooth(x.t0), ty = Smooth(y.t0);
    return Lerp(Lerp(h00, h10, tx), Lerp(h01, h11, tx), ty) * Inverse255;
}

// Same scheme with one more lookup: each of the four xy hashes serves two corners, one at z.i0 and
// one at z.i1.
float Noise::Value3D(Platform::Vector3 point, float frequency) {
    const Cell x = CellOf(point.x, frequency), y = CellOf(point.y, frequency),
               z = CellOf(point.z, frequency);
    const int h0 = HashTable[x.i0], h1 = HashTable[x.i1];
    const int h00 = HashTable[h0 + y.i0], h10 = HashTable[h1 + y.i0];
    const int h01 = HashTable[h0 + y.i1], h11 = HashTable[h1 + y.i1];
    const auto at = [](int h) { return static_cast<float>(h); };
    const float h000 = at(HashTable[h00 + z.i0]), h100 = at(HashTable[h10 + z.i0]);
    const float h010 = at(HashTable[h01 + z.i0]), h110 = at(HashTable[h11 + z.i0]);
    const float h001 = at(HashTable[h00 + z.i1]), h101 = at(HashTable[h10 + z.i1]);
    const float h011 = at(HashTable[h01 + z.i1]), h111 = at(HashTable[h11 + z.i1]);
    const float tx = Smooth(x.t0), ty = Smooth(y.t0), tz = Smooth(z.t0);
    return Lerp(Lerp(Lerp(h000, h100, tx), Lerp(h010, h110, tx), ty),
                Lerp(Lerp(h001, h101, tx), Lerp(h011, h111, tx), ty), tz) *
           Inverse255;
}

// The result is signed and is 0 on each lattice point, where the offset is 0. Midway between a
// slope of 1 and a slope of -1 both products are 0.5, and doubling lifts that peak to 1.
float Noise::Perlin1D(Platform::Vector3 point, float frequency) {
    const Cell x = CellOf(point.x, frequency);
    const float g0 = Gradients1D[HashTable[x.i0] & 1], g1 = Gradients1D[HashTable[x.i1] & 1];
    const float v0 = g0 * x.t0, v1 = g1 * x.t1;
    return Lerp(v0, v1, Smooth(x.t0)) * 2.0f;
}

float Noise::Perlin2D(Platform::Vector3 point, float frequency) {
    const Cell x = CellOf(point.x, frequency), y = CellOf(point.y, frequency);
    const int h0 = HashTable[x.i0], h1 = HashTable[x.i1];
    const Platform::Vector2 g00 = Gradients2D[HashTable[h0 + y.i0] & 7];
    const Platform::Vector2 g10 = Gradients2D[HashTable[h1 + y.i0] & 7];
    const Platform::Vector2 g01 = Gradients2D[HashTable[h0 + y.i1] & 7];
    const Platform::Vector2 g11 = Gradients2D[HashTable[h1 + y.i1] & 7];
    // Each offset is measured from its own corner, so an upper corner takes t1 = t0 - 1. Mixing t0
    // and t1 up would make the noise jump at cell borders.
    const float v00 = Dot(g00, x.t0, y.t0), v10 = Dot(g10, x.t1, y.t0);
    const float v01 = Dot(g01, x.t0, y.t1), v11 = Dot(g11, x.t1, y.t1);
    const float tx = Smooth(x.t0), ty = Smooth(y.t0);
    // At the cell centre, four diagonal gradients pointing inward each give about 0.7071; the
    // factor sqr2 brings that to 1.
    return Lerp(Lerp(v00, v10, tx), Lerp(v01, v11, tx), ty) * sqr2;
}

float Noise::Perlin3D(Platform::Vector3 point, float frequency) {
    const Cell x = CellOf(point.x, frequency), y = CellOf(point.y, frequency),
               z = CellOf(point.z, frequency);
    const int h0 = HashTable[x.i0], h1 = HashTable[x.i1];
    const int h00 = HashTable[h0 + y.i0], h10 = HashTable[h1 + y.i0];
    const int h01 = HashTable[h0 + y.i1], h11 = HashTable[h1 + y.i1];
    // Takes the index of the last lookup, not a finished hash: the caller passes the xy hash plus
    // the z index.
    const auto g = [](int h) { return Gradients3D[HashTable[h] & 15]; };
    const float v000 = Dot(g(h00 + z.i0), x.t0, y.t0, z.t0);
    const float v100 = Dot(g(h10 + z.i0), x.t1, y.t0, z.t0);
    const float v010 = Dot(g(h01 + z.i0), x.t0, y.t1, z.t0);
    const float v110 = Dot(g(h11 + z.i0), x.t1, y.t1, z.t0);
    const float v001 = Dot(g(h00 + z.i1), x.t0, y.t0, z.t1);
    const float v101 = Dot(g(h10 + z.i1), x.t1, y.t0, z.t1);
    const float v011 = Dot(g(h01 + z.i1), x.t0, y.t1, z.t1);
    const float v111 = Dot(g(h11 + z.i1), x.t1, y.t1, z.t1);
    const float tx = Smooth(x.t0), ty = Smooth(y.t0), tz = Smooth(z.t0);
    // No scale is needed here: at the cell centre a gradient such as (1, 1, 0) already gives 0.5 +
    // 0.5 = 1.
    return Lerp(Lerp(Lerp(v000, v100, tx), Lerp(v010, v110, tx), ty),
                Lerp(Lerp(v001, v101, tx), Lerp(v011, v111, tx), ty), tz);
}

NoiseMethod Noise::Method(NoiseMethodType type, int dimension) {
    static constexpr NoiseMethod valueMethods[3] = {&Noise::Value1D, &Noise::Value2D,
                                                    &Noise::Value3D};
    static constexpr NoiseMethod perlinMethods[3] = {&Noise::Perlin1D, &Noise::Perlin2D,
                                                     &Noise::Perlin3D};
    // Checked before the tables are indexed; dimensions 1 to 3 map to entries 0 to 2.
    if (dimension < 1 || dimension > 3) throw std::out_of_range("dimension");
    switch (type) {
        case NoiseMethodType::Value:
            return valueMethods[dimension - 1];
        case NoiseMethodType::Perlin:
            return perlinMethods[dimension - 1];
    }
    // Reached when type holds a number outside its two enumerators, which a cast from an integer
    // can produce.
    throw std::out_of_range("type");
}

}  // namespace Core::Quillmoth::Math
