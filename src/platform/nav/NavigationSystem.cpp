/*
 * Links agents to surfaces through non-owning pointers, so both must remove themselves before they
 * go. Agents ask navMesh for the mesh, and lateUpdate moves them.
 */
#include "platform/nav/NavigationSystem.h"

#include <algorithm>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

namespace engine {

void NavigationSystem::add(NavMeshSurface& surface) {
    surfaces_.push_back(&surface);
}

void NavigationSystem::remove(NavMeshSurface& surface) {
    std::erase(surfaces_, &surface);
}

void NavigationSystem::add(NavMeshAgent& agent) {
    // A duplicate entry would move the agent twice per frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void NavigationSystem::remove(NavMeshAgent& agent) {
    // Nulling instead of erasing keeps the indices steady if an agent leaves during lateUpdate's
    // loop, which drops the nulls afterwards.
    std::replace(agents_.begin(), agents_.end(), &agent, static_cast<NavMeshAgent*>(nullptr));
}

const NavMesh* NavigationSystem::navMesh() {
    for (NavMeshSurface* surface : surfaces_)
        if (surface->navMesh()) return surface->navMesh();
    // An agent may ask in the frame the surface wakes, before its Start.
    for (NavMeshSurface* surface : surfaces_)
        if (surface->buildOnStart && surface->BuildNavMesh()) return surface->navMesh();
    return nullptr;
}

void NavigationSystem::lateUpdate(float deltaTime) {
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]) agents_[i]->move(deltaTime);
    std::erase(agents_, nullptr);
}

}  // namespace engine
