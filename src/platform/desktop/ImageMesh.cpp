/*
 * Turns a box, a shape and the sprite's measures into triangles that a renderer can draw.
 * BuildImageMesh clears the mesh and picks one path by type: a whole box, up to nine sliced cells,
 * a bar, or a wedge. The first three go through AddCell, which appends four vertices per box,
 * while AddWedge appends a fan and so takes back the mesh's promise that it is made of boxes. The
 * helpers append only, so their indices are offset by the vertices already there.
 */
#include "platform/desktop/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Platform::Desktop {
namespace {

constexpr float Epsilon = 1e-6f;
constexpr double Degree = std::numbers::pi / 180.0;

// Sampling follows the point's place in the box, so a wedge crops the picture instead of squeezing
// it: x = 150 in a box from 100 to 300 gives u = 0.25. A box without size gives 0 rather than a
// division by zero.
MeshVertex At(const Ui::Rect& box, float x, float y) {
    return {x, y, box.width > 0 ? (x - box.x) / box.width : 0,
            box.height > 0 ? (y - box.y) / box.height : 0};
}

// The corners must come as bottom-left, top-left, top-right, bottom-right, because
// ImageMesh::boxes promises that order to the renderer.
void AddQuad(ImageMesh& mesh, MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d) {
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
    mesh.indices.insert(mesh.indices.end(),
                        {first, first + 1, first + 2, first + 2, first + 3, first});
}

// The box with x0 <= x <= x1, u0 <= u <= u1 (and the same for y, v).
void AddCell(ImageMesh& mesh, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
             float v1) {
    // Borders of zero width, or a middle squeezed out by its borders, end here and leave no empty
    // triangles.
    if (x1 - x0 <= Epsilon || y1 - y0 <= Epsilon) return;
    AddQuad(mesh, {x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}, {x1, y0, u1, v0});
}

void AddWhole(ImageMesh& mesh, const Ui::Rect& box) {
    AddCell(mesh, box.x, box.y, box.xMax(), box.yMax(), 0, 0, 1, 1);
}

// The largest box of the sprite's aspect inside `box`, placed by the pivot.
Ui::Rect FitAspect(const Ui::Rect& box, Vector2 pivot, const SpriteMetrics& sprite) {
    // Without a usable size there is no aspect to keep, and the divisions below would fail, so the
    // box stays as it is.
    if (sprite.width <= 0 || sprite.height <= 0 || box.width <= 0 || box.height <= 0) return box;
    const float aspect = sprite.width / sprite.height;
    Ui::Rect fitted = box;
    // The box is too wide, so the height stays and the width shrinks. A square sprite in a 200 by
    // 100 box becomes 100 wide, and a pivot of 0.5 moves it 50 to the right.
    if (box.width / box.height > aspect) {
        fitted.width = box.height * aspect;
        fitted.x = box.x + (box.width - fitted.width) * pivot.x;
    } else {
        fitted.height = box.width / aspect;
        fitted.y = box.y + (box.height - fitted.height) * pivot.y;
    }
    return fitted;
}

// Cuts box and sprite at the same borders into three columns and three rows, counted from the
// bottom-left. On screen the borders are scaled to pixels and may shrink; in the sprite they stay
// fixed shares of its size, so a border of 10 in a width of 40 samples up to u = 0.25.
void AddSliced(ImageMesh& mesh, const Ui::Rect& box, const ImageShape& shape,
               const SpriteMetrics& sprite) {
    float left = sprite.border[0] * sprite.pixelsPerSpritePixel;
    float bottom = sprite.border[1] * sprite.pixelsPerSpritePixel;
    float right = sprite.border[2] * sprite.pixelsPerSpritePixel;
    float top = sprite.border[3] * sprite.pixelsPerSpritePixel;
    // A box narrower than its two borders shrinks them alike, as the sprite would be.
    if (left + right > box.width && left + right > 0) {
        // Borders of 80 and 120 in a box 100 wide give k = 0.5, so 40 and 60: they meet exactly
        // and the middle column vanishes.
        const float k = box.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > box.height && bottom + top > 0) {
        const float k = box.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const auto share = [](float edge, float size) { return size > 0 ? edge / size : 0.0f; };
    const std::array<float, 4> xs{box.x, box.x + left, box.xMax() - right, box.xMax()};
    const std::array<float, 4> ys{box.y, box.y + bottom, box.yMax() - top, box.yMax()};
    const std::array<float, 4> us{0, share(sprite.border[0], sprite.width),
                                  1 - share(sprite.border[2], sprite.width), 1};
    const std::array<float, 4> vs{0, share(sprite.border[1], sprite.height),
                                  1 - share(sprite.border[3], sprite.height), 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !shape.fillCenter) continue;
            AddCell(mesh, xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row],
                    us[column + 1], vs[row + 1]);
        }
}

void AddBar(ImageMesh& mesh, const Ui::Rect& box, const ImageShape& shape, float amount) {
    const bool horizontal = shape.fillMethod == ImageShape::FillMethod::Horizontal;
    const bool fromFar = shape.fillOrigin == 1;  // right or top
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // The references let one pair of assignments serve both directions. The other axis keeps its
    // full 0 to 1.
    float& low = horizontal ? u0 : v0;
    float& high = horizontal ? u1 : v1;
    if (fromFar)
        low = 1 - amount;
    else
        high = amount;
    // The same shares cut the box and the picture. From the right with amount 0.25, a box from x =
    // 100 to 300 is drawn from 250 to 300 and samples u from 0.75 to 1.
    AddCell(mesh, box.x + u0 * box.width, box.y + v0 * box.height, box.x + u1 * box.width,
            box.y + v1 * box.height, u0, v0, u1, v1);
}

// Where the ray from `centre` at `angle` (radians) leaves the box.
Vector2 Exit(const Ui::Rect& box, Vector2 centre, double angle) {
    const float dx = static_cast<float>(std::cos(angle));
    const float dy = static_cast<float>(std::sin(angle));
    float t = std::numeric_limits<float>::max();
    // The nearest edge ahead wins. Components near zero are left out because rounding would spoil
    // them: from the bottom-right corner at 180 degrees the sine is about -1e-16, and the bottom
    // edge, at distance 0, would give t = 0.
    if (dx > Epsilon) t = std::min(t, (box.xMax() - centre.x) / dx);
    if (dx < -Epsilon) t = std::min(t, (box.x - centre.x) / dx);
    if (dy > Epsilon) t = std::min(t, (box.yMax() - centre.y) / dy);
    if (dy < -Epsilon) t = std::min(t, (box.y - centre.y) / dy);
    if (t == std::numeric_limits<float>::max()) t = 0;
    return {centre.x + dx * t, centre.y + dy * t};
}

// The part of the box swept by a hand about `centre` from `start` through `sweep` radians
// (negative: clockwise), as a fan: between two corners the box's edge is straight, so the
// triangles through the corners the hand passes are exact.
void AddWedge(ImageMesh& mesh, const Ui::Rect& box, Vector2 centre, double start, double sweep) {
    constexpr double Turn = 2 * std::numbers::pi;
    struct Stop {
        double along;
        Vector2 point;
    };
    // Room for the start, four corners and the end.
    std::array<Stop, 6> stops{};
    std::size_t count = 0;
    stops[count++] = {0, Exit(box, centre, start)};
    const std::array<Vector2, 4> corners{Vector2{box.x, box.y}, Vector2{box.x, box.yMax()},
                                         Vector2{box.xMax(), box.yMax()},
                                         Vector2{box.xMax(), box.y}};
    for (const Vector2& corner : corners) {
        const float cx = corner.x - centre.x, cy = corner.y - centre.y;
        // A wedge about a corner has that corner as its centre, which lies in no direction and is
        // already the fan's hub.
        if (std::abs(cx) <= Epsilon && std::abs(cy) <= Epsilon) continue;
        const double angle = std::atan2(cy, cx);
        double along = sweep >= 0 ? angle - start : start - angle;
        // Brings the corner's distance along the sweep into 0 to one turn, whichever way the hand
        // moves. fmod keeps the sign of its operand, hence the added turn.
        along = std::fmod(along, Turn);
        if (along < 0) along += Turn;
        // Corners at either end are left out, since Exit already gives those points.
        if (along > 1e-9 && along < std::abs(sweep) - 1e-9) stops[count++] = {along, corner};
    }
    // At most four corners to order by how far along the sweep they lie.
    for (std::size_t i = 2; i < count; ++i)
        for (std::size_t j = i; j > 1 && stops[j].along < stops[j - 1].along; --j)
            std::swap(stops[j], stops[j - 1]);
    stops[count++] = {std::abs(sweep), Exit(box, centre, start + sweep)};

    const int first = static_cast<int>(mesh.vertices.size());
    mesh.boxes = false;
    mesh.vertices.push_back(At(box, centre.x, centre.y));
    for (std::size_t i = 0; i < count; ++i)
        mesh.vertices.push_back(At(box, stops[i].point.x, stops[i].point.y));
    // Half a turn clockwise from the bottom of a square passes two corners: four stops, hence
    // three triangles. The winding follows the sweep, so a renderer that culls by winding would
    // lose one direction.
    for (std::size_t i = 0; i + 1 < count; ++i)
        mesh.indices.insert(mesh.indices.end(), {first, first + 1 + static_cast<int>(i),
                                                 first + 2 + static_cast<int>(i)});
}

void AddRadial(ImageMesh& mesh, const Ui::Rect& box, const ImageShape& shape, float amount) {
    // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3.
    const int origin = ((shape.fillOrigin % 4) + 4) % 4;
    Vector2 centre = box.Center();
    double span = 360, high = 0;  // the sweep's range ends at `high` (degrees)
    switch (shape.fillMethod) {
        case ImageShape::FillMethod::Radial90: {
            const std::array<Vector2, 4> at{Vector2{box.x, box.y}, Vector2{box.x, box.yMax()},
                                            Vector2{box.xMax(), box.yMax()},
                                            Vector2{box.xMax(), box.y}};
            centre = at[origin];
            span = 90;
            // Each corner sees the box through its own quarter: origin 0 covers 0 to 90 degrees,
            // origin 1 covers -90 to 0.
            high = 90 - 90 * origin;
            break;
        }
        case ImageShape::FillMethod::Radial180: {
            const Vector2 c = box.Center();
            const std::array<Vector2, 4> at{Vector2{c.x, box.y}, Vector2{box.x, c.y},
                                            Vector2{c.x, box.yMax()}, Vector2{box.xMax(), c.y}};
            centre = at[origin];
            span = 180;
            // Origin 0 looks up from the bottom edge, 0 to 180 degrees; origin 1 looks right from
            // the left edge, -90 to 90.
            high = 180 - 90 * origin;
            break;
        }
        default:
            // The full turn starts where the origin points (bottom is 270°), either way.
            span = 360;
            high = 270 + 90 * origin;
            break;
    }
    const double low = high - span;
    // A clockwise hand starts at the range's upper end, the other at its lower end. A third of a
    // Radial90 at origin 0 covers 90 down to 60 degrees, or 0 up to 30.
    const double sweep = span * amount;
    if (shape.fillClockwise)
        AddWedge(mesh, box, centre, high * Degree, -sweep * Degree);
    else
        AddWedge(mesh, box, centre, low * Degree, sweep * Degree);
}

}  // namespace

// Origin, direction and centre are not taken from the image; they keep the shape's defaults:
// origin 0, clockwise, middle drawn.
ImageShape ShapeOf(const Ui::Image& image) {
    ImageShape shape;
    shape.preserveAspect = image.preserveAspect;
    // The toolkit's image and the shape number their kinds and fill methods alike.
    shape.type = static_cast<ImageShape::Type>(static_cast<int>(image.type));
    shape.fillMethod = static_cast<ImageShape::FillMethod>(static_cast<int>(image.fillMethod));
    shape.fillAmount = image.fillAmount;
    return shape;
}

void BuildImageMesh(const Ui::Rect& box, Vector2 pivot, const ImageShape& shape,
                    const SpriteMetrics& sprite, ImageMesh& mesh) {
    mesh.Clear();
    if (box.width <= 0 || box.height <= 0) return;
    const bool hasBorder = std::any_of(sprite.border.begin(), sprite.border.end(),
                                       [](float edge) { return edge > 0; });
    switch (shape.type) {
        case ImageShape::Type::Sliced:
        case ImageShape::Type::Tiled:
            if (hasBorder) {
                AddSliced(mesh, box, shape, sprite);
                return;
            }
            AddWhole(mesh, box);
            return;
        case ImageShape::Type::Filled: {
            const Ui::Rect fitted = shape.preserveAspect ? FitAspect(box, pivot, sprite) : box;
            const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
            // Written as a negation so that a NaN, which clamp lets through, also draws nothing.
            if (!(amount > 0)) return;
            if (shape.fillMethod == ImageShape::FillMethod::Horizontal ||
                shape.fillMethod == ImageShape::FillMethod::Vertical)
                AddBar(mesh, fitted, shape, amount);
            else
                AddRadial(mesh, fitted, shape, amount);
            return;
        }
        case ImageShape::Type::Simple:
            break;
    }
    AddWhole(mesh, shape.preserveAspect ? FitAspect(box, pivot, sprite) : box);
}

}  // namespace Platform::Desktop
