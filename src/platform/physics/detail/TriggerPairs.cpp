#include "platform/physics/detail/TriggerPairs.h"

#include <algorithm>

#include "platform/physics/detail/BulletWorld.h"

namespace engine::detail {

namespace {

// Contacts closer than this count as touching (Bullet keeps points a little apart too).
constexpr btScalar kTouching = 0.005f;

// Spare pairs made at once, and the colliders each has room for before its list grows: a
// vehicle's body holds about this many.
constexpr std::size_t kFewestSpares = 8;
constexpr std::size_t kTouchingRoom = 16;

btCollisionObject* objectOf(const btBroadphaseProxy* proxy) {
    return static_cast<btCollisionObject*>(proxy->m_clientObject);
}

bool bulletWouldPair(const btBroadphaseProxy& first, const btBroadphaseProxy& second) {
    return (first.m_collisionFilterGroup & second.m_collisionFilterMask) != 0 &&
           (second.m_collisionFilterGroup & first.m_collisionFilterMask) != 0;
}

// Whether anything the trigger meets in other's object could ever be reported: a body on at
// least one side, and never the body the trigger itself belongs to.
bool mayReport(const ColliderRecord& trigger, const btCollisionObject* other) {
    if (const BodyRecord* body = BulletWorld::bodyOf(other))
        return !body->colliders.empty() && body->rigidbody != trigger.attached;
    const ColliderRecord* record = BulletWorld::recordOf(other, 0);
    if (!record) return false;
    if (trigger.attached && record->attached == trigger.attached) return false;
    return trigger.attached || record->attached;
}

// Every collider of the other object that touches the trigger, by exact shape test.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* trigger;
    std::vector<ColliderRecord*>& touching;

    Overlaps(const btCollisionObject* t, std::vector<ColliderRecord*>& found)
        : trigger(t), touching(found) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        if (point.getDistance() > kTouching) return 0;
        const bool triggerFirst = first->getCollisionObject() == trigger;
        const btCollisionObject* other =
            triggerFirst ? second->getCollisionObject() : first->getCollisionObject();
        ColliderRecord* record =
            BulletWorld::recordOf(other, triggerFirst ? secondIndex : firstIndex);
        if (record && std::find(touching.begin(), touching.end(), record) == touching.end())
            touching.push_back(record);
        return 0;
    }
};

}  // namespace

void TriggerPairs::install(btOverlappingPairCache& cache) {
    cache.setOverlapFilterCallback(this);
    cache.setInternalGhostPairCallback(this);
}

TriggerPairs::Sides TriggerPairs::sidesOf(btBroadphaseProxy* first, btBroadphaseProxy* second) {
    Sides sides{objectOf(first), objectOf(second), triggerOf(objectOf(first))};
    const ColliderRecord* secondTrigger = triggerOf(sides.other);
    // Two triggers meet once, from the older one's side.
    if (secondTrigger && (!sides.record || secondTrigger->id < sides.record->id)) {
        std::swap(sides.trigger, sides.other);
        sides.record = secondTrigger;
    }
    return sides;
}

const ColliderRecord* TriggerPairs::triggerOf(const btCollisionObject* object) {
    if (!object || object->hasContactResponse()) return nullptr;
    const ColliderRecord* record = BulletWorld::recordOf(object, 0);
    return record && record->ownObject.get() == object ? record : nullptr;
}

bool TriggerPairs::needBroadphaseCollision(btBroadphaseProxy* first,
                                           btBroadphaseProxy* second) const {
    const Sides sides = sidesOf(first, second);
    if (!sides.record) return bulletWouldPair(*first, *second);
    return mayReport(*sides.record, sides.other);
}

btBroadphasePair* TriggerPairs::addOverlappingPair(btBroadphaseProxy* first,
                                                   btBroadphaseProxy* second) {
    const Sides sides = sidesOf(first, second);
    if (!sides.record) return nullptr;
    if (spare_.empty()) makeSpares();
    pairs_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    Candidate& pair = pairs_.back();
    pair.trigger = sides.trigger;
    pair.other = sides.other;
    pair.triggerRecord = sides.record;
    pair.tested = false;
    pair.touching.clear();
    changed_ = true;
    return nullptr;
}

void* TriggerPairs::removeOverlappingPair(btBroadphaseProxy* first, btBroadphaseProxy* second,
                                          btDispatcher*) {
    const btCollisionObject* a = objectOf(first);
    const btCollisionObject* b = objectOf(second);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const Candidate& pair = pairs_[i];
        if ((pair.trigger == a && pair.other == b) || (pair.trigger == b && pair.other == a)) {
            drop(i);
            break;
        }
    }
    return nullptr;
}

void TriggerPairs::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) {
    const btCollisionObject* gone = objectOf(proxy);
    for (std::size_t i = pairs_.size(); i-- > 0;)
        if (pairs_[i].trigger == gone || pairs_[i].other == gone) drop(i);
}

void TriggerPairs::makeSpares() {
    const std::size_t count = std::max(pairs_.size(), kFewestSpares);
    pairs_.reserve(pairs_.size() + count);
    // Every pair may end up spare at once.
    spare_.reserve(pairs_.capacity());
    for (std::size_t i = 0; i < count; ++i) spare_.emplace_back().touching.reserve(kTouchingRoom);
}

void TriggerPairs::drop(std::size_t index) {
    changed_ = true;
    spare_.push_back(std::move(pairs_[index]));
    if (index + 1 != pairs_.size()) pairs_[index] = std::move(pairs_.back());
    pairs_.pop_back();
}

bool TriggerPairs::update(btCollisionWorld& world, bool anyMoved) {
    bool changed = changed_;
    changed_ = false;
    // New pairs came in untested, and only moves make old ones stale.
    if (!changed && !anyMoved) return false;
    for (Candidate& pair : pairs_) {
        const bool moved = !(pair.trigger->getWorldTransform() == pair.triggerAt) ||
                           !(pair.other->getWorldTransform() == pair.otherAt);
        if (pair.tested && !moved) continue;
        test(world, pair);
        changed = true;
    }
    return changed;
}

void TriggerPairs::test(btCollisionWorld& world, Candidate& pair) {
    pair.touching.clear();
    // Each collider of the other object is listed once at most.
    const BodyRecord* body = BulletWorld::bodyOf(pair.other);
    pair.touching.reserve(body ? body->colliders.size() : 1);
    Overlaps overlaps(pair.trigger, pair.touching);
    // Triggers sleep so that Bullet leaves their bounds alone, but Bullet's tests find nothing
    // between two sleepers: awake for the test, a trigger also meets a body asleep in it.
    const int rest = pair.trigger->getActivationState();
    pair.trigger->forceActivationState(ACTIVE_TAG);
    world.contactPairTest(pair.trigger, pair.other, overlaps);
    pair.trigger->forceActivationState(rest);
    pair.triggerAt = pair.trigger->getWorldTransform();
    pair.otherAt = pair.other->getWorldTransform();
    pair.tested = true;
}

}  // namespace engine::detail
