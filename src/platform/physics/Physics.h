#pragma once

#include <limits>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;
class Transform;

struct RaycastHit {
    Vector3 point = Vector3::zero();
    Vector3 normal = Vector3::zero();
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    Transform* transform = nullptr;  // of the collider's object
};

enum class QueryTriggerInteraction { Ignore, Collide };

// Queries against a scene's colliders, as they stand after the last step, with any collider
// added since and any static collider or trigger moved since; a body moved by code is found at
// its new place after the next step. From a component: Physics::Raycast(scene(), ...).
// Layer masks select objects by GameObject::layer; the default leaves out layer 2 ("Ignore
// Raycast"), which the scenes give to objects no ray may stop at. Rays hit trigger colliders
// unless told QueryTriggerInteraction::Ignore. A ray that starts inside a collider does not
// report that collider. Wheel colliders have no shape and are never found.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance.
    static bool Raycast(Scene& scene, Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(Scene& scene, Vector3 origin, Vector3 direction,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Scene& scene, Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The same into a list the caller keeps, so that a query made every step reuses its
    // memory; returns how many hits there are.
    static int RaycastAll(Scene& scene, Vector3 origin, Vector3 direction,
                          std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                          int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider that touches or lies within the sphere, triggers included, each once in
    // a stable order.
    static std::vector<Collider*> OverlapSphere(Scene& scene, Vector3 position, float radius,
                                                int layerMask = kAllLayers);
    // The same into a list the caller keeps; returns how many colliders there are.
    static int OverlapSphere(Scene& scene, Vector3 position, float radius,
                             std::vector<Collider*>& colliders, int layerMask = kAllLayers);
};

}  // namespace engine
