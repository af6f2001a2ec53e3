#include "platform/physics/detail/ContactReporter.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/EventSink.h"
#include "platform/core/GameObject.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/Convert.h"

namespace engine::detail {

namespace {

// Contacts closer than this count as touching (Bullet keeps points a little apart too).
constexpr btScalar kTouching = 0.005f;

// How far apart a contact's two points stand now the step has moved the bodies. Bullet
// measures before the move, so a point found ahead of a body that then stopped on it reads
// as a gap though the two touch.
btScalar distanceAfterStep(const btPersistentManifold& manifold, const btManifoldPoint& point) {
    const btVector3 onA = manifold.getBody0()->getWorldTransform() * point.m_localPointA;
    const btVector3 onB = manifold.getBody1()->getWorldTransform() * point.m_localPointB;
    return (onA - onB).dot(point.m_normalWorldOnB);
}

// Calls visit(manifold, point) for every contact point the last step left that touched before
// the bodies moved or touches after.
template <class Visit>
void forEachTouchingPoint(BulletWorld& world, Visit visit) {
    btDispatcher& dispatcher = *world.dynamics().getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (std::min(point.getDistance(), distanceAfterStep(manifold, point)) <= kTouching)
                visit(manifold, point);
        }
    }
}

// A contact point names one compound child on each side, so a manifold, which holds at most
// this many points, yields at most as many distinct pairs of colliders.
constexpr std::size_t kMostPairsPerManifold = MANIFOLD_CACHE_SIZE;

// Room each collision's contact list starts with: two full manifolds, as a pair of compounds
// touching on two children makes.
constexpr std::size_t kContactsPerCollision = 2 * MANIFOLD_CACHE_SIZE;

// Makes room for count entries, and as many again: a step busier than any before grows the
// lists once, before the step's entries go in, rather than entry by entry while play goes on.
template <class T>
void keepRoomFor(std::vector<T>& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(2 * count);
}

GameObject& bodyObject(Collider& collider) {
    if (Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

}  // namespace

void ContactReporter::uniqueSorted(std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

void ContactReporter::collect(BulletWorld& world) {
    const bool anyMoved = std::exchange(world.movedSinceContacts_, false);
    collectTriggers(world, anyMoved);
    collectCollisions(world, anyMoved);
}

void ContactReporter::collectTriggers(BulletWorld& world, bool anyMoved) {
    // Unchanged pairs found what they found before: no trigger was entered or left.
    if (!world.triggerPairs_.update(world.dynamics(), anyMoved) && !triggersForgotten_) return;
    triggersForgotten_ = false;
    triggersNow_.clear();
    const std::size_t overlaps = world.triggerPairs_.overlapCount();
    // Swapped with triggersNow_ at the end: both hold the same room.
    keepRoomFor(triggersNow_, overlaps);
    keepRoomFor(triggers_, overlaps);
    keepRoomFor(scratchPairs_, std::max(overlaps, triggers_.size()));
    world.triggerPairs_.forEachOverlap([&](const ColliderRecord& trigger, ColliderRecord& other) {
        // A pair needs a body on at least one side.
        if (!trigger.attached && !other.attached) return;
        // A body's own trigger never meets the body it belongs to.
        if (trigger.attached &&
            trigger.collider->attachedRigidbody() == other.collider->attachedRigidbody())
            return;
        // Two triggers meet once, from the older one's side.
        if (other.collider->isTrigger && other.id < trigger.id) return;
        triggersNow_.push_back({trigger.id, other.id, trigger.collider, other.collider});
    });
    uniqueSorted(triggersNow_);
    std::set_difference(triggersNow_.begin(), triggersNow_.end(), triggers_.begin(),
                        triggers_.end(), std::back_inserter(scratchPairs_));
    keepRoomFor(notices_, notices_.size() + scratchPairs_.size());
    for (const Pair& started : scratchPairs_)
        notices_.push_back({Kind::TriggerEnter, started.a, started.b});
    scratchPairs_.clear();
    std::set_difference(triggers_.begin(), triggers_.end(), triggersNow_.begin(),
                        triggersNow_.end(), std::back_inserter(scratchPairs_));
    keepRoomFor(notices_, notices_.size() + scratchPairs_.size());
    for (const Pair& ended : scratchPairs_)
        notices_.push_back({Kind::TriggerExit, ended.a, ended.b});
    scratchPairs_.clear();
    std::swap(triggers_, triggersNow_);
}

void ContactReporter::collectCollisions(BulletWorld& world, bool anyMoved) {
    // Where nothing moved, Bullet finds the contacts it found before: none began.
    const int manifolds = world.dynamics().getDispatcher()->getNumManifolds();
    if (!anyMoved && manifolds == manifoldsSeen_) return;
    manifoldsSeen_ = manifolds;
    touchingNow_.clear();
    const std::size_t most =
        kMostPairsPerManifold *
        static_cast<std::size_t>(world.dynamics().getDispatcher()->getNumManifolds());
    // Swapped with touchingNow_ at the end: both hold the same room.
    keepRoomFor(touchingNow_, most);
    keepRoomFor(touching_, most);
    keepRoomFor(scratchPairs_, most);
    forEachTouchingPoint(
        world, [&](const btPersistentManifold& manifold, const btManifoldPoint& point) {
            ColliderRecord* a = world.recordOf(manifold.getBody0(), point.m_index0);
            ColliderRecord* b = world.recordOf(manifold.getBody1(), point.m_index1);
            if (!a || !b) return;
            Pair pair{a->id, b->id, a->collider, b->collider};
            if (pair.second < pair.first) pair = {b->id, a->id, b->collider, a->collider};
            touchingNow_.push_back(pair);
        });
    uniqueSorted(touchingNow_);
    std::set_difference(touchingNow_.begin(), touchingNow_.end(), touching_.begin(),
                        touching_.end(), std::back_inserter(scratchPairs_));
    keepRoomFor(notices_, notices_.size() + scratchPairs_.size());
    keepRoomFor(collisions_, collisionsUsed_ + 2 * scratchPairs_.size());
    for (const Pair& started : scratchPairs_) queueCollision(world, started);
    scratchPairs_.clear();
    std::swap(touching_, touchingNow_);
}

void ContactReporter::nextCollision() {
    if (collisionsUsed_ == collisions_.size())
        collisions_.emplace_back().contacts.reserve(kContactsPerCollision);
    collisions_[collisionsUsed_++].contacts.clear();
}

void ContactReporter::queueCollision(BulletWorld& world, const Pair& pair) {
    const std::size_t first = collisionsUsed_;
    nextCollision();
    nextCollision();
    // Taken after both are made: making the second may move the first.
    Collision& seenByA = collisions_[first];
    Collision& seenByB = collisions_[first + 1];
    // Contact points of this pair, from every manifold between the two objects.
    forEachTouchingPoint(
        world, [&](const btPersistentManifold& manifold, const btManifoldPoint& point) {
            Collider* c0 = world.colliderOf(manifold.getBody0(), point.m_index0);
            Collider* c1 = world.colliderOf(manifold.getBody1(), point.m_index1);
            const bool straight = c0 == pair.a && c1 == pair.b;
            if (!straight && !(c0 == pair.b && c1 == pair.a)) return;
            // Bullet's normal on B points from B toward A.
            const Vector3 normalTowardA = fromBullet(point.m_normalWorldOnB) * (straight ? 1 : -1);
            const Vector3 at =
                fromBullet(straight ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
            seenByA.contacts.push_back({at, normalTowardA, point.getDistance(), pair.a, pair.b});
            seenByB.contacts.push_back(
                {at, normalTowardA * -1.0f, point.getDistance(), pair.b, pair.a});
        });
    // Closing velocity from the velocities before the step that made the contact.
    const Vector3 at = seenByA.contacts.empty() ? Vector3::zero() : seenByA.contacts[0].point;
    auto pointVelocity = [&](Collider* collider) {
        const BodyRecord* body = world.bodyRecordOf(collider->attachedRigidbody());
        if (!body) return Vector3::zero();
        const btVector3 arm = toBullet(at) - body->centerBeforeStep;
        return fromBullet(body->velocityBeforeStep + body->angularVelocityBeforeStep.cross(arm));
    };
    const Vector3 velocityA = pointVelocity(pair.a), velocityB = pointVelocity(pair.b);
    auto fill = [](Collision& collision, Collider* other, Vector3 relative) {
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.gameObject = &other->gameObject();
        collision.transform = &other->transform();
        collision.relativeVelocity = relative;
    };
    fill(seenByA, pair.b, velocityB - velocityA);
    fill(seenByB, pair.a, velocityA - velocityB);
    notices_.push_back({Kind::CollisionEnter, pair.a, pair.b, first});
}

void ContactReporter::forget(const ColliderRecord& record, bool reportExits) {
    auto involves = [&](const Pair& pair) {
        return pair.first == record.id || pair.second == record.id;
    };
    for (const Pair& pair : triggers_)
        if (reportExits && involves(pair)) notices_.push_back({Kind::TriggerExit, pair.a, pair.b});
    triggersForgotten_ |= std::erase_if(triggers_, involves) > 0;
    std::erase_if(touching_, involves);
}

namespace {

template <class Call>
void toEveryComponent(GameObject& object, Call call) {
    // By index: a handler may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) call(*object.components()[i]);
}

template <class Call>
void toColliderAndBody(Collider& collider, Call call) {
    toEveryComponent(collider.gameObject(), call);
    if (GameObject& body = bodyObject(collider); &body != &collider.gameObject())
        toEveryComponent(body, call);
}

}  // namespace

void ContactReporter::deliver(Engine& engine) {
    // By index: handlers may deactivate colliders, which queues more exits.
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        const Notice notice = notices_[i];
        Collider* a = notice.a.get();
        Collider* b = notice.b.get();
        if (!a || !b) continue;  // destroyed meanwhile: no notification
        EventSink* events = engine.events();
        if (notice.kind == Kind::CollisionEnter) {
            const Collision& seenByA = collisions_[notice.collision];
            const Collision& seenByB = collisions_[notice.collision + 1];
            GameObject& objectA = bodyObject(*a);
            GameObject& objectB = bodyObject(*b);
            toEveryComponent(objectA, [&](Component& c) { c.OnCollisionEnter(seenByA); });
            if (events) events->collision(objectA, objectB, seenByA.relativeVelocity.magnitude());
            toEveryComponent(objectB, [&](Component& c) { c.OnCollisionEnter(seenByB); });
            if (events) events->collision(objectB, objectA, seenByB.relativeVelocity.magnitude());
            continue;
        }
        const bool enter = notice.kind == Kind::TriggerEnter;
        const char* op = enter ? "enter" : "exit";
        GameObject& triggerObject = a->gameObject();
        GameObject& otherObject = bodyObject(*b);
        // As in the usual engine, a trigger on a body's child is heard by the body's object too.
        toColliderAndBody(
            *a, [&](Component& c) { enter ? c.OnTriggerEnter(*b) : c.OnTriggerExit(*b); });
        if (events) events->trigger(triggerObject, b->gameObject(), op);
        toEveryComponent(otherObject,
                         [&](Component& c) { enter ? c.OnTriggerEnter(*a) : c.OnTriggerExit(*a); });
        if (events) events->trigger(otherObject, triggerObject, op);
    }
    notices_.clear();
    collisionsUsed_ = 0;
}

}  // namespace engine::detail
