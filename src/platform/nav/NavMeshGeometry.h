#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"
#include "platform/math/Vector.h"

namespace Platform::Nav {

// Area numbers of the navigation mesh: bit `area` of an area mask selects it.
constexpr int MaxArea = 15;
constexpr int AllAreas = -1;

// A solid block whose top face is floor (rooms, corridors, platforms).
struct NavBox {
    Vector3 min;
    Vector3 max;
    int area = 0;
};

// A flat convex floor outline at a height (points in the horizontal plane: x and z).
struct NavPolygon {
    std::vector<Vector2> points;
    float height = 0;
    int area = 0;
};

// A box cut out of the floor (walls, furniture); obstacle behaviours add more at run time.
struct NavObstacleBox {
    Vector3 center;
    Vector3 size;
};

// How finely the floor is sampled and what kind of walker the mesh is for.
struct NavMeshBuildSettings {
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    float agentHeight = 1.8f;
    float agentRadius = 0.2f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;
};

// The walkable geometry of a scene, as authored: what Recast builds the mesh from.
class NavMeshGeometry : public Engine::ScriptableObject {
public:
    static constexpr const char* FullTypeName = "Platform.Nav.NavMeshGeometry";

    std::vector<NavBox> boxes;
    std::vector<NavPolygon> polygons;
    std::vector<NavObstacleBox> obstacles;
    NavMeshBuildSettings settings;

    bool Empty() const { return boxes.empty() && polygons.empty(); }

    // The authored form:
    // {"boxes": [{"min": [x,y,z], "max": [x,y,z], "area": 0}],
    //  "polygons": [{"points": [[x,z], ...], "height": y, "area": 3}],
    //  "obstacles": [{"center": [x,y,z], "size": [x,y,z]}],
    //  "settings": {"cellSize": 0.15, ...}}
    // Faults are ContentErrors naming the field: no floor at all, a box with min above max, a
    // polygon with fewer than 3 points or not convex, an area outside 0..15, a setting that is
    // not positive, a grid too large to build.
    static std::unique_ptr<NavMeshGeometry> FromJson(const nlohmann::json& value,
                                                     const Engine::ContentContext& at);
};

// A point or size of three numbers.
Vector3 ReadVector3(const nlohmann::json& object, std::string_view key,
                    const Engine::ContentContext& at);

}  // namespace Platform::Nav
