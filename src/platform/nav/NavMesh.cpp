/*
 * Builds a walkable surface from triangles with Recast and answers position and path queries on it
 * with Detour. Build runs the voxel stages in buildPolygons, packs the polygons into one block of
 * Detour data, and sets up a mesh and a query over it. SamplePosition and FindPath both go through
 * nearest(), which snaps a free position onto a polygon. Although these methods are const, path
 * searches use working nodes inside the shared query_, so two threads must not search one NavMesh
 * at the same time.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {

// nearest() hands references out as unsigned int, so 64-bit ones would lose their upper half
// there.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "polygon references are 32-bit here");

constexpr unsigned short kWalkableFlag = 1;
// Size of the query's node pool. When a search uses it up, findPath gives the best partial path
// found so far.
constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolygons = 256;
// In world units. FindPath uses it at both ends, and nearest() falls back to it for a range of
// zero or less.
constexpr float kDefaultSearchRange = 2;

// Recast's working data, freed on every way out of the build.
struct Working {
    // Each stage reads the one before it: voxels, compact open space, region outlines, convex
    // polygons, then their height detail.
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~Working() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

// Turns settings in world units into Recast's cell counts, rounding against the agent so that it
// never gets a gap too tight. With cellHeight 0.25, a height of 1.9 needs 8 cells (7.6 rounded up)
// and a climb of 0.4 allows 1 (1.6 rounded down). cellSize and cellHeight must be above zero, as
// both are divisors.
rcConfig configure(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    // Counted in cells, so edges are split at about 12 world units whatever the resolution: 24
    // cells at a cell size of 0.5.
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas are in cells too: isolated regions below 64 cells are dropped, and those below
    // 400 are merged into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 6 * config.cs;
    config.detailSampleMaxError = config.ch;
    // The bounds come first because the grid's width and height are computed from them.
    rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Walkable triangles keep their ground where the slope allows; the rest only block.
std::vector<unsigned char> areasOf(const NavMeshGeometry& geometry, const rcConfig& config,
                                   rcContext& context) {
    const int count = geometry.triangleCount();
    // Starts as null everywhere because the marking call sets only the triangles that are flat
    // enough and leaves the others untouched.
    std::vector<unsigned char> areas(static_cast<std::size_t>(count), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(),
                            geometry.vertexCount(), geometry.triangles.data(), count, areas.data());
    // Has to follow the slope test, which would otherwise mark these triangles walkable again.
    for (int i = 0; i < count; ++i)
        if (!geometry.walkable[static_cast<std::size_t>(i)])
            areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    return areas;
}

bool buildPolygons(const NavMeshGeometry& geometry, rcConfig& config, Working& work,
                   std::string& error) {
    // Recast's own logging and timing are off; failures reach the caller through error.
    rcContext context(false);
    // 1. Rasterise the triangles into a voxel field.
    if (!rcCreateHeightfield(&context, *work.heightfield, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch)) {
        // The grid needs an entry for every column, so halving cellSize over the same ground takes
        // four times as many.
        error = "the navigation area is too large to sample";
        return false;
    }
    const std::vector<unsigned char> areas = areasOf(geometry, config, context);
    rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.vertexCount(),
                         geometry.triangles.data(), areas.data(), geometry.triangleCount(),
                         *work.heightfield, config.walkableClimb);
    // 2. Drop ground an agent cannot stand on: under overhangs, at ledges, below low ceilings.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *work.heightfield);
    // Runs after the low-obstacle filter, which can make spans walkable again and would undo the
    // ledges removed here.
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *work.heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *work.heightfield);
    // 3. Keep the agent's radius away from edges, then split the ground into regions.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb,
                                   *work.heightfield, *work.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *work.compact) ||
        !rcBuildDistanceField(&context, *work.compact) ||
        !rcBuildRegions(&context, *work.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        // Erosion precedes the distance field so that regions, which grow from that field, hold
        // only ground where the agent's centre fits.
        error = "the walkable ground could not be divided into regions";
        return false;
    }
    // 4. Outline the regions and turn them into convex polygons with height detail.
    if (!rcBuildContours(&context, *work.compact, config.maxSimplificationError, config.maxEdgeLen,
                         *work.contours) ||
        !rcBuildPolyMesh(&context, *work.contours, config.maxVertsPerPoly, *work.polygons) ||
        !rcBuildPolyMeshDetail(&context, *work.polygons, *work.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *work.detail)) {
        error = "the walkable ground could not be turned into polygons";
        return false;
    }
    // The stages can all succeed and still leave nothing, for example when erosion removes every
    // narrow strip.
    if (work.polygons->npolys == 0) {
        error = "no walkable ground wide enough for the agent";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry,
                                        const NavMeshBuildSettings& settings, std::string& error) {
    if (geometry.triangleCount() == 0) {
        error = "no geometry to build from";
        return nullptr;
    }
    rcConfig config = configure(geometry, settings);
    Working work;
    // On failure error is already set, and work frees whatever the stages had allocated.
    if (!buildPolygons(geometry, config, work, error)) return nullptr;

    rcPolyMesh& polygons = *work.polygons;
    // The default dtQueryFilter accepts only polygons with at least one flag set, so without this
    // step no query would find any ground.
    for (int i = 0; i < polygons.npolys; ++i)
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // The pointers below borrow arrays owned by work. dtCreateNavMeshData copies them into its own
    // block, so work may be freed when Build returns.
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = work.detail->meshes;
    params.detailVerts = work.detail->verts;
    params.detailVertsCount = work.detail->nverts;
    params.detailTris = work.detail->tris;
    params.detailTriCount = work.detail->ntris;
    // World units here, unlike the cell counts of the same names in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    // Polygon vertices are stored as cell steps from bmin; Detour needs both sizes to turn them
    // back into positions.
    params.cs = config.cs;
    params.ch = config.ch;
    // The bounding-volume tree lets nearest-polygon lookups skip most of the mesh instead of
    // testing each polygon.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the navigation mesh data could not be made";
        return nullptr;
    }
    std::unique_ptr<NavMesh> built(new NavMesh());
    built->mesh_ = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands data to the mesh, which frees it on destruction, but only once init
    // has succeeded.
    if (dtStatusFailed(built->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        // The mesh did not take the block, so it is still owned here.
        dtFree(data);
        error = "the navigation mesh could not be loaded";
        return nullptr;
    }
    built->query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(built->query_->init(built->mesh_, kMaxQueryNodes))) {
        error = "the navigation query could not be set up";
        return nullptr;
    }
    return built;
}

NavMesh::~NavMesh() {
    // The query holds a pointer to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Finds the polygon closest to position and the point on it. Returns false and leaves both outputs
// unchanged when the search box touches no polygon.
bool NavMesh::nearest(Vector3 position, float searchRange, unsigned int& polygon,
                      Vector3& point) const {
    const float range = searchRange > 0 ? searchRange : kDefaultSearchRange;
    // Half sizes of the box, twice as tall as wide: a range of 2 searches 2 to each side and 4 up
    // and down.
    const float extents[3] = {range, range * 2, range};
    const float center[3] = {position.x, position.y, position.z};
    float found[3];
    dtQueryFilter filter;
    dtPolyRef reference = 0;
    // Finding nothing still counts as success in Detour and leaves the reference at 0, so both
    // tests are needed.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &reference, found)) ||
        reference == 0)
        return false;
    polygon = reference;
    point = {found[0], found[1], found[2]};
    return true;
}

bool NavMesh::SamplePosition(Vector3 position, float searchRange, Vector3& onMesh) const {
    unsigned int polygon = 0;
    return nearest(position, searchRange, polygon, onMesh);
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a straight
// line through it to get the corners. Returns how many were written, the first being the snapped
// start, or 0 when an end has no ground nearby or no path comes back.
int NavMesh::FindPath(Vector3 start, Vector3 end, Vector3* corners, int maxCorners) const {
    unsigned int startPolygon = 0, endPolygon = 0;
    Vector3 from, to;
    if (!nearest(start, kDefaultSearchRange, startPolygon, from) ||
        !nearest(end, kDefaultSearchRange, endPolygon, to))
        return 0;
    const float source[3] = {from.x, from.y, from.z};
    // Not const, because a partial path replaces it with a point that can be reached.
    float goal[3] = {to.x, to.y, to.z};
    dtQueryFilter filter;
    dtPolyRef path[kMaxPathPolygons];
    int pathCount = 0;
    query_->findPath(startPolygon, endPolygon, source, goal, &filter, path, &pathCount,
                     kMaxPathPolygons);
    if (pathCount == 0) return 0;
    // A partial path ends on the last polygon reached: aim at its point nearest the goal.
    if (path[pathCount - 1] != endPolygon) {
        // A copy, so that the call does not read its input from the array it writes to. The same
        // branch handles a path cut off at kMaxPathPolygons.
        const float wanted[3] = {goal[0], goal[1], goal[2]};
        query_->closestPointOnPoly(path[pathCount - 1], wanted, goal, nullptr);
    }
    float points[kMaxCorners * 3];
    int cornerCount = 0;
    // Keeps the result within both the local points buffer and the caller's array; corners that do
    // not fit are left out from the far end.
    const int limit = maxCorners < kMaxCorners ? maxCorners : kMaxCorners;
    query_->findStraightPath(source, goal, path, pathCount, points, nullptr, nullptr, &cornerCount,
                             limit);
    // Detour packs positions as x, y, z triples, so corner 2 starts at points[6].
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = {points[i * 3], points[i * 3 + 1], points[i * 3 + 2]};
    return cornerCount;
}

}  // namespace engine
