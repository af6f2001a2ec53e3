/*
 * Answers ray and sphere queries from a scene's Bullet world in terms of the engine's colliders.
 * Each query calls prepareQuery first, then runs a Bullet test whose callback filters the
 * candidates and collects the results. RayHits serves both the nearest-hit and the every-hit
 * query, while SphereOverlaps gathers records that are sorted and stripped of repeats afterwards.
 * The shorter overloads forward to those that fill the caller's storage.
 */
#include "platform/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/Convert.h"

namespace engine {

using detail::BulletWorld;
using detail::fromBullet;
using detail::toBullet;

namespace {

// Bullet cannot cast an endless ray; this is farther than any scene reaches.
constexpr float kLongestRay = 100000;

// A layer outside 0 to 31 has no bit in the mask and is never selected; the range test also keeps
// the shift valid. Layer 2 tests bit value 4, which the default ray mask has cleared.
bool selected(const Collider& collider, int layerMask) {
    const int layer = collider.gameObject().layer;
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

// Collects the hits a query wants, leaving out the colliders the ray starts in.
struct RayHits : btCollisionWorld::RayResultCallback {
    // castRay fills in these three, with direction at unit length; layerMask and triggers must be
    // set by the caller beforehand.
    Vector3 origin, direction;
    float length;
    int layerMask;
    QueryTriggerInteraction triggers;
    std::vector<RaycastHit>* all = nullptr;  // every hit goes here when given
    RaycastHit nearest;                      // else the nearest, with no list to allocate
    bool found = false;

    // Drops objects without a collider early. Layer and trigger are left to addSingleResult,
    // because the children of one body can differ in both and the child hit is not known yet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* first = BulletWorld::colliderOf(object, 0);
        return first != nullptr;
    }

    // Returning with m_closestHitFraction unchanged rejects a hit: the ray keeps its length and
    // whatever lies behind can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        // For a compound shape Bullet passes the child's number as the triangle index. Without
        // shape info the object has a single shape, number 0.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* collider = BulletWorld::colliderOf(result.m_collisionObject, child);
        if (!collider || !selected(*collider, layerMask)) return m_closestHitFraction;
        if (collider->isTrigger && triggers == QueryTriggerInteraction::Ignore)
            return m_closestHitFraction;
        // Tests the start of the ray, not the hit point. A mesh collider contains no point, so it
        // is never left out here.
        if (collider->containsPoint(origin)) return m_closestHitFraction;
        RaycastHit hit;
        // The fraction is a share of the whole ray: 0.25 of a 100 m ray is 25 m.
        hit.distance = result.m_hitFraction * length;
        hit.point = origin + direction * hit.distance;
        // A local normal is only rotated, not moved, as it is a direction.
        const btVector3 normal = normalInWorld
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        hit.normal = fromBullet(normal).normalized();
        hit.collider = collider;
        hit.rigidbody = collider->attachedRigidbody();
        hit.transform = &collider->transform();
        m_collisionObject = result.m_collisionObject;
        // The ray is not shortened here, otherwise Bullet would skip the hits behind this one.
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        nearest = hit;
        found = true;
        // Shortens the ray to this hit, so later hits count only if they are closer and the last
        // one kept is the nearest.
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }
};

void castRay(Scene& scene, Vector3 origin, Vector3 direction, float maxDistance, RayHits& ray) {
    BulletWorld& world = scene.system<PhysicsWorld>().bullet();
    // Must come before the test, so that colliders added or moved since the last step are found
    // where they are now.
    world.prepareQuery();
    ray.origin = origin;
    ray.direction = direction.normalized();
    // Turns the default infinite distance into a finite end point.
    ray.length = std::min(maxDistance, kLongestRay);
    ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    // Without a direction or a positive length there is no ray, and the query ends with no hits.
    // Written as a negation, the length test catches NaN too.
    if (ray.direction.sqrMagnitude() == 0 || !(ray.length > 0)) return;
    const Vector3 end = origin + ray.direction * ray.length;
    world.dynamics().rayTest(toBullet(origin), toBullet(end), ray);
}

struct SphereOverlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    int layerMask;
    // Refers to a list owned by the world, so repeated queries reuse its memory.
    std::vector<detail::ColliderRecord*>& found;

    SphereOverlaps(const btCollisionObject* p, int mask, std::vector<detail::ColliderRecord*>& f)
        : probe(p), layerMask(mask), found(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != probe;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // Bullet also reports pairs that are close but still apart; a distance of 0 counts as
        // touching.
        if (point.getDistance() > 0) return 0;
        // The probe can come on either side of the pair, so the record and child index are taken
        // from the other side.
        const bool probeFirst = first->getCollisionObject() == probe;
        auto* record = BulletWorld::recordOf(
            probeFirst ? second->getCollisionObject() : first->getCollisionObject(),
            probeFirst ? secondIndex : firstIndex);
        // Called once per contact point, so one collider can be added several times; OverlapSphere
        // removes the repeats.
        if (record && selected(*record->collider, layerMask)) found.push_back(record);
        return 0;
    }
};

}  // namespace

bool Physics::Raycast(Scene& scene, Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RayHits ray;
    ray.layerMask = layerMask;
    ray.triggers = triggers;
    castRay(scene, origin, direction, maxDistance, ray);
    // On a miss, hit keeps what the caller had in it.
    if (!ray.found) return false;
    hit = ray.nearest;
    return true;
}

bool Physics::Raycast(Scene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(scene, origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, Vector3 origin, Vector3 direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(scene, origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

int Physics::RaycastAll(Scene& scene, Vector3 origin, Vector3 direction,
                        std::vector<RaycastHit>& hits, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers) {
    // Cleared before the cast, so a ray that castRay refuses gives an empty list and 0.
    hits.clear();
    RayHits ray;
    ray.layerMask = layerMask;
    ray.triggers = triggers;
    ray.all = &hits;
    castRay(scene, origin, direction, maxDistance, ray);
    // Bullet reports hits in the order it visits objects, not by distance.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, Vector3 position, float radius,
                                              int layerMask) {
    std::vector<Collider*> colliders;
    OverlapSphere(scene, position, radius, colliders, layerMask);
    return colliders;
}

int Physics::OverlapSphere(Scene& scene, Vector3 position, float radius,
                           std::vector<Collider*>& colliders, int layerMask) {
    BulletWorld& world = scene.system<PhysicsWorld>().bullet();
    world.prepareQuery();
    // A zero or negative radius becomes a tiny sphere, so the query acts like a point test.
    btSphereShape shape(std::max(radius, 0.0001f));
    // The probe lives only in this call and is never added to the world.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(position)));
    // This list is shared by the world's overlap queries, so the result is copied out before
    // returning.
    std::vector<detail::ColliderRecord*>& found = world.queryRecords();
    found.clear();
    SphereOverlaps overlaps(&probe, layerMask, found);
    world.dynamics().contactTest(&probe, overlaps);
    // Creation order, once each.
    std::sort(found.begin(), found.end(),
              [](const auto* a, const auto* b) { return a->id < b->id; });
    // unique drops only neighbouring repeats, so it relies on the sort by id: records 3, 5, 3
    // become 3, 3, 5 and then 3, 5.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    colliders.clear();
    for (auto* record : found) colliders.push_back(record->collider);
    return static_cast<int>(colliders.size());
}

}  // namespace engine
