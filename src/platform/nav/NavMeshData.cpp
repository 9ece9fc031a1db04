/*
 * Builds a tiled Detour navigation mesh from boxes and polygons, lets obstacles be cut into it and
 * taken out again, and answers nearest-point, path and ray queries. Build rasterizes the geometry
 * tile by tile with Recast, stores the floor layers in a tile cache and has the cache make
 * polygons from them. AddObstacle and RemoveObstacle queue changes in that cache and widen one
 * changed box; Update then rebuilds the touched tiles and returns the box. Queries share one
 * filter and one set of buffers, so each sets the filter first and calls on the same object must
 * not overlap.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <fmt/format.h>

// Detour can also be built with 64-bit refs. The split of 22 bits between tiles and polygons in
// Build relies on the 32-bit layout.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "Detour built with 32-bit polygon refs");

namespace Platform::Nav {
namespace {

constexpr int MaxVertsPerPoly = 6;
// The node pool of a path search. A search that runs out of nodes ends with the best route found
// so far, which CalculatePath then reports as partial.
constexpr int QueryNodes = 4096;

// Recast keeps area 0 for "not walkable", so authored area a is rasterized as a + 1.
unsigned char RecastArea(int area) {
    // Area 0 becomes 1 and area 3 becomes 4; AreaFlags takes the 1 off again when polygons are
    // made.
    return static_cast<unsigned char>(area + 1);
}

// Bit a of the mask admits area a, so a mask of 5 admits areas 0 and 2. Detour's polygon flags are
// 16 bits wide, hence the cut to the low 16 bits.
unsigned short IncludeFlags(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu);
}

// Holds three floats per vertex, and three indices plus one area per triangle. `triangles` and
// `areas` must grow together, because Build finds the area of triangle t at `areas[t]` and its
// corners from `triangles[t * 3]`.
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
    // The bits of the corner number choose the side: bit 0 for x, bit 1 for y, bit 2 for z. Corner
    // 6 is low x, high y, high z. The face tables below depend on this numbering.
    for (int i = 0; i < 8; ++i)
        v[i] = soup.Vertex({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    // Top (y = max): wound so its normal points up.
    const unsigned char top = RecastArea(box.area);
    soup.Triangle(v[2], v[6], v[7], top);
    soup.Triangle(v[2], v[7], v[3], top);
    // Bottom and sides.
    const int faces[5][4] = {{0, 1, 5, 4}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    // Each four-cornered face is split along its first and third corner. Faces with the null area
    // are still rasterized as solid, so they take headroom away without offering floor.
    for (const auto& f : faces) {
        soup.Triangle(v[f[0]], v[f[1]], v[f[2]], RC_NULL_AREA);
        soup.Triangle(v[f[0]], v[f[2]], v[f[3]], RC_NULL_AREA);
    }
}

// Lays a flat outline at `height`, the y of each 2D point becoming world z, and cuts it into a fan
// around the first point: n points give n - 2 triangles.
void AddPolygon(TriangleSoup& soup, const NavPolygon& polygon) {
    std::vector<int> v;
    for (Vector2 p : polygon.points)
        v.push_back(soup.Vertex({p.x, polygon.height, p.y}));
    // Recast takes a face as floor when (b - a) x (c - a) points up.
    const Vector2 a = polygon.points[0];
    float twiceArea = 0;
    for (std::size_t i = 1; i + 1 < polygon.points.size(); ++i) {
        const Vector2 b = polygon.points[i], c = polygon.points[i + 1];
        // Sums the upward part of each fan triangle's cross product, so the sign tells the winding
        // of the whole outline. (0,0), (0,2), (2,2) gives 2 * 2 - 0 * 2 = 4 and is kept; the same
        // points in the opposite order give -4, and the triangles are flipped.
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

// Tiles are kept as they are, not packed: at a center's size the memory is small and a rebuild
// skips the unpacking.
struct PlainCompressor final : dtTileCacheCompressor {
    // Stored data has exactly the size of its input, so this bound is exact and compress fits
    // whenever the cache allocates by it.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressed, int* compressedSize) override {
        if (bufferSize > maxCompressed) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// The scratch memory of one tile rebuild: handed out from one block that a rebuild starts over,
// so rebuilding a tile asks the system for nothing once the block has grown to fit.
struct ArenaAllocator final : dtTileCacheAlloc {
    std::vector<unsigned char> block = std::vector<unsigned char>(256 * 1024);
    std::size_t used = 0;
    std::vector<void*> overflow;

    ~ArenaAllocator() override { reset(); }
    // Invalidates everything handed out since the last reset. Growing happens here and not in
    // alloc, because resizing the block would move memory that is still in use.
    void reset() override {
        for (void* p : overflow)
            dtFree(p);
        // Grow for the next rebuild by what this one lacked.
        std::size_t lacked = 0;
        // `used` also counts the requests that went to the overflow list, so it is the full need
        // of the last round. If that came to 300 KiB, the 256 KiB block grows to 300 KiB and the
        // same work then fits. It has to be read before the list is cleared.
        if (!overflow.empty()) lacked = used;
        overflow.clear();
        if (lacked > block.size()) block.resize(lacked);
        used = 0;
    }
    void* alloc(const std::size_t size) override {
        // Rounds up to a multiple of 16 so that the next piece starts aligned within the block: 20
        // becomes 32, and 32 stays 32.
        const std::size_t aligned = (size + 15) & ~std::size_t{15};
        const std::size_t at = used;
        used += aligned;
        if (used <= block.size() && overflow.empty()) return block.data() + at;
        // Does not fit in the block, so it is taken from Detour's allocator and remembered for
        // reset. A failed allocation returns null and is not listed.
        void* p = dtAlloc(static_cast<int>(size), DT_ALLOC_TEMP);
        if (p) overflow.push_back(p);
        return p;
    }
    // Single pieces are not given back; the whole round ends with reset.
    void free(void*) override {}
};

// Back to the authored area numbers; each area's bit is its polygons' flag for area masks.
struct AreaFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            const int area = polyAreas[i] == RC_NULL_AREA ? 0 : polyAreas[i] - 1;
            polyAreas[i] = static_cast<unsigned char>(area);
            polyFlags[i] = static_cast<unsigned short>(1u << area);
        }
    }
};

// Frees the Recast objects of one tile at the end of each loop pass and on the early failure
// returns. Recast's free functions accept null, so a tile that stopped halfway needs no special
// care.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcHeightfieldLayerSet* layers = nullptr;
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeHeightfieldLayerSet(layers);
    }
};

// The fewest bits that can number `count` things: 1 needs 0 bits, 5 needs 3, 32 needs 5.
int Bits(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

}  // namespace

// The tile cache keeps pointers to these three objects, so they must outlive it and must not move;
// hence the separate heap object.
struct NavMeshData::CacheParts {
    ArenaAllocator allocator;
    PlainCompressor compressor;
    AreaFlags areas;
};

NavMeshData::NavMeshData() = default;

// The query refers to the mesh and the cache to `parts`. Both are freed here in the body, before
// the members are destroyed. Detour's free functions accept null, which a build that failed early
// leaves behind.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
}

// Returns either the data or a null pointer with a message. The result is owned by a unique_ptr
// from the start, so a failure at any step releases what was built up to then.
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
    // Written as negated comparisons so that NaN is refused too. A radius of 0 is allowed.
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
    // Turns world units into cells, rounding against the walker. With 0.3 cells, a height of 2
    // gives 7, a climb of 0.4 gives 1 and a radius of 0.5 gives 2.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 4;
    config.mergeRegionArea = 400;
    config.maxVertsPerPoly = MaxVertsPerPoly;
    config.tileSize = TileCells;
    // Each tile is computed with extra cells around it, so that erosion at its edge sees the
    // neighbouring floor. A radius of 2 cells gives a border of 5 on every side; the layer step
    // crops it off again.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.tileSize + config.borderSize * 2;
    float bmin[3], bmax[3];
    rcCalcBounds(soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3), bmin, bmax);
    // Flat ground alone would have bounds without height; the walker's height adds room above the
    // highest floor. The x and z bounds get one spare cell on each side.
    bmax[1] += s.agentHeight;
    bmin[0] -= s.cellSize;
    bmin[2] -= s.cellSize;
    bmax[0] += s.cellSize;
    bmax[2] += s.cellSize;
    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(bmin, bmax, config.cs, &gridWidth, &gridHeight);
    if (gridWidth <= 0 || gridHeight <= 0 || gridWidth > 4096 || gridHeight > 4096)
        return fail(
            fmt::format("the grid of {} x {} cells is out of range", gridWidth, gridHeight));
    // Rounds up, so a grid one cell wider than n tiles takes n + 1.
    const int tilesX = (gridWidth + TileCells - 1) / TileCells;
    const int tilesZ = (gridHeight + TileCells - 1) / TileCells;
    const float tileSize = TileCells * config.cs;

    std::unique_ptr<NavMeshData> result(new NavMeshData());
    result->sceneName = std::string(sceneName);
    result->tileSize = tileSize;
    result->agentRadius = s.agentRadius;
    result->parts = std::make_unique<CacheParts>();

    dtTileCacheParams cacheParams{};
    rcVcopy(cacheParams.orig, bmin);
    cacheParams.cs = config.cs;
    cacheParams.ch = config.ch;
    cacheParams.width = TileCells;
    cacheParams.height = TileCells;
    // The tile cache takes these three in world units, unlike the Recast settings above, which are
    // in cells.
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentMaxClimb;
    cacheParams.maxSimplificationError = config.maxSimplificationError;
    cacheParams.maxTiles = tilesX * tilesZ * MaxLayersPerTile;
    cacheParams.maxObstacles = MaxObstacles;
    result->cache = dtAllocTileCache();
    if (!result->cache ||
        dtStatusFailed(result->cache->init(&cacheParams, &result->parts->allocator,
                                           &result->parts->compressor, &result->parts->areas)))
        return fail("the tile cache could not be set up");

    // A 32-bit polygon ref has 22 bits for tile and polygon together, as Detour wants at least 10
    // for its salt. 80 tile layers take 7 bits, which leaves 15, or 32768 polygons per tile. The
    // cap of 14 keeps 8 bits for polygons, so more than 16384 tile layers are refused below.
    const int tileBits = std::min(Bits(tilesX * tilesZ * MaxLayersPerTile), 14);
    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = tileSize;
    meshParams.tileHeight = tileSize;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    if (tilesX * tilesZ * MaxLayersPerTile > meshParams.maxTiles)
        return fail(fmt::format("{} x {} tiles are too many", tilesX, tilesZ));
    result->mesh = dtAllocNavMesh();
    if (!result->mesh || dtStatusFailed(result->mesh->init(&meshParams)))
        return fail("Detour refused the mesh");

    rcContext context(false);
    std::vector<int> tileTriangles;
    std::vector<unsigned char> tileAreas;
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx) {
            rcConfig tile = config;
            tile.bmin[0] = bmin[0] + tx * tileSize - config.borderSize * config.cs;
            tile.bmin[1] = bmin[1];
            tile.bmin[2] = bmin[2] + tz * tileSize - config.borderSize * config.cs;
            tile.bmax[0] = bmin[0] + (tx + 1) * tileSize + config.borderSize * config.cs;
            tile.bmax[1] = bmax[1];
            tile.bmax[2] = bmin[2] + (tz + 1) * tileSize + config.borderSize * config.cs;
            // Only the triangles over the tile (with its border) are rasterized for it.
            tileTriangles.clear();
            tileAreas.clear();
            // Compares the triangle's x and z bounds with the tile; index 1 of `lo` and `hi` holds
            // z. Touching counts as over the tile, and a triangle on a border goes to several
            // tiles.
            for (std::size_t t = 0; t < soup.areas.size(); ++t) {
                float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
                for (int k = 0; k < 3; ++k) {
                    const float* v = &soup.vertices[soup.triangles[t * 3 + k] * 3];
                    lo[0] = std::min(lo[0], v[0]);
                    hi[0] = std::max(hi[0], v[0]);
                    lo[1] = std::min(lo[1], v[2]);
                    hi[1] = std::max(hi[1], v[2]);
                }
                if (hi[0] < tile.bmin[0] || lo[0] > tile.bmax[0] || hi[1] < tile.bmin[2] ||
                    lo[1] > tile.bmax[2])
                    continue;
                tileTriangles.insert(tileTriangles.end(), &soup.triangles[t * 3],
                                     &soup.triangles[t * 3] + 3);
                tileAreas.push_back(soup.areas[t]);
            }
            // A tile without geometry puts no layer into the cache, and the polygon pass later
            // finds nothing to build there.
            if (tileAreas.empty()) continue;

            TileScratch scratch;
            scratch.solid = rcAllocHeightfield();
            if (!scratch.solid ||
                !rcCreateHeightfield(&context, *scratch.solid, tile.width, tile.height, tile.bmin,
                                     tile.bmax, tile.cs, tile.ch))
                return fail("no memory for the height field");
            if (!rcRasterizeTriangles(
                    &context, soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3),
                    tileTriangles.data(), tileAreas.data(), static_cast<int>(tileAreas.size()),
                    *scratch.solid, tile.walkableClimb))
                return fail("the geometry could not be rasterized");
            // The order matters: this filter makes low steps walkable, and the two after it remove
            // ledges and places without headroom. Run later, it could bring back spans that should
            // have been tested by the others.
            rcFilterLowHangingWalkableObstacles(&context, tile.walkableClimb, *scratch.solid);
            rcFilterLedgeSpans(&context, tile.walkableHeight, tile.walkableClimb, *scratch.solid);
            rcFilterWalkableLowHeightSpans(&context, tile.walkableHeight, *scratch.solid);
            scratch.compact = rcAllocCompactHeightfield();
            if (!scratch.compact ||
                !rcBuildCompactHeightfield(&context, tile.walkableHeight, tile.walkableClimb,
                                           *scratch.solid, *scratch.compact))
                return fail("the compact height field could not be built");
            // Pulls the floor in by the walker's radius, so that queries can treat the walker as a
            // point.
            if (!rcErodeWalkableArea(&context, tile.walkableRadius, *scratch.compact))
                return fail("the walkable area could not be eroded");
            // The authored obstacles are part of the floor's shape, widened by the walker's
            // radius as the floor's own edges are.
            for (const NavObstacleBox& obstacle : geometry.obstacles) {
                // Marked after the erosion, which therefore does not widen these boxes; the radius
                // is added by hand. An obstacle at x = 10 of size 2 with a radius of 0.5 blocks
                // 8.5 to 11.5. The height is not widened.
                const Vector3 half = obstacle.size * 0.5f;
                const float lo[3] = {obstacle.center.x - half.x - s.agentRadius,
                                     obstacle.center.y - half.y,
                                     obstacle.center.z - half.z - s.agentRadius};
                const float hi[3] = {obstacle.center.x + half.x + s.agentRadius,
                                     obstacle.center.y + half.y,
                                     obstacle.center.z + half.z + s.agentRadius};
                rcMarkBoxArea(&context, lo, hi, RC_NULL_AREA, *scratch.compact);
            }
            scratch.layers = rcAllocHeightfieldLayerSet();
            if (!scratch.layers ||
                !rcBuildHeightfieldLayers(&context, *scratch.compact, tile.borderSize,
                                          tile.walkableHeight, *scratch.layers))
                return fail("the floor layers could not be built");
            // The tile limits of the cache and the mesh were computed with this many layers per
            // tile, so more cannot be let in.
            if (scratch.layers->nlayers > MaxLayersPerTile)
                return fail(
                    fmt::format("more than {} floors lie above one another", MaxLayersPerTile));
            for (int i = 0; i < scratch.layers->nlayers; ++i) {
                const rcHeightfieldLayer& layer = scratch.layers->layers[i];
                dtTileCacheLayerHeader header{};
                // The cache refuses a tile whose magic or version differs. Detour names its second
                // tile axis y, so `tz` goes into `ty`. Cell sizes and bounds are stored in single
                // bytes, which limits a tile to 255 cells on a side.
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = tz;
                header.tlayer = i;
                rcVcopy(header.bmin, layer.bmin);
                rcVcopy(header.bmax, layer.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int dataSize = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&result->parts->compressor, &header,
                                                         layer.heights, layer.areas, layer.cons,
                                                         &data, &dataSize)))
                    return fail("a tile could not be stored");
                if (dtStatusFailed(result->cache->addTile(data, dataSize,
                                                          DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    // With the free-data flag the cache owns the buffer once the tile is added;
                    // after a failure it still belongs to this code.
                    dtFree(data);
                    return fail("a tile could not be stored");
                }
            }
        }
    // Makes the first polygons from the cached layers. Update later repeats this work only for
    // tiles that obstacles touch.
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            if (dtStatusFailed(result->cache->buildNavMeshTilesAt(tx, tz, result->mesh)))
                return fail("the polygons could not be packed for Detour (too many vertices?)");
    // Happens when erosion leaves nothing, for example where the floor is narrower than twice the
    // walker's radius.
    if (result->PolygonCount() == 0) return fail("no floor is wide enough for a walker");

    result->query = dtAllocNavMeshQuery();
    if (!result->query || dtStatusFailed(result->query->init(result->mesh, QueryNodes)))
        return fail("the mesh query could not be set up");
    result->filter = std::make_unique<dtQueryFilter>();
    result->obstacles.reserve(64);
    // Unlike the geometry's own obstacles, which are baked into the layers, these go through the
    // cache and can be removed later. Handles are given out from 0 in the order of the span.
    for (const NavObstacleBox& obstacle : extraObstacles)
        if (result->AddObstacle(obstacle) < 0) return fail("too many obstacles");
    // Carves the queued obstacles before anyone queries the mesh, and uses up the recorded change,
    // so the next Update reports later changes only.
    result->Update();
    return {std::move(result), {}};
}

int NavMeshData::PolygonCount() const {
    int count = 0;
    // The const reference selects the public overload of `getTile`; the non-const one is private
    // in Detour. Slots without a header are empty.
    const dtNavMesh& detour = *mesh;
    for (int i = 0; i < detour.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = detour.getTile(i); tile && tile->header)
            count += tile->header->polyCount;
    return count;
}

// Counts layers, not grid squares: a square with two floors above one another counts twice.
int NavMeshData::TileCount() const {
    int count = 0;
    const dtNavMesh& detour = *mesh;
    for (int i = 0; i < detour.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = detour.getTile(i); tile && tile->header) ++count;
    return count;
}

// Grows one box around the changes since the last Update. The first change replaces the old
// bounds, which are stale by then. Changes at x 1..2 and 5..6 give 1..6, the gap included.
void NavMeshData::Widen(Vector3 lo, Vector3 hi) {
    if (!changed) {
        changedMin = lo;
        changedMax = hi;
        changed = true;
        return;
    }
    changedMin = {std::min(changedMin.x, lo.x), std::min(changedMin.y, lo.y),
                  std::min(changedMin.z, lo.z)};
    changedMax = {std::max(changedMax.x, hi.x), std::max(changedMax.y, hi.y),
                  std::max(changedMax.z, hi.z)};
}

// Queues the box, widened by the agent radius in x and z, and returns a handle for its pieces, or
// -1 when the cache refuses one. The mesh itself changes in Update.
NavMeshData::ObstacleHandle NavMeshData::AddObstacle(const NavObstacleBox& box) {
    const Vector3 half = box.size * 0.5f;
    const Vector3 lo{box.center.x - half.x - agentRadius, box.center.y - half.y,
                     box.center.z - half.z - agentRadius};
    const Vector3 hi{box.center.x + half.x + agentRadius, box.center.y + half.y,
                     box.center.z + half.z + agentRadius};
    ObstacleHandle handle;
    if (!freeHandles.empty()) {
        handle = freeHandles.back();
        freeHandles.pop_back();
    } else {
        handle = static_cast<ObstacleHandle>(obstacles.size());
        obstacles.emplace_back();
    }
    // The reference stays valid through the rest of the method because `obstacles` does not grow
    // after this point.
    std::vector<unsigned int>& pieces = obstacles[static_cast<std::size_t>(handle)];
    pieces.clear();
    // The cache marks an obstacle in at most a few tiles: a wide one goes in as one piece per
    // tile it spans.
    const float* origin = cache->getParams()->orig;
    // Splits a range at the tile borders. With tiles of 10 from 0, the range 8..23 becomes 8..10,
    // 10..20 and 20..23. Nested for x and z, three by two ranges make six pieces. An empty range
    // gives none.
    auto cut = [&](float from, float to, float start, auto&& each) {
        for (float a = from; a < to;) {
            const float edge = start + (std::floor((a - start) / tileSize) + 1) * tileSize;
            const float b = std::min(to, edge);
            each(a, b);
            a = b;
        }
    };
    bool ok = true;
    cut(lo.x, hi.x, origin[0], [&](float x0, float x1) {
        cut(lo.z, hi.z, origin[2], [&](float z0, float z1) {
            // The callbacks cannot leave the loops in `cut`, so after a failure the remaining
            // cells are passed over.
            if (!ok) return;
            const float pmin[3] = {x0, lo.y, z0};
            const float pmax[3] = {x1, hi.y, z1};
            dtObstacleRef ref = 0;
            dtStatus status = cache->addBoxObstacle(pmin, pmax, &ref);
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
                // Too many changes queued in one frame: apply them, then queue this one.
                Update();
                status = cache->addBoxObstacle(pmin, pmax, &ref);
            }
            if (dtStatusFailed(status))
                ok = false;
            else
                pieces.push_back(ref);
        });
    });
    // Besides growing the box, this sets the flag without which Update returns before it reaches
    // the cache.
    Widen(lo, hi);
    if (!ok) {
        // Takes back the pieces that were accepted and frees the handle, so a refused obstacle
        // leaves nothing behind.
        RemoveObstacle(handle);
        return -1;
    }
    return handle;
}

void NavMeshData::RemoveObstacle(ObstacleHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= obstacles.size()) return;
    std::vector<unsigned int>& pieces = obstacles[static_cast<std::size_t>(handle)];
    for (unsigned int ref : pieces) {
        // The cache is asked for the bounds before the removal, while the ref still resolves. They
        // already include the agent radius, so the area reported as changed matches the one that
        // was blocked.
        if (const dtTileCacheObstacle* obstacle = cache->getObstacleByRef(ref)) {
            float lo[3], hi[3];
            cache->getObstacleBounds(obstacle, lo, hi);
            Widen({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
        }
        if (dtStatusDetail(cache->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) {
            Update();
            cache->removeObstacle(ref);
        }
    }
    pieces.clear();
    freeHandles.push_back(handle);
}

// Returns nothing when no obstacle was added or removed. Otherwise it hands out the collected box,
// which is then used up, so a caller has to pass it on to whatever depends on the mesh. `tiles`
// counts the successful calls to the cache.
std::optional<NavMeshData::Change> NavMeshData::Update() {
    if (!changed) return std::nullopt;
    Change change{changedMin, changedMax, 0};
    changed = false;
    // Each call rebuilds one touched tile; the whole change is applied before anyone walks on.
    for (bool upToDate = false; !upToDate;) {
        if (dtStatusFailed(cache->update(0, mesh, &upToDate))) break;
        ++change.tiles;
    }
    return change;
}

// Const, yet it changes the shared filter: the mask of one query stays set until the next. Each
// query therefore has to call this before it searches.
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
    // A single bit for the polygon's area, in the same form as an area mask: area 3 gives 8.
    hit.mask = 1 << area;
    hit.hit = true;
    return hit;
}

// The search covers a cube, so its corners reach farther than `maxDistance`. With a limit of 1, a
// point 0.8 away in both x and z is found at about 1.13 and then rejected. NaN and values up to 0
// find nothing.
std::optional<NavMeshHit> NavMeshData::SamplePosition(Vector3 point, float maxDistance,
                                                      int areaMask) const {
    if (!(maxDistance > 0)) return std::nullopt;
    auto hit = FindNearest(point, {maxDistance, maxDistance, maxDistance}, areaMask);
    if (!hit || hit->distance > maxDistance) return std::nullopt;
    return hit;
}

// Snaps both ends to the mesh, finds a corridor of polygons between them and pulls it straight
// into corners. The path is emptied and marked invalid first, so each early return leaves it that
// way. Its first corner is the snapped start, which the agent's SetPath skips.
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
    // The corridor ends elsewhere when the target cannot be reached, or when it is cut off at
    // `MaxPathPolygons`. The end is then moved onto the last polygon reached, because the straight
    // path has to stay inside the corridor.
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

// Returns true when the way is blocked, and also when no mesh lies near `from`; in that case the
// hit sits at `from` itself.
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
    // Detour leaves t at a huge value when the ray reaches its end, so it is held at 1. From x = 0
    // to x = 10, a t of 0.3 puts the hit at 3. Height is interpolated between the ends and does
    // not follow the floor.
    const float k = blocked ? t : 1.0f;
    hit.position = {start[0] + (end[0] - start[0]) * k, start[1] + (end[1] - start[1]) * k,
                    start[2] + (end[2] - start[2]) * k};
    hit.normal = {normal[0], normal[1], normal[2]};
    hit.distance = Vector3::Distance(from, hit.position);
    hit.hit = blocked;
    return blocked;
}

}  // namespace Platform::Nav
