#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;

namespace Platform::Nav {

// A navigation mesh built with Recast from walkable geometry, queried with Detour. The mesh is
// cut into square tiles kept in Detour's tile cache: an obstacle that comes or goes rebuilds only
// the tiles it touches, so its cost does not grow with the size of the center. Queries reuse
// fixed buffers: planning a path allocates nothing once the path's corner storage has grown.
class NavMeshData {
public:
    static constexpr int MaxPathPolygons = 512;
    static constexpr int MaxCorners = 256;
    // Cells along a tile's side.
    static constexpr int TileCells = 48;
    // Floors above one another within one tile.
    static constexpr int MaxLayersPerTile = 8;
    static constexpr int MaxObstacles = 2048;

    // An obstacle carved out of the mesh; -1 is none.
    using ObstacleHandle = int;
    // What an update changed: the region whose floor may differ, and the tiles rebuilt.
    struct Change {
        Vector3 min;
        Vector3 max;
        int tiles = 0;
    };

    struct BuildResult {
        std::unique_ptr<NavMeshData> mesh;
        std::string error;  // names the scene; empty on success
    };

    // Builds the mesh, with `extraObstacles` carved as obstacles; a failure is described in
    // `error` and gives no mesh.
    static BuildResult Build(const NavMeshGeometry& geometry,
                             std::span<const NavObstacleBox> extraObstacles,
                             std::string_view sceneName);

    // Carves the box (widened by the walker's radius, as the floor's edges are) at the next
    // Update; -1 when the cache holds no more obstacles (logged by the caller).
    ObstacleHandle AddObstacle(const NavObstacleBox& box);
    void RemoveObstacle(ObstacleHandle handle);
    // Rebuilds the tiles the obstacles added or removed since the last update touch; nothing
    // when none changed.
    std::optional<Change> Update();
    int TileCount() const;
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Plans from `from` to `to` over the areas of the mask. Endpoints off the mesh are taken to
    // the nearest polygon within `SnapExtents`; without one the path is invalid and the answer
    // false. A target that cannot be reached gives a partial path to the nearest reachable point.
    bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;
    // The nearest point of the mesh within `maxDistance` of the point.
    std::optional<NavMeshHit> SamplePosition(Vector3 point, float maxDistance, int areaMask) const;
    // Walks the surface from `from` towards `to`; true when an edge of the mesh stops it, with
    // the stop in `hit` (the end point itself when nothing is in the way).
    bool Raycast(Vector3 from, Vector3 to, int areaMask, NavMeshHit& hit) const;
    // The nearest polygon point within the box around the point (what an agent stands on).
    std::optional<NavMeshHit> FindNearest(Vector3 point, Vector3 halfExtents, int areaMask) const;

    int PolygonCount() const;
    const std::string& SceneName() const { return sceneName; }
    // The underlying Detour objects (benchmarks compare against them).
    const dtNavMesh& Detour() const { return *mesh; }
    const dtNavMeshQuery& Query() const { return *query; }

    static constexpr Vector3 SnapExtents{1.0f, 2.0f, 1.0f};

private:
    struct CacheParts;
    NavMeshData();
    void SetFilter(int areaMask) const;
    void Widen(Vector3 lo, Vector3 hi);

    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<CacheParts> parts;
    std::unique_ptr<dtQueryFilter> filter;
    std::string sceneName;
    float tileSize = 0;
    float agentRadius = 0;
    // The cache's obstacles making up each handle's box (one per tile it spans).
    std::vector<std::vector<unsigned int>> obstacles;
    std::vector<ObstacleHandle> freeHandles;
    bool changed = false;
    Vector3 changedMin, changedMax;
    mutable std::array<unsigned int, MaxPathPolygons> polygons{};
    mutable std::array<float, MaxCorners * 3> straight{};
};

}  // namespace Platform::Nav
