#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMesh.h"

namespace engine {

// Walks its object along the shortest path over the scene's navigation mesh to a destination,
// speeding up by acceleration up to speed, braking to arrive, turning to face its way by
// angularSpeed, and stopping stoppingDistance short. Moves after the frame's updates
// (NavigationSystem). Paths are found at once: there is no pending state.
class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;
    float stoppingDistance = 0;
    bool autoBraking = true;
    bool updateRotation = true;

    void OnEnable() override;
    void OnDisable() override;

    // False (and the old path dropped) when there is no navigation mesh or the destination is
    // not near it. An unreachable destination gives a path to the nearest reachable point.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();
    // Stopped agents stand still at once and keep their path; resuming walks it on.
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool stopped);
    bool hasPath() const { return cornerCount_ > 0; }
    // Along the path from where the agent stands; infinite without a path.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    // Puts the agent on the mesh point nearest position, dropping its path.
    bool Warp(Vector3 position);

    // One movement step (NavigationSystem calls it).
    void move(float deltaTime);

    static void describe(Describe<NavMeshAgent>& d);

private:
    const NavMesh* navMesh();
    void turnToward(Vector3 direction, float deltaTime);

    Vector3 destination_;
    std::array<Vector3, NavMesh::kMaxCorners> corners_{};
    int cornerCount_ = 0;
    int nextCorner_ = 0;
    Vector3 velocity_;
    bool stopped_ = false;
};

}  // namespace engine
