#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// What the agents that use a navigation mesh are like, and how finely it is sampled.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;  // degrees
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
};

// A built navigation mesh (one Detour tile) with its path queries.
class NavMesh {
public:
    static constexpr int kMaxCorners = 256;

    // Null with a reason in error when the geometry gives no walkable ground.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshBuildSettings& settings, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The closest point of the mesh within searchRange (horizontally; twice that vertically).
    bool SamplePosition(Vector3 position, float searchRange, Vector3& onMesh) const;
    // The corners of the straight path from start to end, both snapped to the mesh; the path
    // ends at the reachable point nearest to end when end cannot be reached. Returns the
    // corner count, 0 when there is no path.
    int FindPath(Vector3 start, Vector3 end, Vector3* corners, int maxCorners) const;

private:
    NavMesh() = default;
    bool nearest(Vector3 position, float searchRange, unsigned int& polygon, Vector3& point) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
