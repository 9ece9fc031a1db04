#include "platform/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "Detour built with 32-bit polygon refs");

namespace Platform::Nav {
namespace {

constexpr int MaxVertsPerPoly = 6;
constexpr int QueryNodes = 4096;

// Recast keeps area 0 for "not walkable", so authored area a is rasterized as a + 1.
unsigned char RecastArea(int area) {
    return static_cast<unsigned char>(area + 1);
}

unsigned short IncludeFlags(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu);
}

// Frees whatever the build allocated on every path out.
struct BuildScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~BuildScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detail);
    }
};

struct TriangleSoup {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;

    int Vertex(Vector3 v) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        return static_cast<int>(vertices.size() / 3) - 1;
    }
    void Triangle(int a, int b, int c, unsigned char area) {
        triangles.insert(triangles.end(), {a, b, c});
        areas.push_back(area);
    }
};

// A solid block: its top is floor of the box's area, every other face blocks.
void AddBox(TriangleSoup& soup, const NavBox& box) {
    const Vector3 lo = box.min, hi = box.max;
    int v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = soup.Vertex({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    // Top (y = max): wound so its normal points up.
    const unsigned char top = RecastArea(box.area);
    soup.Triangle(v[2], v[6], v[7], top);
    soup.Triangle(v[2], v[7], v[3], top);
    // Bottom and sides.
    const int faces[5][4] = {{0, 1, 5, 4}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        soup.Triangle(v[f[0]], v[f[1]], v[f[2]], RC_NULL_AREA);
        soup.Triangle(v[f[0]], v[f[2]], v[f[3]], RC_NULL_AREA);
    }
}

void AddPolygon(TriangleSoup& soup, const NavPolygon& polygon) {
    std::vector<int> v;
    for (Vector2 p : polygon.points)
        v.push_back(soup.Vertex({p.x, polygon.height, p.y}));
    // Recast takes a face as floor when (b - a) x (c - a) points up.
    const Vector2 a = polygon.points[0];
    float twiceArea = 0;
    for (std::size_t i = 1; i + 1 < polygon.points.size(); ++i) {
        const Vector2 b = polygon.points[i], c = polygon.points[i + 1];
        twiceArea += (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
    }
    const bool reversed = twiceArea < 0;
    const unsigned char area = RecastArea(polygon.area);
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        if (reversed)
            soup.Triangle(v[0], v[i + 1], v[i], area);
        else
            soup.Triangle(v[0], v[i], v[i + 1], area);
    }
}

}  // namespace

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

NavMeshData::BuildResult NavMeshData::Build(const NavMeshGeometry& geometry,
                                            std::span<const NavObstacleBox> extraObstacles,
                                            std::string_view sceneName) {
    auto fail = [&](std::string_view step) {
        return BuildResult{
            nullptr,
            fmt::format("The navigation mesh of scene \"{}\" was not built: {}", sceneName, step)};
    };
    if (geometry.Empty()) return fail("the scene has no walkable geometry");
    const NavMeshBuildSettings& s = geometry.settings;
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0))
        return fail("the build settings are not positive");

    TriangleSoup soup;
    for (const NavBox& box : geometry.boxes)
        AddBox(soup, box);
    for (const NavPolygon& polygon : geometry.polygons)
        AddPolygon(soup, polygon);

    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 4;
    config.mergeRegionArea = 400;
    config.maxVertsPerPoly = MaxVertsPerPoly;
    config.detailSampleDist = s.cellSize * 6;
    config.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3), config.bmin,
                 config.bmax);
    config.bmax[1] += s.agentHeight;
    config.bmin[0] -= s.cellSize;
    config.bmin[2] -= s.cellSize;
    config.bmax[0] += s.cellSize;
    config.bmax[2] += s.cellSize;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    if (config.width <= 0 || config.height <= 0 || config.width > 4096 || config.height > 4096)
        return fail(
            fmt::format("the grid of {} x {} cells is out of range", config.width, config.height));

    rcContext context(false);
    BuildScratch scratch;
    scratch.solid = rcAllocHeightfield();
    if (!scratch.solid ||
        !rcCreateHeightfield(&context, *scratch.solid, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch))
        return fail("no memory for the height field");
    if (!rcRasterizeTriangles(&context, soup.vertices.data(),
                              static_cast<int>(soup.vertices.size() / 3), soup.triangles.data(),
                              soup.areas.data(), static_cast<int>(soup.areas.size()),
                              *scratch.solid, config.walkableClimb))
        return fail("the geometry could not be rasterized");
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *scratch.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *scratch.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *scratch.solid);

    scratch.compact = rcAllocCompactHeightfield();
    if (!scratch.compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb,
                                   *scratch.solid, *scratch.compact))
        return fail("the compact height field could not be built");
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *scratch.compact))
        return fail("the walkable area could not be eroded");
    auto carve = [&](const NavObstacleBox& obstacle) {
        const Vector3 half = obstacle.size * 0.5f;
        // Widened by the walker's radius, as the floor's own edges are.
        const float lo[3] = {obstacle.center.x - half.x - s.agentRadius, obstacle.center.y - half.y,
                             obstacle.center.z - half.z - s.agentRadius};
        const float hi[3] = {obstacle.center.x + half.x + s.agentRadius, obstacle.center.y + half.y,
                             obstacle.center.z + half.z + s.agentRadius};
        rcMarkBoxArea(&context, lo, hi, RC_NULL_AREA, *scratch.compact);
    };
    for (const NavObstacleBox& obstacle : geometry.obstacles)
        carve(obstacle);
    for (const NavObstacleBox& obstacle : extraObstacles)
        carve(obstacle);

    if (!rcBuildDistanceField(&context, *scratch.compact) ||
        !rcBuildRegions(&context, *scratch.compact, 0, config.minRegionArea,
                        config.mergeRegionArea))
        return fail("the walkable regions could not be built");
    scratch.contours = rcAllocContourSet();
    if (!scratch.contours ||
        !rcBuildContours(&context, *scratch.compact, config.maxSimplificationError,
                         config.maxEdgeLen, *scratch.contours))
        return fail("the region outlines could not be built");
    scratch.polyMesh = rcAllocPolyMesh();
    if (!scratch.polyMesh ||
        !rcBuildPolyMesh(&context, *scratch.contours, config.maxVertsPerPoly, *scratch.polyMesh))
        return fail("the polygons could not be built");
    if (scratch.polyMesh->npolys == 0) return fail("no floor is wide enough for a walker");
    scratch.detail = rcAllocPolyMeshDetail();
    if (!scratch.detail || !rcBuildPolyMeshDetail(&context, *scratch.polyMesh, *scratch.compact,
                                                  config.detailSampleDist,
                                                  config.detailSampleMaxError, *scratch.detail))
        return fail("the detail mesh could not be built");

    rcPolyMesh& pm = *scratch.polyMesh;
    for (int i = 0; i < pm.npolys; ++i) {
        // Back to the authored area number; its bit is the polygon's flag for area masks.
        const int area = pm.areas[i] == RC_NULL_AREA ? 0 : pm.areas[i] - 1;
        pm.areas[i] = static_cast<unsigned char>(area);
        pm.flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = scratch.detail->meshes;
    params.detailVerts = scratch.detail->verts;
    params.detailVertsCount = scratch.detail->nverts;
    params.detailTris = scratch.detail->tris;
    params.detailTriCount = scratch.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail("the polygons could not be packed for Detour (too many vertices?)");

    std::unique_ptr<NavMeshData> result(new NavMeshData());
    result->sceneName = std::string(sceneName);
    result->polygonCount = pm.npolys;
    result->mesh = dtAllocNavMesh();
    if (!result->mesh) {
        dtFree(data);
        return fail("no memory for the mesh");
    }
    if (dtStatusFailed(result->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("Detour refused the mesh");
    }
    result->query = dtAllocNavMeshQuery();
    if (!result->query || dtStatusFailed(result->query->init(result->mesh, QueryNodes)))
        return fail("the mesh query could not be set up");
    result->filter = std::make_unique<dtQueryFilter>();
    return {std::move(result), {}};
}

void NavMeshData::SetFilter(int areaMask) const {
    filter->setIncludeFlags(IncludeFlags(areaMask));
    filter->setExcludeFlags(0);
}

std::optional<NavMeshHit> NavMeshData::FindNearest(Vector3 point, Vector3 halfExtents,
                                                   int areaMask) const {
    SetFilter(areaMask);
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query->findNearestPoly(center, extents, filter.get(), &ref, nearest)) ||
        ref == 0)
        return std::nullopt;
    NavMeshHit hit;
    hit.position = {nearest[0], nearest[1], nearest[2]};
    hit.distance = Vector3::Distance(point, hit.position);
    hit.normal = {0, 1, 0};
    unsigned char area = 0;
    mesh->getPolyArea(ref, &area);
    hit.mask = 1 << area;
    hit.hit = true;
    return hit;
}

std::optional<NavMeshHit> NavMeshData::SamplePosition(Vector3 point, float maxDistance,
                                                      int areaMask) const {
    if (!(maxDistance > 0)) return std::nullopt;
    auto hit = FindNearest(point, {maxDistance, maxDistance, maxDistance}, areaMask);
    if (!hit || hit->distance > maxDistance) return std::nullopt;
    return hit;
}

bool NavMeshData::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    SetFilter(areaMask);
    const float extents[3] = {SnapExtents.x, SnapExtents.y, SnapExtents.z};
    const float startIn[3] = {from.x, from.y, from.z};
    const float endIn[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query->findNearestPoly(startIn, extents, filter.get(), &startRef, start)) ||
        startRef == 0)
        return false;
    if (dtStatusFailed(query->findNearestPoly(endIn, extents, filter.get(), &endRef, end)) ||
        endRef == 0)
        return false;
    int count = 0;
    const dtStatus status = query->findPath(startRef, endRef, start, end, filter.get(),
                                            polygons.data(), &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    bool partial = polygons[count - 1] != endRef;
    if (partial) query->closestPointOnPoly(polygons[count - 1], end, end, nullptr);
    int corners = 0;
    if (dtStatusFailed(query->findStraightPath(start, end, polygons.data(), count, straight.data(),
                                               nullptr, nullptr, &corners, MaxCorners)) ||
        corners == 0)
        return false;
    path.corners.resize(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i)
        path.corners[i] = {straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]};
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMeshData::Raycast(Vector3 from, Vector3 to, int areaMask, NavMeshHit& hit) const {
    hit = {};
    SetFilter(areaMask);
    const float extents[3] = {SnapExtents.x, SnapExtents.y, SnapExtents.z};
    const float startIn[3] = {from.x, from.y, from.z};
    dtPolyRef startRef = 0;
    float start[3];
    if (dtStatusFailed(query->findNearestPoly(startIn, extents, filter.get(), &startRef, start)) ||
        startRef == 0) {
        hit.position = from;
        hit.hit = true;
        return true;
    }
    const float end[3] = {to.x, to.y, to.z};
    float t = 0, normal[3] = {0, 0, 0};
    int visited = 0;
    query->raycast(startRef, start, end, filter.get(), &t, normal, polygons.data(), &visited,
                   MaxPathPolygons);
    const bool blocked = t < 1.0f;
    const float k = blocked ? t : 1.0f;
    hit.position = {start[0] + (end[0] - start[0]) * k, start[1] + (end[1] - start[1]) * k,
                    start[2] + (end[2] - start[2]) * k};
    hit.normal = {normal[0], normal[1], normal[2]};
    hit.distance = Vector3::Distance(from, hit.position);
    hit.hit = blocked;
    return blocked;
}

}  // namespace Platform::Nav
