#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/nav/NavMesh.h"

namespace engine {

// Builds the scene's navigation mesh from every active NavMeshWalkable and from triangles
// given in code, when it starts (buildOnStart) or when BuildNavMesh is called. Agents use the
// first built surface of their scene. A failed build is logged and leaves no mesh.
class NavMeshSurface final : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    bool buildOnStart = true;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // World-space triangles to add to every later build.
    void addGeometry(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                     bool walkable);
    bool BuildNavMesh();
    void buildNavMesh() { BuildNavMesh(); }  // the command form
    // Null until a build succeeds.
    const NavMesh* navMesh() const { return navMesh_.get(); }

    static void describe(Describe<NavMeshSurface>& d);

private:
    NavMeshGeometry extra_;
    std::unique_ptr<NavMesh> navMesh_;
};

}  // namespace engine
