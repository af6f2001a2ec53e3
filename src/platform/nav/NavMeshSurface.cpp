/*
 * Gathers triangles from code and from the scene's NavMeshWalkable components and builds them into
 * one owned mesh. Awake registers the surface with NavigationSystem, which may build it on demand
 * before Start runs. Agents reach the mesh through that system until OnDestroy withdraws the
 * surface.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshWalkable.h"
#include "platform/nav/NavigationSystem.h"

namespace engine {

void NavMeshSurface::describe(Describe<NavMeshSurface>& d) {
    d.field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .field("cellSize", &NavMeshSurface::cellSize)
        .field("cellHeight", &NavMeshSurface::cellHeight)
        .field("buildOnStart", &NavMeshSurface::buildOnStart)
        .command("BuildNavMesh", &NavMeshSurface::buildNavMesh);
}

void NavMeshSurface::Awake() {
    scene().system<NavigationSystem>().add(*this);
}

void NavMeshSurface::OnDestroy() {
    if (auto* system = scene().findSystem<NavigationSystem>()) system->remove(*this);
}

void NavMeshSurface::Start() {
    // An agent's early request may already have built the mesh, so it is not built twice.
    if (buildOnStart && !navMesh_) BuildNavMesh();
}

void NavMeshSurface::addGeometry(const std::vector<Vector3>& vertices,
                                 const std::vector<int>& triangles, bool walkable) {
    extra_.addTriangles(vertices, triangles, walkable);
}

bool NavMeshSurface::BuildNavMesh() {
    // Working on a copy keeps the walkable boxes out of extra_; otherwise each rebuild would add
    // them again.
    NavMeshGeometry geometry = extra_;
    for (NavMeshWalkable* source : scene().FindObjectsOfType<NavMeshWalkable>())
        source->appendTo(geometry);
    const NavMeshBuildSettings settings{agentRadius,   agentHeight, agentMaxClimb,
                                        agentMaxSlope, cellSize,    cellHeight};
    std::string error;
    // This frees the previous mesh even when the build fails, so no caller may keep a pointer to
    // it across a build.
    navMesh_ = NavMesh::Build(geometry, settings, error);
    if (!navMesh_)
        engine().log().warning("NavMeshSurface on " + gameObject().path() + ": " + error);
    return navMesh_ != nullptr;
}

ENGINE_REGISTER_COMPONENT(NavMeshSurface);

}  // namespace engine
