#pragma once

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ContactReporter.h"
#include "platform/physics/detail/ExactRayWorld.h"
#include "platform/physics/detail/LargeBoxContacts.h"
#include "platform/physics/detail/PoseStamp.h"
#include "platform/physics/detail/TriggerPairs.h"

namespace engine {
class Collider;
class Transform;
class ConfigurableJoint;
class Scene;
class WheelCollider;
}  // namespace engine

// Only the physics .cpp files include this: it is where Bullet's types live.
namespace engine::detail {

struct BodyRecord;

// Stamps of transforms read one after another: a run of siblings (colliders made together
// mostly hang on one parent) walks their parent's chain once.
class SiblingStamps {
public:
    PoseStamp of(const Transform& transform);

private:
    const Transform* parent_ = nullptr;
    std::uint64_t parentChanges_ = 0;
    bool known_ = false;
};

// A collider's share of the Bullet world: a child of its body's compound, or an object of
// its own (static colliders and triggers).
struct ColliderRecord {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's
    std::uint64_t id = 0;                  // creation order: keeps contact reports deterministic
    Rigidbody* attached = nullptr;         // the body it moves with, triggers included
    BodyRecord* body = nullptr;            // the body whose compound holds the shape
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> ownObject;
    Vector3 ownOffset;  // the shape's centre from the object, scaled, for an object of its own
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    PoseStamp syncedStamp;
    bool dirty = true;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the body object's
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> colliders;  // in compound child order
    Vector3 centerOfMass;                    // object-local offset of the body frame
    btVector3 unitInertia{1, 1, 1};          // inertia per kilogram
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    PoseStamp syncedStamp;
    // The body's frame when its transform last followed it; a frame no body has (its origin is
    // not a number) until the first time.
    btTransform pulledFrame{btMatrix3x3::getIdentity(),
                            btVector3(std::numeric_limits<btScalar>::quiet_NaN(), 0, 0)};
    btVector3 velocityBeforeStep{0, 0, 0}, angularVelocityBeforeStep{0, 0, 0},
        centerBeforeStep{0, 0, 0};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    float appliedMass = -1;
    bool appliedKinematic = false;
    // The gravity and constraints last given to Bullet; stale after a mass or world change.
    btVector3 appliedGravity{0, 0, 0};
    RigidbodyConstraints appliedConstraints{};
    bool settingsApplied = false;
    bool inWorld = false;
    bool dirty = true;
    bool pulled = false;  // the last step moved it, and its transform followed
    bool placed = true;   // its frame was set here since the last step: a kinematic one moves
    // The nearest body above it, and whether any body hangs below it: a step that moves a body
    // carries the transforms below it along.
    BodyRecord* carrier = nullptr;
    bool carries = false;
    int depth = 0;
    int wheelCount = 0;  // wheel colliders on the body this step; they share its weight
};

struct JointRecord {
    ConfigurableJoint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    btRigidBody* first = nullptr;
    btRigidBody* second = nullptr;
    bool dirty = true;
};

class BulletWorld {
public:
    explicit BulletWorld(Scene& scene);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    Scene& scene() const { return scene_; }
    // Grows whenever a body joins or leaves the world.
    std::uint32_t bodyChanges() const { return bodyChanges_; }
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    Vector3 gravity{0, -9.81f, 0};

    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider, bool reportExits);
    void markDirty(ColliderRecord& record);
    void markDirty(BodyRecord& record);
    void addJoint(ConfigurableJoint& joint);
    void removeJoint(ConfigurableJoint& joint);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);

    // Applies waiting structure changes; steps call it first.
    void prepare();
    // For queries: prepare, and place static colliders and triggers that code has moved.
    void prepareQuery();
    // A list for a query to gather colliders in, its memory kept from query to query.
    std::vector<ColliderRecord*>& queryRecords() { return queryRecords_; }
    // Whether the body's transform, or one hanging on it, may have moved since the wheels last
    // looked for the ground: by code anywhere, or by the last step on this body.
    bool movedSinceWheels(const BodyRecord& record) const;
    // Brings a body up to its settings now, for forces and velocities set between steps.
    void refresh(BodyRecord& record);
    // One physics step of dt seconds with its notifications.
    void step(float dt);

    // The collider behind a Bullet object and compound child index, or null.
    static Collider* colliderOf(const btCollisionObject* object, int childIndex);
    static ColliderRecord* recordOf(const btCollisionObject* object, int childIndex);
    static BodyRecord* bodyOf(const btCollisionObject* object);
    static BodyRecord* bodyRecordOf(const Rigidbody* rigidbody);
    // Where a body's object stands in the world as the body sees it.
    Vector3 objectPosition(const BodyRecord& record) const;

private:
    friend class ContactReporter;

    void rebuildCollider(ColliderRecord& record);
    void detachCollider(ColliderRecord& record);
    void rebuildBody(BodyRecord& record);
    void takeOutOfWorld(BodyRecord& record);
    void addToWorld(BodyRecord& record);
    void rebuildJoint(JointRecord& record);
    void dropJoint(JointRecord& record);
    void markJointsOf(const btRigidBody* body);
    void applySettings(BodyRecord& record);
    // Joint frames are kept relative to their bodies' centres of mass: when one moves by shift
    // (in the body's axes) the frames on that body move back by as much.
    void shiftJointFrames(const btRigidBody& body, const btVector3& shift);
    // Places the body where code moved its transform or asked it to go.
    void pushPose(BodyRecord& record, bool codeMoved);
    // Places every object of its own where its transform now stands, unless nothing has moved
    // since the last time.
    void syncOwnObjects();
    // Places the objects of the given records where their transforms now stand.
    void placeOwnObjects(const std::vector<ColliderRecord*>& records);
    // Brings every body's carrier up to date with the hierarchy.
    void findCarriers();
    // Its transform follows a body the step moved; true if it did.
    bool pullPose(BodyRecord& record);
    // Suspension and tyre forces of every wheel for this step.
    void simulateWheels(float dt);
    void applyDrag(BodyRecord& record, float dt);
    void updateMaterials();
    Rigidbody* bodyAbove(const Collider& collider) const;

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btGjkEpaPenetrationDepthSolver> depthSolver_;
    std::unique_ptr<btConvexConvexAlgorithm::CreateFunc> meshContacts_;
    LargeBoxContacts largeBoxContacts_;
    TriggerPairs triggerPairs_;  // before the broadphase that calls it: outlives it
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<ExactRayWorld> dynamics_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    // Records of bodies and colliders gone, emptied, for the next to come: an object switched
    // off and on again takes nothing from the heap.
    std::vector<std::unique_ptr<BodyRecord>> spareBodies_;
    std::vector<std::unique_ptr<ColliderRecord>> spareColliders_;
    std::vector<ColliderRecord*> ownObjects_;  // those with an object of their own, by id
    std::vector<ColliderRecord*> ridingObjects_;
    std::vector<ColliderRecord*> queryRecords_;  // of those, the ones on a body (triggers)
    std::vector<std::unique_ptr<JointRecord>> joints_;
    struct WheelSlot {
        WheelCollider* wheel = nullptr;
        Rigidbody* body = nullptr;  // looked up again once the hierarchy or the bodies change
        BodyRecord* record = nullptr;
        bool resting = false;  // stood still at the last step, its ground found where it is
    };
    std::vector<WheelSlot> wheels_;
    std::uint64_t wheelBodiesStamp_ = kNeverSynced;
    std::vector<BodyRecord*> bodiesByDepth_;  // parents before children
    ContactReporter contacts_;
    std::uint64_t nextColliderId_ = 1;
    std::uint32_t bodyChanges_ = 0;
    bool structureDirty_ = false;
    // Transform::changesEverywhere() when the bodies, and the objects of their own, last stood
    // where their transforms are: while it holds, no move by code waits and the walks that look
    // for one are skipped.
    static constexpr std::uint64_t kNeverSynced = ~std::uint64_t{0};
    std::uint64_t bodiesSyncedAt_ = kNeverSynced;
    std::uint64_t ownObjectsSyncedAt_ = kNeverSynced;
    std::uint64_t carriersStamp_ = kNeverSynced;
    // A body or an object of its own moved, or the world's make-up changed, since contacts
    // were last collected.
    bool movedSinceContacts_ = true;
    // The count when the wheels last looked, and around the last step's own moves.
    std::uint64_t changesAtWheels_ = kNeverSynced;
    std::uint64_t changesBeforePull_ = kNeverSynced, changesAfterPull_ = kNeverSynced;
    bool onlyStepMovedSinceWheels_ = false;
};

}  // namespace engine::detail
