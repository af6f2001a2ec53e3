/*
 * Moves an object along path corners copied from the scene's navigation mesh. SetDestination fills
 * corners_ and sets nextCorner_ to the first one to walk to; move then advances the transform and
 * that index step by step. A cornerCount_ of 0 means no path, whatever corners_ still holds.
 * velocity_ carries the speed from one step into the next, so standing still has to zero it.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavigationSystem.h"

namespace engine {

namespace {
constexpr float kWarpRange = 2;
constexpr float kArrived = 1e-4f;
}  // namespace

void NavMeshAgent::describe(Describe<NavMeshAgent>& d) {
    d.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .command("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    scene().system<NavigationSystem>().add(*this);
}

void NavMeshAgent::OnDisable() {
    velocity_ = Vector3::zero();
    if (auto* system = scene().findSystem<NavigationSystem>()) system->remove(*this);
}

const NavMesh* NavMeshAgent::navMesh() {
    return scene().system<NavigationSystem>().navMesh();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    destination_ = target;
    const NavMesh* mesh = navMesh();
    // The limit passed here is the size of corners_, so a path cannot overrun the array.
    cornerCount_ =
        mesh ? mesh->FindPath(transform().position(), target, corners_.data(), NavMesh::kMaxCorners)
             : 0;
    nextCorner_ = cornerCount_ > 1 ? 1 : 0;  // corner 0 is where the agent stands
    return cornerCount_ > 0;
}

void NavMeshAgent::ResetPath() {
    cornerCount_ = 0;
    nextCorner_ = 0;
    velocity_ = Vector3::zero();
}

void NavMeshAgent::setIsStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) velocity_ = Vector3::zero();
}

// On failure the position and the current path stay as they were.
bool NavMeshAgent::Warp(Vector3 position) {
    const NavMesh* mesh = navMesh();
    Vector3 onMesh;
    if (!mesh || !mesh->SamplePosition(position, kWarpRange, onMesh)) return false;
    transform().setPosition(onMesh);
    ResetPath();
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (cornerCount_ == 0) return Mathf::Infinity;
    float distance = 0;
    Vector3 from = transform().position();
    for (int i = nextCorner_; i < cornerCount_; ++i) {
        distance += Vector3::Distance(from, corners_[static_cast<std::size_t>(i)]);
        from = corners_[static_cast<std::size_t>(i)];
    }
    return distance;
}

void NavMeshAgent::move(float deltaTime) {
    // The velocity below is divided by deltaTime, so a zero step must leave here.
    if (cornerCount_ == 0 || stopped_ || deltaTime <= 0) return;
    // 1. Arrived: stand still, keeping the path.
    const float remaining = remainingDistance();
    // kArrived keeps a stoppingDistance of 0 from demanding an exact hit on the last corner.
    if (remaining <= std::max(stoppingDistance, kArrived)) {
        velocity_ = Vector3::zero();
        return;
    }
    // 2. The speed for this step: accelerate, and brake so as to stop where the path ends.
    const float toStop = remaining - stoppingDistance;
    float pace = std::min(velocity_.magnitude() + acceleration * deltaTime, speed);
    // Braking from v takes v² / (2 * acceleration) of distance, solved here for v: with
    // acceleration 8 and 0.25 left, the limit is 2, plus one step's acceleration.
    if (autoBraking)
        pace = std::min(pace, std::sqrt(2 * acceleration * toStop) + acceleration * deltaTime);
    float step = std::min(pace * deltaTime, toStop);
    // 3. Walk along the corners, passing as many as the step reaches.
    Vector3 position = transform().position();
    const Vector3 start = position;
    // With a step of 0.5 and a corner 0.3 away, the agent reaches it and spends 0.2 on the next
    // leg. The index stays on the last corner, so remainingDistance still measures to it.
    while (step > 0 && nextCorner_ < cornerCount_) {
        const Vector3 corner = corners_[static_cast<std::size_t>(nextCorner_)];
        const float toCorner = Vector3::Distance(position, corner);
        if (toCorner <= step) {
            position = corner;
            step -= toCorner;
            if (nextCorner_ < cornerCount_ - 1)
                ++nextCorner_;
            else
                break;
        } else {
            position = Vector3::MoveTowards(position, corner, step);
            step = 0;
        }
    }
    // Taken from the straight displacement, so rounding a corner gives less than pace, and the
    // next step accelerates from that lower speed.
    velocity_ = (position - start) / deltaTime;
    transform().setPosition(position);
    // 4. Face the way of travel.
    if (updateRotation) turnToward(position - start, deltaTime);
}

void NavMeshAgent::turnToward(Vector3 direction, float deltaTime) {
    const Vector3 flat(direction.x, 0, direction.z);
    // Travel that is almost purely vertical has no heading to face, so the rotation is kept.
    if (flat.sqrMagnitude() < 1e-10f) return;
    const Quaternion facing = Quaternion::LookRotation(flat);
    transform().setRotation(
        Quaternion::RotateTowards(transform().rotation(), facing, angularSpeed * deltaTime));
}

ENGINE_REGISTER_COMPONENT(NavMeshAgent);

}  // namespace engine
