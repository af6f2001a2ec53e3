#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

// Only the physics .cpp files include this.
namespace engine::detail {

struct ColliderRecord;

// What may be inside each trigger, kept from the broadphase's pairs as they come and go, and
// what the exact shape test last found for each pair. A pair is tested again only once one of
// its two objects has moved, so that a trigger nothing moves near costs nothing; a trigger and
// static geometry with no body on either side never even pair.
class TriggerPairs final : public btOverlapFilterCallback, public btOverlappingPairCallback {
public:
    // Hooks into the pair cache: which pairs it makes, and hearing them come and go.
    void install(btOverlappingPairCache& cache);

    // A trigger's own object, by how it was built, or null.
    static const ColliderRecord* triggerOf(const btCollisionObject* object);

    // Tests again every pair that moved since its last test; for the step's end. anyMoved says
    // whether any object may have moved since the last update. False when nothing came, went or
    // moved since then: the overlaps are as they were.
    bool update(btCollisionWorld& world, bool anyMoved);
    // Calls visit(trigger, other) for every collider touching a trigger at the last update.
    template <class Visit>
    void forEachOverlap(Visit visit) const {
        for (const Candidate& pair : pairs_)
            for (ColliderRecord* other : pair.touching) visit(*pair.triggerRecord, *other);
    }
    // How many visits forEachOverlap makes.
    std::size_t overlapCount() const {
        std::size_t count = 0;
        for (const Candidate& pair : pairs_) count += pair.touching.size();
        return count;
    }

    bool needBroadphaseCollision(btBroadphaseProxy* first,
                                 btBroadphaseProxy* second) const override;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* first,
                                         btBroadphaseProxy* second) override;
    void* removeOverlappingPair(btBroadphaseProxy* first, btBroadphaseProxy* second,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;

private:
    struct Candidate {
        btCollisionObject* trigger = nullptr;  // the older trigger when both are
        btCollisionObject* other = nullptr;
        const ColliderRecord* triggerRecord = nullptr;
        btTransform triggerAt, otherAt;  // where the two stood at the last test
        bool tested = false;
        std::vector<ColliderRecord*> touching;
    };

    // The two objects of a pair, the trigger first; no record when neither is a trigger.
    struct Sides {
        btCollisionObject* trigger;
        btCollisionObject* other;
        const ColliderRecord* record;
    };
    static Sides sidesOf(btBroadphaseProxy* first, btBroadphaseProxy* second);
    void test(btCollisionWorld& world, Candidate& pair);
    // Pairs come and go in bursts as bodies move: a world busier than ever before makes as many
    // spare pairs again as it holds, so that it goes to the heap a few times, not at every pair.
    void makeSpares();
    void drop(std::size_t index);

    std::vector<Candidate> pairs_;
    std::vector<Candidate> spare_;  // gone pairs, kept for their lists' memory
    bool changed_ = false;          // pairs came or went since the last update
};

}  // namespace engine::detail
