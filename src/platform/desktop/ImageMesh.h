#pragma once

#include <array>
#include <vector>

#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Desktop {

// How an image covers its box: the whole sprite stretched (simple), its border kept and the
// middle stretched (sliced), or only a share of it (filled: a bar from one edge, or a wedge
// swept about a corner, an edge's middle or the centre). Tiled images draw as sliced ones.
struct ImageShape {
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };

    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner, 0
    // bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge, 0 bottom,
    // 1 left, 2 top, 3 right. Radial360: where the sweep starts, 0 bottom, 1 right, 2 top,
    // 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Whether a sliced image draws its middle.
    bool fillCenter = true;
};

// The shape the toolkit's image asks for.
ImageShape ShapeOf(const Ui::Image& image);

// A corner of a triangle: a point in screen pixels (y up) and where it samples the sprite
// (0..1 from the picture's lower-left corner).
struct MeshVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

struct ImageMesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle
    // Every four vertices are an axis-aligned box (bottom-left, top-left, top-right,
    // bottom-right), which a renderer may draw as a rectangle.
    bool boxes = true;
    void Clear() {
        vertices.clear();
        indices.clear();
        boxes = true;
    }
};

// What the mesh needs of the sprite: its size (for the aspect), its border (left, bottom,
// right, top) and how many screen pixels one of its pixels covers at the box's scale.
struct SpriteMetrics {
    float width = 0, height = 0;
    std::array<float, 4> border{};
    float pixelsPerSpritePixel = 1;
};

// Fills `mesh` (cleared first) with the triangles that draw the shape in `box` (screen
// pixels). `pivot` places a box shrunk to the sprite's aspect.
void BuildImageMesh(const Ui::Rect& box, Vector2 pivot, const ImageShape& shape,
                    const SpriteMetrics& sprite, ImageMesh& mesh);

}  // namespace Platform::Desktop
