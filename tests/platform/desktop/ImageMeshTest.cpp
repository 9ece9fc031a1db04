/*
 * Builds meshes with BuildImageMesh and judges them mostly by geometry: the summed triangle area
 * reveals gaps and overlaps, and point probes tell which part of the box is drawn. The first test
 * runs a table of shapes through both measures. The later ones check vertex counts, positions and
 * texture coordinates, where area says too little. In these boxes y grows upwards, so the top edge
 * has the larger y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/ImageMesh.h"

using namespace Platform;
using namespace Platform::Desktop;

namespace {

using Shape = ImageShape;
using Fill = ImageShape::FillMethod;

// Twice the signed area of the triangle o, a, b: positive when the turn from a to b about o is
// counter-clockwise with y up, zero when the three lie on one line.
float Cross(const MeshVertex& o, const MeshVertex& a, const MeshVertex& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Overlapping triangles count twice, so a mesh that covers the right region but draws part of it
// double still misses its expected area. Taking the absolute value lets either winding count.
float Area(const ImageMesh& mesh) {
    float area = 0;
    // The size is unsigned, so size - 2 would wrap round to a huge number for an empty mesh; i + 2
    // does not.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        area += std::abs(Cross(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                               mesh.vertices[mesh.indices[i + 2]])) /
                2;
    return area;
}

bool Covers(const ImageMesh& mesh, float x, float y) {
    const MeshVertex p{x, y};
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        // A point is outside a triangle when it lies left of one edge and right of another. Zeros
        // count for neither side, so a point on an edge is covered, and both windings work.
        const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

Shape Filled(Fill method, float amount, int origin = 0, bool clockwise = true) {
    Shape shape;
    shape.type = Shape::Type::Filled;
    shape.fillMethod = method;
    shape.fillAmount = amount;
    shape.fillOrigin = origin;
    shape.fillClockwise = clockwise;
    return shape;
}

struct Point {
    float x, y;
};

TEST(ImageMeshTest, ShapesCoverWhatTheyShouldOfTheirBox) {
    const Ui::Rect square{100, 200, 100, 100};  // centre (150, 250)
    Shape aspect;
    aspect.preserveAspect = true;
    Shape sliced;
    sliced.type = Shape::Type::Sliced;
    Shape frame = sliced;
    frame.fillCenter = false;
    // Fitted into the 100 by 100 box this becomes 100 by 50, centred by the middle pivot: y runs
    // from 225 to 275, hence the probes at 224, 226 and 276.
    const SpriteMetrics wide{200, 100};  // twice as wide as high
    // Borders of 10 at scale 1 leave a middle of 80 by 80, so the frame without its centre covers
    // 10000 - 6400 = 3600.
    const SpriteMetrics bordered{40, 40, {10, 10, 10, 10}, 1};
    // A radial amount is a share of the method's own sweep: three quarters of the full turn,
    // clockwise from the top, take the right half and then the bottom left quarter, 7500, and
    // leave (120, 280) bare.
    struct Case {
        std::string name;
        Ui::Rect box;
        Shape shape;
        SpriteMetrics sprite;
        float area;
        std::vector<Point> inside, outside;
    } cases[] = {
        {"simple", square, {}, {}, 10000, {{101, 201}, {199, 299}}, {{99, 250}, {150, 301}}},
        {"aspect, pivot in the middle",
         square,
         aspect,
         wide,
         5000,
         {{150, 250}, {101, 226}},
         {{150, 224}, {150, 276}}},
        {"sliced", square, sliced, bordered, 10000, {{150, 250}, {105, 205}}, {}},
        {"sliced without its middle",
         square,
         frame,
         bordered,
         10000 - 80 * 80,
         {{105, 250}, {150, 295}},
         {{150, 250}}},
        {"bar from the left",
         square,
         Filled(Fill::Horizontal, 0.3f),
         {},
         3000,
         {{110, 250}, {129, 250}},
         {{131, 250}}},
        {"bar from the right",
         square,
         Filled(Fill::Horizontal, 0.3f, 1),
         {},
         3000,
         {{190, 250}},
         {{150, 250}}},
        {"bar from the top",
         square,
         Filled(Fill::Vertical, 0.25f, 1),
         {},
         2500,
         {{150, 290}},
         {{150, 260}}},
        {"empty bar", square, Filled(Fill::Vertical, 0), {}, 0, {}, {{150, 250}}},
        {"over-full bar is full", square, Filled(Fill::Horizontal, 7), {}, 10000, {{199, 250}}, {}},
        // Clockwise from the bottom: down, then left.
        {"quarter turn clockwise from the bottom",
         square,
         Filled(Fill::Radial360, 0.25f),
         {},
         2500,
         {{120, 220}},
         {{180, 220}, {120, 280}, {180, 280}}},
        {"quarter turn counter-clockwise from the bottom",
         square,
         Filled(Fill::Radial360, 0.25f, 0, false),
         {},
         2500,
         {{180, 220}},
         {{120, 220}}},
        {"three quarters from the top, clockwise",
         square,
         Filled(Fill::Radial360, 0.75f, 2),
         {},
         7500,
         {{180, 280}, {180, 220}, {120, 220}},
         {{120, 280}}},
        {"full turn", square, Filled(Fill::Radial360, 1), {}, 10000, {{101, 299}}, {}},
        // About the bottom-left corner, clockwise: from up towards the right.
        {"half of a corner's quarter",
         square,
         Filled(Fill::Radial90, 0.5f),
         {},
         5000,
         {{110, 290}},
         {{190, 210}}},
        {"half of the half turn about the bottom edge",
         square,
         Filled(Fill::Radial180, 0.5f),
         {},
         5000,
         {{110, 250}},
         {{190, 250}}},
    };
    for (const auto& c : cases) {
        ImageMesh mesh;
        BuildImageMesh(c.box, {0.5f, 0.5f}, c.shape, c.sprite, mesh);
        EXPECT_NEAR(Area(mesh), c.area, 1.0f) << c.name;
        for (auto p : c.inside)
            EXPECT_TRUE(Covers(mesh, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
        for (auto p : c.outside)
            EXPECT_FALSE(Covers(mesh, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(ImageMeshTest, SlicedBordersKeepTheirSizeAndShrinkTogetherInASmallBox) {
    Shape sliced;
    sliced.type = Shape::Type::Sliced;
    // A 40-pixel sprite with a 10-pixel border, drawn at 2 screen pixels per sprite pixel.
    const SpriteMetrics sprite{40, 40, {10, 10, 10, 10}, 2};
    ImageMesh mesh;
    BuildImageMesh({0, 0, 300, 100}, {0.5f, 0.5f}, sliced, sprite, mesh);
    // Three columns by three rows with four vertices of their own per cell, 36 in all. The
    // assertion also guards the reads of vertex 2 below.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4);
    // The bottom-left cell: 20 screen pixels, the first quarter of the picture.
    EXPECT_FLOAT_EQ(mesh.vertices[2].x, 20);
    EXPECT_FLOAT_EQ(mesh.vertices[2].y, 20);
    EXPECT_FLOAT_EQ(mesh.vertices[2].u, 0.25f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].v, 0.25f);

    // Narrower than its two borders: they share the width, the middle column vanishes.
    BuildImageMesh({0, 0, 30, 100}, {0.5f, 0.5f}, sliced, sprite, mesh);
    // The borders ask for 20 + 20 = 40 of a width of 30. They must shrink rather than overlap, or
    // the area would exceed 30 * 100.
    EXPECT_NEAR(Area(mesh), 3000, 0.5f);
    float widest = 0;
    for (const auto& v : mesh.vertices)
        widest = std::max(widest, v.x);
    EXPECT_FLOAT_EQ(widest, 30);
    // Two columns by three rows: the height of 100 still has room for both borders and a middle
    // row. The count also shows that the mesh is replaced, not added to, as it held 36 vertices
    // before.
    EXPECT_EQ(mesh.vertices.size(), 6u * 4);

    // No border: the whole sprite stretched.
    BuildImageMesh({0, 0, 30, 100}, {0.5f, 0.5f}, sliced, SpriteMetrics{40, 40}, mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u);
}

TEST(ImageMeshTest, FilledTexturesSampleTheDrawnPartOfThePicture) {
    ImageMesh mesh;
    // Half the bar from the right covers x from 100 to 200, so u has to run from 0.5 to 1: the
    // picture is cut off, not squeezed into the bar.
    BuildImageMesh({0, 0, 200, 100}, {0.5f, 0.5f}, Filled(Fill::Horizontal, 0.5f, 1), {}, mesh);
    float minU = 1, maxU = 0;
    for (const auto& v : mesh.vertices) {
        minU = std::min(minU, v.u);
        maxU = std::max(maxU, v.u);
        EXPECT_FLOAT_EQ(v.u, v.x / 200) << "u follows x across the box";
    }
    EXPECT_FLOAT_EQ(minU, 0.5f);
    EXPECT_FLOAT_EQ(maxU, 1);
}

TEST(ImageMeshTest, AnEmptyBoxDrawsNothing) {
    ImageMesh mesh;
    // The leftover vertex shows that the mesh is cleared even when there is nothing to draw;
    // otherwise a reused mesh would keep its old picture.
    mesh.vertices.push_back({});
    BuildImageMesh({10, 10, 0, 50}, {0.5f, 0.5f}, {}, {}, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.indices.empty());
}

}  // namespace
