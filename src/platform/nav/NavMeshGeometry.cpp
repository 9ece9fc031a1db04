/*
 * Turns a scene's authored floor description from JSON into a NavMeshGeometry, stopping at the
 * first fault with an error that names the field. FromJson walks boxes, polygons, obstacles and
 * settings in that order, passing each value through small readers that check it before it is
 * narrowed to float or int. Along the way it gathers the bounds of the floor, and the last step
 * weighs them against the cell size. Every reader relies on Fail not returning, since the code
 * after it uses the value unchecked.
 */
#include "platform/nav/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform::Nav {
namespace {

using Engine::ContentContext;

// Larger grids would make Recast allocate hundreds of megabytes for an authoring slip.
constexpr double MaxCellsPerSide = 2048;

// Checks the double before narrowing it, so the float is finite and within a million either way.
// FromJson's starting bounds of 1e30 rely on that limit.
float Finite(const nlohmann::json& value, const ContentContext& at) {
    if (!value.is_number()) at.Fail("must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1e6) at.Fail("must be a finite coordinate");
    return static_cast<float>(number);
}

// A missing area is 0. The range is tested on the 64-bit value, because a huge number cut down to
// int first could land inside 0 to MaxArea.
int ReadArea(const nlohmann::json& object, const ContentContext& at) {
    const std::int64_t area = at.Integer(object, "area", 0);
    if (area < 0 || area > MaxArea)
        at.At("area").Fail(fmt::format("an area is a number from 0 to {}", MaxArea));
    return static_cast<int>(area);
}

// Null means the key is absent, which callers treat as an empty list; a key that is present with a
// JSON null fails instead. The pointer leads into `object` and is valid only while that document
// lives unchanged.
const nlohmann::json* OptionalArray(const nlohmann::json& object, std::string_view key,
                                    const ContentContext& at) {
    auto it = object.find(std::string(key));
    if (it == object.end()) return nullptr;
    if (!it->is_array()) at.At(key).Fail("must be an array");
    return &*it;
}

// Twice the signed area of the triangle o, a, b; the sign tells which way the outline turns at a.
// For (0,0), (2,0), (2,2) it is 2*2 - 0*2 = 4, and with the last two swapped it is -4.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Walks each corner with its two successors, wrapping at the end, and demands that all turns have
// the same sign. Either winding passes. An L-shaped outline fails at its inner corner, where the
// turn flips.
void CheckConvex(const std::vector<Vector2>& points, const ContentContext& at) {
    int sign = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // Points in a straight line make no turn, so extra points along an edge are accepted and
        // leave the sign alone.
        if (std::abs(c) < 1e-9f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) at.Fail("a floor polygon must be convex");
        sign = s;
    }
    // No turn at all means that every point lies on one line or coincides.
    if (sign == 0) at.Fail("a floor polygon must enclose an area");
}

void ReadSettings(const nlohmann::json& object, NavMeshBuildSettings& settings,
                  const ContentContext& at) {
    if (!object.is_object()) at.Fail("must be an object");
    at.Fields(object, {"cellSize", "cellHeight", "agentHeight", "agentRadius", "agentMaxClimb",
                       "agentMaxSlope"});
    // The field's present value goes in as the fallback, so a setting left out keeps its default.
    // Writing the test as !(value > 0) also turns away NaN, which `value <= 0` would let through.
    auto positive = [&](std::string_view key, float& field) {
        const double value = at.Number(object, key, field);
        if (!(value > 0) || value > 1000) at.At(key).Fail("must be a positive number");
        field = static_cast<float>(value);
    };
    positive("cellSize", settings.cellSize);
    positive("cellHeight", settings.cellHeight);
    positive("agentHeight", settings.agentHeight);
    positive("agentRadius", settings.agentRadius);
    positive("agentMaxClimb", settings.agentMaxClimb);
    positive("agentMaxSlope", settings.agentMaxSlope);
    if (settings.agentMaxSlope >= 90) at.At("agentMaxSlope").Fail("must be below 90 degrees");
}

}  // namespace

Vector3 ReadVector3(const nlohmann::json& object, std::string_view key, const ContentContext& at) {
    const nlohmann::json& value = at.Require(object, key);
    const ContentContext here = at.At(key);
    if (!value.is_array() || value.size() != 3) here.Fail("must be three numbers");
    // Braces evaluate left to right, so with several bad components the first one is reported.
    return {Finite(value[0], here.At(0)), Finite(value[1], here.At(1)),
            Finite(value[2], here.At(2))};
}

std::unique_ptr<NavMeshGeometry> NavMeshGeometry::FromJson(const nlohmann::json& value,
                                                           const ContentContext& at) {
    if (!value.is_object()) at.Fail("must be an object");
    auto geometry = std::make_unique<NavMeshGeometry>();
    // The bounds start inside out, so the first point given to extend sets both ends.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    auto extend = [&](Vector3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };

    if (const auto* boxes = OptionalArray(value, "boxes", at)) {
        for (std::size_t i = 0; i < boxes->size(); ++i) {
            const ContentContext here = at.At("boxes").At(i);
            const auto& item = (*boxes)[i];
            if (!item.is_object()) here.Fail("must be an object");
            here.Fields(item, {"min", "max", "area"});
            NavBox box{ReadVector3(item, "min", here), ReadVector3(item, "max", here),
                       ReadArea(item, here)};
            // Only y may be equal: a box without height still has a top face to walk on, while one
            // without width or depth has no floor.
            if (box.min.x >= box.max.x || box.min.y > box.max.y || box.min.z >= box.max.z)
                here.Fail("min must lie below max on every axis");
            extend(box.min);
            extend(box.max);
            geometry->boxes.push_back(box);
        }
    }
    if (const auto* polygons = OptionalArray(value, "polygons", at)) {
        for (std::size_t i = 0; i < polygons->size(); ++i) {
            const ContentContext here = at.At("polygons").At(i);
            const auto& item = (*polygons)[i];
            if (!item.is_object()) here.Fail("must be an object");
            here.Fields(item, {"height", "area", "points"});
            NavPolygon polygon;
            const double height = here.Number(item, "height", 0);
            if (!std::isfinite(height) || std::abs(height) > 1e6)
                here.At("height").Fail("must be a finite coordinate");
            polygon.height = static_cast<float>(height);
            polygon.area = ReadArea(item, here);
            const nlohmann::json& points = here.Require(item, "points");
            const ContentContext pointsAt = here.At("points");
            if (!points.is_array() || points.size() < 3)
                pointsAt.Fail("a floor polygon needs at least 3 points");
            for (std::size_t p = 0; p < points.size(); ++p) {
                const ContentContext pointAt = pointsAt.At(p);
                // The pair is x and z, so the z value is held in Vector2's y; extend below puts it
                // back on the z axis.
                if (!points[p].is_array() || points[p].size() != 2)
                    pointAt.Fail("a point is two numbers (x, z)");
                Vector2 point{Finite(points[p][0], pointAt.At(0)),
                              Finite(points[p][1], pointAt.At(1))};
                polygon.points.push_back(point);
                extend({point.x, polygon.height, point.y});
            }
            // Runs once all points are in, because the check wraps from the last point to the
            // first.
            CheckConvex(polygon.points, pointsAt);
            geometry->polygons.push_back(std::move(polygon));
        }
    }
    if (const auto* obstacles = OptionalArray(value, "obstacles", at)) {
        for (std::size_t i = 0; i < obstacles->size(); ++i) {
            const ContentContext here = at.At("obstacles").At(i);
            const auto& item = (*obstacles)[i];
            if (!item.is_object()) here.Fail("must be an object");
            here.Fields(item, {"center", "size"});
            NavObstacleBox obstacle{ReadVector3(item, "center", here),
                                    ReadVector3(item, "size", here)};
            // Unlike a box, an obstacle needs height as well. Obstacles do not call extend: they
            // cut floor away and cannot enlarge the grid.
            if (obstacle.size.x <= 0 || obstacle.size.y <= 0 || obstacle.size.z <= 0)
                here.At("size").Fail("must be positive on every axis");
            geometry->obstacles.push_back(obstacle);
        }
    }
    // Settings must be read before the grid check below, which divides by the final cellSize.
    if (auto it = value.find("settings"); it != value.end())
        ReadSettings(*it, geometry->settings, at.At("settings"));
    // Has to come before the size check: without floor the bounds are still inside out, their span
    // is negative and the check would pass.
    if (geometry->Empty()) at.Fail("walkable geometry needs at least one box or polygon");
    // Only x and z count, as the grid lies flat. At the default cellSize of 0.15, a floor 300 long
    // takes 2000 cells and passes, while 310 takes about 2067 and fails.
    const double cells = geometry->settings.cellSize;
    if ((hi.x - lo.x) / cells > MaxCellsPerSide || (hi.z - lo.z) / cells > MaxCellsPerSide)
        at.Fail(fmt::format("the floor spans more than {} cells on a side; raise settings/cellSize",
                            MaxCellsPerSide));
    return geometry;
}

}  // namespace Platform::Nav
