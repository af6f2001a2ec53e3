#pragma once

#include <vector>

#include "platform/core/SceneSystem.h"

namespace engine {

class NavMesh;
class NavMeshAgent;
class NavMeshSurface;
class Scene;

// Knows the scene's navigation surfaces and moves its live agents after the frame's updates,
// in scaled time.
class NavigationSystem final : public SceneSystem {
public:
    explicit NavigationSystem(Scene& /*scene*/) {}

    void add(NavMeshSurface& surface);
    void remove(NavMeshSurface& surface);
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

    // The first surface's mesh that has been built, building a surface that is due to build
    // on start but has not yet; null when there is none.
    const NavMesh* navMesh();

    void lateUpdate(float deltaTime) override;

private:
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;  // removed entries are null until the pass ends
};

}  // namespace engine
