#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace engine {
class Engine;
}

namespace engine::detail {

class BulletWorld;
struct ColliderRecord;

// Turns the step's overlaps into trigger enter/exit and collision enter notifications: once
// per pair as it starts or ends, queued during detection and delivered afterwards so that
// handlers may move, deactivate or create objects freely.
class ContactReporter {
public:
    // After the physics step: finds the pairs that started or ended.
    void collect(BulletWorld& world);
    // Sends what collect and forget queued.
    void deliver(Engine& engine);
    // A collider leaves the world: its pairs end, with exits queued if asked.
    void forget(const ColliderRecord& record, bool reportExits);

private:
    struct Pair {
        std::uint64_t first = 0, second = 0;  // collider ids, the trigger first for triggers
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool operator<(const Pair& other) const {
            return first != other.first ? first < other.first : second < other.second;
        }
        bool operator==(const Pair& other) const {
            return first == other.first && second == other.second;
        }
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Notice {
        Kind kind;
        Ref<Collider> a, b;
        std::size_t collision = 0;  // first of the two records (a's view, then b's)
    };

    // anyMoved: whether anything moved or the world's make-up changed since the last collect.
    void collectTriggers(BulletWorld& world, bool anyMoved);
    void collectCollisions(BulletWorld& world, bool anyMoved);
    void queueCollision(BulletWorld& world, const Pair& pair);
    void nextCollision();
    static void uniqueSorted(std::vector<Pair>& pairs);

    std::vector<Pair> triggers_, triggersNow_, touching_, touchingNow_, scratchPairs_;
    std::vector<Notice> notices_;
    std::vector<Collision> collisions_;  // reused from step to step
    std::size_t collisionsUsed_ = 0;
    int manifoldsSeen_ = -1;          // the dispatcher's manifolds at the last collect
    bool triggersForgotten_ = false;  // triggers_ lost pairs outside collect
};

}  // namespace engine::detail
