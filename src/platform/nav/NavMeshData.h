#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Platform::Nav {

// A navigation mesh built with Recast from walkable geometry, queried with Detour. Queries
// reuse fixed buffers: planning a path allocates nothing once the path's corner storage has
// grown to fit.
class NavMeshData {
public:
    static constexpr int MaxPathPolygons = 512;
    static constexpr int MaxCorners = 256;

    struct BuildResult {
        std::unique_ptr<NavMeshData> mesh;
        std::string error;  // names the scene; empty on success
    };

    // Builds the mesh; a failure is described in `error` and gives no mesh.
    static BuildResult Build(const NavMeshGeometry& geometry,
                             std::span<const NavObstacleBox> extraObstacles,
                             std::string_view sceneName);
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

    int PolygonCount() const { return polygonCount; }
    const std::string& SceneName() const { return sceneName; }
    // The underlying Detour objects (benchmarks compare against them).
    const dtNavMesh& Detour() const { return *mesh; }
    const dtNavMeshQuery& Query() const { return *query; }

    static constexpr Vector3 SnapExtents{1.0f, 2.0f, 1.0f};

private:
    NavMeshData() = default;
    void SetFilter(int areaMask) const;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<dtQueryFilter> filter;
    int polygonCount = 0;
    std::string sceneName;
    mutable std::array<unsigned int, MaxPathPolygons> polygons{};
    mutable std::array<float, MaxCorners * 3> straight{};
};

}  // namespace Platform::Nav
