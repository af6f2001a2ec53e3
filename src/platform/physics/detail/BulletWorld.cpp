/*
 * Keeps a Bullet dynamics world matched to a scene of rigidbodies, colliders, joints and wheels.
 * Adding a body, collider or joint leaves its place in the world to prepare, which rebuilds
 * colliders, then bodies, then joints, as each stage uses the one before. A step pushes poses
 * moved by code into Bullet, simulates, then writes the bodies' poses back to their transforms,
 * parents first. Change counters and stamps shared by these stages tell moves by code from moves
 * by the step, so that what stood still can be skipped. Contacts are collected and delivered last.
 */
#include "platform/physics/detail/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BulletMemory.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace engine::detail {

namespace {

// Kept in a Bullet object's user index, and tells which record type its user pointer may be cast
// to. The two must be set together; an object with another index yields null in the lookups below.
enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

// Below these speeds (m/s, rad/s) a body may fall asleep; Bullet's defaults let slow slides
// stop dead.
constexpr btScalar kSleepLinear = 0.05f, kSleepAngular = 0.05f;
// Tangential speed (m/s) under which a contact holds with static friction.
constexpr btScalar kStickingSpeed = 0.05f;

// For a body, the child index picks the collider, which works because rebuildBody adds the
// compound's shapes in the order of the colliders list. The index is clamped: with three
// colliders, -1 gives the first and 7 the last. An object of its own has one collider, so the
// index is ignored there.
ColliderRecord* colliderRecordAt(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    if (body->colliders.empty()) return nullptr;
    const auto index = static_cast<std::size_t>(std::max(childIndex, 0));
    return body->colliders[std::min(index, body->colliders.size() - 1)];
}

// Writes friction and restitution into one contact point from the materials of the two colliders
// it joins. contactAdded calls it for a new point and updateMaterials for points that persist,
// since friction depends on how fast the surfaces slide at that moment. Without a record on both
// sides the point keeps Bullet's own values.
void combineMaterials(btManifoldPoint& point, const btCollisionObject* first, int firstIndex,
                      const btCollisionObject* second, int secondIndex) {
    const ColliderRecord* a = colliderRecordAt(first, firstIndex);
    const ColliderRecord* b = colliderRecordAt(second, secondIndex);
    if (!a || !b) return;
    const PhysicMaterial& ma = a->collider->material;
    const PhysicMaterial& mb = b->collider->material;
    // Sliding contacts use dynamic friction, resting ones static friction.
    btVector3 relative(0, 0, 0);
    // The upcast gives null for a plain collision object, so a static collider counts as standing
    // still here. The velocity is taken at the contact point, not at the centre, so a spinning
    // body slides even if its centre rests.
    if (auto* body = btRigidBody::upcast(first))
        relative += body->getVelocityInLocalPoint(point.getPositionWorldOnA() -
                                                  body->getCenterOfMassPosition());
    if (auto* body = btRigidBody::upcast(second))
        relative -= body->getVelocityInLocalPoint(point.getPositionWorldOnB() -
                                                  body->getCenterOfMassPosition());
    // Taking out the part along the normal leaves the slide. With a relative velocity of (3, 4, 0)
    // and a normal of (0, 1, 0), the dot product is 4 and (3, 0, 0) remains; its squared length 9
    // exceeds 0.0025, so the contact is sliding. A straight drop leaves zero and gets static
    // friction.
    const btVector3& normal = point.m_normalWorldOnB;
    const btVector3 tangential = relative - normal * relative.dot(normal);
    const bool sliding = tangential.length2() > kStickingSpeed * kStickingSpeed;
    point.m_combinedFriction = PhysicMaterial::combine(
        sliding ? ma.dynamicFriction : ma.staticFriction,
        sliding ? mb.dynamicFriction : mb.staticFriction, ma.frictionCombine, mb.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
}

// Bullet calls this for a new contact point if one of its objects carries
// CF_CUSTOM_MATERIAL_CALLBACK, which addBody and rebuildCollider both set. It holds no state, so
// one function can serve several worlds.
bool contactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                  int firstIndex, const btCollisionObjectWrapper* second, int, int secondIndex) {
    combineMaterials(point, first->getCollisionObject(), firstIndex, second->getCollisionObject(),
                     secondIndex);
    return true;
}

int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.parent(); at; at = at->parent()) ++depth;
    return depth;
}

// Rotations are compared component by component without tolerance. A quaternion and its negative
// turn alike but count as different here, which costs no more than one placement to the same pose.
bool samePose(Vector3 position, Quaternion rotation, Vector3 syncedPosition,
              Quaternion syncedRotation) {
    return position == syncedPosition && rotation.x == syncedRotation.x &&
           rotation.y == syncedRotation.y && rotation.z == syncedRotation.z &&
           rotation.w == syncedRotation.w;
}

// Bullet puts a body's origin at its centre of mass, while a transform has its origin anywhere. An
// unturned object at (10, 0, 0) with its centre of mass at (0, 1, 0) gets a body at (10, 1, 0).
// objectPosition undoes this, and the two must stay inverse to each other.
btTransform bodyFrame(const BodyRecord& record, Vector3 position, Quaternion rotation) {
    return toBullet(position + rotation * record.centerOfMass, rotation);
}

// The offset has been scaled already by rebuildCollider, so it needs turning but no scaling here.
btTransform ownFrame(const ColliderRecord& record, Vector3 position, Quaternion rotation) {
    return toBullet(position + rotation * record.ownOffset, rotation);
}

// Pairs with a trigger get no contact points in the step: TriggerPairs tests them once the
// bodies have moved. Triggers, and only they, stand in the sensor group.
void skipTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    // One trigger in the pair is enough, so the groups of both sides are joined before the test.
    const int groups =
        pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup;
    if (groups & btBroadphaseProxy::SensorTrigger) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

std::unique_ptr<btDefaultCollisionConfiguration> makeConfiguration() {
    BulletMemory::install();  // before Bullet's first allocation
    return std::make_unique<btDefaultCollisionConfiguration>();
}

}  // namespace

// Adds up the change counts of the transform and all its ancestors, so that a move anywhere above
// shows in the stamp. The hierarchy count is needed beside the sum: after a change of parent, 3 +
// 4 could become 5 + 2 and look unchanged.
PoseStamp PoseStamp::of(const Transform& transform) {
    PoseStamp stamp;
    for (const Transform* at = &transform; at; at = at->parent())
        stamp.changes += at->changeCount();
    stamp.hierarchy = Transform::hierarchyChanges();
    stamp.valid = true;
    return stamp;
}

// Gives the same stamp as PoseStamp::of but walks the ancestors once for a run of transforms with
// the same parent. The kept sum goes stale as soon as an ancestor changes, so an instance should
// last for one pass in which no transform moves. A null parent is a valid remembered value, hence
// the separate known_ flag.
PoseStamp SiblingStamps::of(const Transform& transform) {
    const Transform* parent = transform.parent();
    if (!known_ || parent != parent_) {
        parentChanges_ = parent ? PoseStamp::of(*parent).changes : 0;
        parent_ = parent;
        known_ = true;
    }
    return {transform.changeCount() + parentChanges_, Transform::hierarchyChanges(), true};
}

// The Bullet parts hold plain pointers to one another: the world to dispatcher, broadphase, solver
// and configuration, the dispatcher to the configuration, and the mesh contact function to the
// depth solver. What is pointed at has to be made first and destroyed last.
BulletWorld::BulletWorld(Scene& scene)
    : scene_(scene),
      configuration_(makeConfiguration()),
      depthSolver_(std::make_unique<btGjkEpaPenetrationDepthSolver>()),
      meshContacts_(std::make_unique<btConvexConvexAlgorithm::CreateFunc>(depthSolver_.get())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<ExactRayWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())) {
    // This is a global of Bullet, shared by all worlds in the process, so it must not point at
    // anything that belongs to a single world.
    gContactAddedCallback = &contactAdded;
    // Room for the records of objects switched off in a busy moment of play.
    constexpr std::size_t kSpareRecords = 64;
    spareBodies_.reserve(kSpareRecords);
    spareColliders_.reserve(kSpareRecords);
    dynamics_->setGravity(toBullet(gravity));
    dynamics_->getSolverInfo().m_numIterations = 10;
    // Bounds of sleeping bodies and resting statics stay as they are; whatever moves them
    // (code, a wake-up) brings them up to date.
    dynamics_->setForceUpdateAllAabbs(false);
    // Boxes and capsules on a triangle mesh find their whole contact patch in one step rather
    // than a point a step, so that they land flat instead of rocking along the mesh.
    meshContacts_->m_numPerturbationIterations = 3;
    // The extra tilted queries run while a contact manifold has fewer than three points, so a
    // patch that is already complete does not pay for them.
    meshContacts_->m_minimumPointsPerturbationThreshold = 3;
    for (int convex : {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE})
        dispatcher_->registerCollisionCreateFunc(convex, TRIANGLE_SHAPE_PROXYTYPE,
                                                 meshContacts_.get());
    largeBoxContacts_.install(*dispatcher_, *configuration_);
    triggerPairs_.install(*broadphase_->getOverlappingPairCache());
    dispatcher_->setNearCallback(&skipTriggers);
}

// Joints go first because taking a constraint out of the world still reaches into both of its
// bodies. Bodies and the colliders' own objects follow while the broadphase and dispatcher still
// exist to drop their pairs.
BulletWorld::~BulletWorld() {
    for (auto& joint : joints_) dropJoint(*joint);
    for (auto& body : bodies_) takeOutOfWorld(*body);
    for (auto& collider : colliders_)
        if (collider->ownObject) dynamics_->removeCollisionObject(collider->ownObject.get());
}

// --- registration ---------------------------------------------------------------------------

namespace {

// A spare record made as new, or a new one. A body record keeps its collider list's room.
std::unique_ptr<BodyRecord> reuse(std::vector<std::unique_ptr<BodyRecord>>& spare) {
    if (spare.empty()) return std::make_unique<BodyRecord>();
    std::unique_ptr<BodyRecord> record = std::move(spare.back());
    spare.pop_back();
    // The list is moved aside before the record is overwritten, since the assignment would replace
    // it and lose its capacity. Clearing it empties the list but keeps that room.
    std::vector<ColliderRecord*> colliders = std::move(record->colliders);
    colliders.clear();
    *record = BodyRecord{};
    record->colliders = std::move(colliders);
    return record;
}

std::unique_ptr<ColliderRecord> reuse(std::vector<std::unique_ptr<ColliderRecord>>& spare) {
    if (spare.empty()) return std::make_unique<ColliderRecord>();
    std::unique_ptr<ColliderRecord> record = std::move(spare.back());
    spare.pop_back();
    *record = ColliderRecord{};
    return record;
}

// Moves a record from its owners to the spares without freeing it; the erase then closes the gap
// and keeps the others in order. Since the record lives on, callers first clear the component's
// pointer to it. A record not found among the owners is left alone.
template <class Record>
void spare(std::vector<std::unique_ptr<Record>>& owners, const Record* record,
           std::vector<std::unique_ptr<Record>>& spares) {
    const auto owned = std::find_if(owners.begin(), owners.end(),
                                    [&](const auto& owner) { return owner.get() == record; });
    if (owned == owners.end()) return;
    spares.push_back(std::move(*owned));
    owners.erase(owned);
}

}  // namespace

// Creates the record and its Bullet body, but the body enters the world later, when prepare
// reaches rebuildBody. Raising bodyChanges_ makes findCarriers, and through it the wheels, look up
// their bodies again.
void BulletWorld::addBody(Rigidbody& rigidbody) {
    ++bodyChanges_;
    std::unique_ptr<BodyRecord> record = reuse(spareBodies_);
    record->rigidbody = &rigidbody;
    record->transform = &rigidbody.transform();
    record->depth = depthOf(rigidbody.transform());
    record->compound = std::make_unique<btCompoundShape>();
    // No motion state is given, because pushPose and pullPose carry poses in and out. The mass is
    // provisional: addToWorld sets it again along with an inertia taken from the shapes.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass, nullptr, record->compound.get());
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setUserIndex(kBodyObject);
    record->body->setUserPointer(record.get());
    // Bullet's own damping stays off because applyDrag does that work after the step; with both,
    // bodies would be slowed twice.
    record->body->setDamping(0, 0);
    record->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // step sets the world's gravity each time, and without this flag Bullet would copy it to the
    // bodies and override useGravity. applySettings gives each body its pull instead.
    record->body->setFlags(record->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record->body->setCollisionFlags(record->body->getCollisionFlags() |
                                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    const Transform& transform = rigidbody.transform();
    record->body->setWorldTransform(bodyFrame(*record, transform.position(), transform.rotation()));
    rigidbody.record_ = record.get();
    // Parents write their transforms before their children so that both end where their
    // bodies are.
    const auto deeper =
        std::upper_bound(bodiesByDepth_.begin(), bodiesByDepth_.end(), record->depth,
                         [](int depth, const BodyRecord* other) { return depth < other->depth; });
    // Equal depths keep their order of arrival: with depths 0, 1, 1, 2, a new body of depth 1 goes
    // in just before the 2.
    bodiesByDepth_.insert(deeper, record.get());
    bodies_.push_back(std::move(record));
    // Colliders registered earlier may have been static or have belonged to a body higher up.
    // Marked dirty, they search again through bodyAbove, which accepts this body now that its
    // record_ is set.
    rigidbody.gameObject().visitComponentsInChildren<Collider>(false, [&](Collider& collider) {
        if (collider.record_) markDirty(*collider.record_);
    });
    markDirty(*rigidbody.record_);
}

// Undoes addBody from the outside in: first the world, then shapes, colliders and joints let go of
// the body, and then it is freed. The colliders live on and are rebuilt by the next prepare, as
// statics or under another body further up.
void BulletWorld::removeBody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.record_;
    if (!record) return;
    ++bodyChanges_;
    takeOutOfWorld(*record);
    // Removes the last child each time, so that no other child changes its index. The shapes
    // belong to the collider records and are not freed by this.
    while (record->compound->getNumChildShapes() > 0)
        record->compound->removeChildShapeByIndex(record->compound->getNumChildShapes() - 1);
    // The test is on attached rather than on body, because a trigger under a rigidbody has
    // attached set and body null, and must look for a new body as well.
    for (auto& collider : colliders_) {
        if (collider->attached != &rigidbody) continue;
        collider->body = nullptr;
        collider->attached = nullptr;
        markDirty(*collider);
    }
    markJointsOf(record->body.get());
    // The constraints have to be gone before the body is reset, as they refer to it. dropJoint
    // also clears first and second, so no joint record keeps the old address.
    for (auto& joint : joints_)
        if (joint->first == record->body.get() || joint->second == record->body.get())
            dropJoint(*joint);
    rigidbody.record_ = nullptr;
    std::erase(bodiesByDepth_, record);
    record->body.reset();
    record->compound.reset();
    spare(bodies_, record, spareBodies_);
}

// Ids rise with each registration and are not reused, so lists sorted by id stay in order of
// registration however often colliders are rebuilt.
void BulletWorld::addCollider(Collider& collider) {
    std::unique_ptr<ColliderRecord> record = reuse(spareColliders_);
    record->collider = &collider;
    record->transform = &collider.transform();
    record->id = nextColliderId_++;
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    structureDirty_ = true;
}

// Contacts are forgotten while the record is still whole. detachCollider then frees the shape and
// marks the body dirty, so the next prepare rebuilds it without this collider.
void BulletWorld::removeCollider(Collider& collider, bool reportExits) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    contacts_.forget(*record, reportExits);
    detachCollider(*record);
    collider.record_ = nullptr;
    spare(colliders_, record, spareColliders_);
}

// Two flags work together: the record's own says what to rebuild, and structureDirty_ lets prepare
// return at once if nothing is marked. A record marked without the second flag would wait until
// something else sets it.
void BulletWorld::markDirty(ColliderRecord& record) {
    record.dirty = true;
    structureDirty_ = true;
}

void BulletWorld::markDirty(BodyRecord& record) {
    record.dirty = true;
    structureDirty_ = true;
}

void BulletWorld::addJoint(ConfigurableJoint& joint) {
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
    structureDirty_ = true;
}

void BulletWorld::removeJoint(ConfigurableJoint& joint) {
    JointRecord* record = joint.record_;
    if (!record) return;
    dropJoint(*record);
    joint.record_ = nullptr;
    std::erase_if(joints_, [&](const auto& owned) { return owned.get() == record; });
}

// Resetting the stamp makes the next simulateWheels look up the wheel bodies and count them anew,
// even if no body or parent has changed.
void BulletWorld::addWheel(WheelCollider& wheel) {
    wheels_.push_back({&wheel});
    wheelBodiesStamp_ = kNeverSynced;
}

void BulletWorld::removeWheel(WheelCollider& wheel) {
    std::erase_if(wheels_, [&](const WheelSlot& slot) { return slot.wheel == &wheel; });
}

// --- structure ------------------------------------------------------------------------------

Rigidbody* BulletWorld::bodyAbove(const Collider& collider) const {
    // Starts at the collider's own object and takes the nearest rigidbody upward. One without a
    // record is passed over and the search goes on above it.
    for (const Transform* at = &collider.transform(); at; at = at->parent())
        if (auto* body = at->gameObject().GetComponent<Rigidbody>(); body && body->record_)
            return body;
    return nullptr;
}

// Takes the collider's shape out of whatever holds it, then frees it. A body is emptied of all its
// shapes, not just this one, since rebuildBody refills the compound from the colliders list, whose
// order must match the child indices.
void BulletWorld::detachCollider(ColliderRecord& record) {
    if (BodyRecord* body = record.body) {
        // The compound still points at the shape about to go: empty it now, refill later.
        takeOutOfWorld(*body);
        while (body->compound->getNumChildShapes() > 0)
            body->compound->removeChildShapeByIndex(body->compound->getNumChildShapes() - 1);
        std::erase(body->colliders, &record);
        markDirty(*body);
        record.body = nullptr;
    }
    if (record.ownObject) {
        dynamics_->removeCollisionObject(record.ownObject.get());
        std::erase(ownObjects_, &record);
        std::erase(ridingObjects_, &record);
    }
    // The object goes before the shape it points at.
    record.ownObject.reset();
    record.shape.reset();
    record.mesh.reset();
}

// Ends in one of two ways. A solid collider under a rigidbody makes just its shape and joins that
// body's list; the body is marked dirty and, as prepare handles bodies after colliders, takes the
// shape up in the same pass. Anything else gets a collision object of its own, placed from its
// transform.
void BulletWorld::rebuildCollider(ColliderRecord& record) {
    detachCollider(record);
    Collider& collider = *record.collider;
    record.attached = bodyAbove(collider);
    buildShape(collider, record);
    record.dirty = false;
    if (record.attached && !collider.isTrigger) {
        record.body = record.attached->record_;
        record.body->colliders.push_back(&record);
        markDirty(*record.body);
        return;
    }
    // Static colliders and triggers are objects of their own, placed from their transform.
    // The shape goes in bare, its centre offset folded into the placement: pairs of a compound
    // and a bare shape are cheaper for Bullet than pairs of two compounds.
    const Transform& transform = collider.transform();
    // A centre of (0, 1, 0) under a scale of 2 gives an offset of (0, 2, 0). It is kept in world
    // units, so later moves need just the position and rotation.
    record.ownOffset = Vector3::Scale(shapeCenter(collider), transform.lossyScale());
    record.ownObject = std::make_unique<btCollisionObject>();
    record.ownObject->setCollisionShape(record.shape.get());
    record.ownObject->setUserIndex(kColliderObject);
    record.ownObject->setUserPointer(&record);
    record.syncedPosition = transform.position();
    record.syncedRotation = transform.rotation();
    record.syncedStamp = PoseStamp::of(transform);
    record.ownObject->setWorldTransform(
        ownFrame(record, record.syncedPosition, record.syncedRotation));
    int flags =
        btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.isTrigger) {
        // Which pairs a trigger makes is TriggerPairs' choice, not the filter's.
        record.ownObject->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        dynamics_->addCollisionObject(record.ownObject.get(), btBroadphaseProxy::SensorTrigger, 0);
    } else {
        record.ownObject->setCollisionFlags(flags);
        // The mask holds every group but the static one, so two static colliders never form a
        // pair.
        dynamics_->addCollisionObject(
            record.ownObject.get(), btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    // Asleep, Bullet leaves its bounds alone each step; syncOwnObjects moves it when code does.
    record.ownObject->setActivationState(ISLAND_SLEEPING);
    // Sorting by id keeps the order independent of which collider was rebuilt last. Colliders
    // registered one after another under the same parent also stay neighbours, which lets
    // SiblingStamps reuse its sum.
    const auto byId = [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->id < b->id;
    };
    ownObjects_.insert(std::upper_bound(ownObjects_.begin(), ownObjects_.end(), &record, byId),
                       &record);
    // Only triggers get this far with a rigidbody above them, as solid ones returned earlier. They
    // go into a second list, so that step can move them after their bodies without walking all the
    // statics.
    if (record.attached)
        ridingObjects_.insert(
            std::upper_bound(ridingObjects_.begin(), ridingObjects_.end(), &record, byId), &record);
}

void BulletWorld::takeOutOfWorld(BodyRecord& record) {
    if (!record.inWorld) return;
    dynamics_->removeRigidBody(record.body.get());
    record.inWorld = false;
}

// Flags and mass must be set before the body is added, because Bullet chooses its collision group
// from them: static for a kinematic body, default for a dynamic one. A body that changes between
// the two therefore has to leave the world and come back.
void BulletWorld::addToWorld(BodyRecord& record) {
    btRigidBody& body = *record.body;
    const Rigidbody& settings = *record.rigidbody;
    record.appliedKinematic = settings.isKinematic;
    record.appliedMass = settings.mass;
    // Makes the next applySettings send gravity and axis locks again, whatever was sent before.
    record.settingsApplied = false;
    if (settings.isKinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet takes a mass of zero for a static body, so a dynamic one gets at least a tiny
        // mass. The inertia scales with it: a unit inertia of 0.4 and a mass of 5 give 2.
        const btScalar mass = std::max(settings.mass, 1e-6f);
        body.setMassProps(mass, record.unitInertia * mass);
        // Forced, because the plain setter does not replace DISABLE_DEACTIVATION, which a formerly
        // kinematic body still has.
        body.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes the inertia along the body's own axes; this turns it into the
    // world-space tensor that the solver uses.
    body.updateInertiaTensor();
    if (record.colliders.empty()) {
        // A body with no shape (wheel colliders only) takes part in nothing but the dynamics.
        dynamics_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, 0);
    } else {
        dynamics_->addRigidBody(&body);
    }
    record.inWorld = true;
}

// Refills the compound from the colliders list and derives the centre of mass and inertia from it.
// It runs outside the world, as Bullet should not see a half-filled shape, and addToWorld puts the
// body back at the end.
void BulletWorld::rebuildBody(BodyRecord& record) {
    takeOutOfWorld(record);
    btCompoundShape& compound = *record.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const Rigidbody& rigidbody = *record.rigidbody;
    const Transform& transform = rigidbody.transform();
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);

    // 1. Each collider's centre in the body object's frame, weighted by its volume.
    Vector3 weighted = Vector3::zero();
    float totalVolume = 0;
    // TransformPoint brings in the scale of the whole parent chain, and the inverse rotation turns
    // the result back. What is left is an offset in world units along the body's axes, the frame
    // in which Bullet keeps child shapes.
    auto localCenter = [&](const ColliderRecord& child) {
        const Collider& collider = *child.collider;
        return inverse * (collider.transform().TransformPoint(shapeCenter(collider)) - position);
    };
    for (const ColliderRecord* child : record.colliders) {
        const float volume = child->collider->volume();
        // The volume serves as weight: a collider of volume 1 at x = 0 and one of volume 3 at x =
        // 4 sum to 12, which divided by 4 puts the centre at x = 3.
        weighted += localCenter(*child) * volume;
        totalVolume += volume;
    }
    // 2. The centre of mass: set by code, or the colliders' centroid.
    if (rigidbody.centerOfMassSet_)
        record.centerOfMass = rigidbody.centerOfMass_;
    else
        record.centerOfMass = totalVolume > 0 ? weighted / totalVolume : Vector3::zero();

    // 3. The shapes, placed around the centre of mass, and the inertia per kilogram.
    btVector3 inertia(0, 0, 0);
    const float count = static_cast<float>(record.colliders.size());
    for (const ColliderRecord* child : record.colliders) {
        const Vector3 at = localCenter(*child) - record.centerOfMass;
        const Quaternion turn = inverse * child->collider->transform().rotation();
        compound.addChildShape(toBullet(at, turn), child->shape.get());
        // The shares add up to one kilogram. If all volumes are zero, the colliders share alike,
        // so four get 0.25 each. Without colliders the loop does not run, and count is not divided
        // by.
        const float share = totalVolume > 0 ? child->collider->volume() / totalVolume : 1 / count;
        btVector3 own(0, 0, 0);
        // A shape's inertia about its own centre is moved to the body's centre by the parallel
        // axis rule. A share of 0.5 at (0, 2, 0) adds 0.5 * 4 = 2 about x and z, and nothing about
        // y.
        child->shape->calculateLocalInertia(share, own);
        inertia += own + btVector3(at.y * at.y + at.z * at.z, at.x * at.x + at.z * at.z,
                                   at.x * at.x + at.y * at.y) *
                             share;
    }
    // A body without shapes still turns under torque: it gets a unit inertia.
    record.unitInertia = inertia.fuzzyZero() ? btVector3(1, 1, 1) : inertia;
    record.body->setCollisionShape(&compound);
    record.body->setWorldTransform(bodyFrame(record, position, rotation));
    record.body->setInterpolationWorldTransform(record.body->getWorldTransform());
    record.placed = true;
    // pullPose compares against this frame, so a body that the step leaves here does not write to
    // its transform.
    record.pulledFrame = record.body->getWorldTransform();
    record.syncedPosition = position;
    record.syncedRotation = rotation;
    record.syncedStamp = PoseStamp::of(transform);
    record.dirty = false;
    addToWorld(record);
    // Joint frames are measured from the centre of mass, which may just have changed. prepare
    // comes to the joints after the bodies, so these marks are handled in the same pass.
    markJointsOf(record.body.get());
}

// Joints without a constraint are marked too, whichever body this is, since the body they lack may
// be the one that has just been built or changed.
void BulletWorld::markJointsOf(const btRigidBody* body) {
    for (auto& joint : joints_) {
        const bool involved = joint->first == body || joint->second == body;
        if (involved || !joint->constraint) {
            joint->dirty = true;
            structureDirty_ = true;
        }
    }
}

// Leaves the joint without constraint or bodies but dirty, so that the next prepare tries to build
// it again. removeJoint calls this as well, just before it frees the record.
void BulletWorld::dropJoint(JointRecord& record) {
    if (record.constraint) dynamics_->removeConstraint(record.constraint.get());
    record.constraint.reset();
    record.first = record.second = nullptr;
    record.dirty = true;
    structureDirty_ = true;
}

void BulletWorld::rebuildJoint(JointRecord& record) {
    if (record.constraint) dynamics_->removeConstraint(record.constraint.get());
    record.constraint.reset();
    record.joint->build(*this, record);
    record.dirty = false;
    // The build may leave the constraint empty, and then the joint waits until markJointsOf marks
    // it again. The true keeps the two joined bodies from colliding with each other.
    if (record.constraint) dynamics_->addConstraint(record.constraint.get(), true);
}

void BulletWorld::prepare() {
    if (!structureDirty_) return;
    // Cleared before the work, so that a nested call to prepare returns at once.
    structureDirty_ = false;
    movedSinceContacts_ = true;
    // By index: rebuilding can mark more records.
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->dirty) rebuildCollider(*colliders_[i]);
    for (auto& body : bodies_)
        if (body->dirty) rebuildBody(*body);
    for (auto& joint : joints_)
        if (joint->dirty) rebuildJoint(*joint);
    // The rebuilds above set the flag again, but their marks point at later stages: colliders mark
    // bodies, and bodies mark joints. These have been handled by now, so the flag is cleared a
    // second time to spare the next call a useless pass.
    structureDirty_ = false;
}

void BulletWorld::prepareQuery() {
    prepare();
    syncOwnObjects();
}

// --- lookups --------------------------------------------------------------------------------

ColliderRecord* BulletWorld::recordOf(const btCollisionObject* object, int childIndex) {
    return colliderRecordAt(object, childIndex);
}

Collider* BulletWorld::colliderOf(const btCollisionObject* object, int childIndex) {
    ColliderRecord* record = colliderRecordAt(object, childIndex);
    return record ? record->collider : nullptr;
}

BodyRecord* BulletWorld::bodyOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kBodyObject) return nullptr;
    return static_cast<BodyRecord*>(object->getUserPointer());
}

BodyRecord* BulletWorld::bodyRecordOf(const Rigidbody* rigidbody) {
    return rigidbody ? rigidbody->record_ : nullptr;
}

// The reverse of bodyFrame: a body at (10, 1, 0) with its centre of mass at (0, 1, 0) belongs to
// an object at (10, 0, 0). The record must still hold the centre that the frame was built with.
Vector3 BulletWorld::objectPosition(const BodyRecord& record) const {
    const btTransform& frame = record.body->getWorldTransform();
    return fromBullet(frame.getOrigin()) - fromBullet(frame.getRotation()) * record.centerOfMass;
}

}  // namespace engine::detail

// --- the step -------------------------------------------------------------------------------

namespace engine::detail {

// Brings the Bullet body in line with the rigidbody's fields by comparing them with what was last
// applied. It leaves alone what has not changed, so it can run for each body in each step.
void BulletWorld::applySettings(BodyRecord& record) {
    Rigidbody& settings = *record.rigidbody;
    btRigidBody& body = *record.body;
    if (settings.isKinematic != record.appliedKinematic) {
        takeOutOfWorld(record);
        addToWorld(record);
        // Bullet counts a kinematic body as static and never clears its forces: whatever reached
        // it while parked goes, and a released body starts from rest.
        body.clearForces();
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else if (!settings.isKinematic && settings.mass != record.appliedMass) {
        const btScalar mass = std::max(settings.mass, 1e-6f);
        body.setMassProps(mass, record.unitInertia * mass);
        body.updateInertiaTensor();
        record.appliedMass = settings.mass;
        record.settingsApplied = false;  // Bullet's gravity is a force: it goes with the mass
    }
    // A centre of mass moved by code shifts the body frame, its shapes and its joints' frames,
    // without a rebuild: what hangs on the body stays where it is in the world.
    if (settings.centerOfMassSet_ && settings.centerOfMass_ != record.centerOfMass) {
        // Moving the centre from (0, 0, 0) to (0, -0.5, 0) lowers the body frame by 0.5, so a
        // child at the origin goes to (0, 0.5, 0) within it. In the world the shape does not move.
        const btVector3 shift = toBullet(settings.centerOfMass_ - record.centerOfMass);
        btCompoundShape& compound = *record.compound;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            btTransform child = compound.getChildTransform(i);
            child.setOrigin(child.getOrigin() - shift);
            // The compound's bounds are worked out again with the last child alone, instead of
            // once for each child.
            compound.updateChildTransform(i, child, i + 1 == compound.getNumChildShapes());
        }
        shiftJointFrames(body, shift);
        // Has to be read before the new centre is stored, as objectPosition uses the old one to
        // undo the old frame.
        const Vector3 position = objectPosition(record);
        record.centerOfMass = settings.centerOfMass_;
        const Quaternion rotation = fromBullet(body.getWorldTransform().getRotation());
        body.setWorldTransform(bodyFrame(record, position, rotation));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        record.placed = true;
    }
    const btVector3 pull = settings.useGravity ? toBullet(gravity) : btVector3(0, 0, 0);
    const RigidbodyConstraints frozen = settings.constraints;
    if (record.settingsApplied && pull == record.appliedGravity &&
        frozen == record.appliedConstraints)
        return;
    record.settingsApplied = true;
    record.appliedGravity = pull;
    record.appliedConstraints = frozen;
    body.setGravity(pull);
    auto free = [&](RigidbodyConstraints flag) { return has(frozen, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor({free(RigidbodyConstraints::FreezePositionX),
                          free(RigidbodyConstraints::FreezePositionY),
                          free(RigidbodyConstraints::FreezePositionZ)});
    body.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX),
                           free(RigidbodyConstraints::FreezeRotationY),
                           free(RigidbodyConstraints::FreezeRotationZ)});
    // The factors act on later forces and impulses, not on speed the body already has. With Y
    // frozen, a velocity of (3, 2, 0) times (1, 0, 1) becomes (3, 0, 0), so the body does not
    // drift on along the locked axis.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

// Constraint frames are measured from each body's centre of mass, so they move against the shift
// just as the child shapes do. Only the side that belongs to this body changes.
void BulletWorld::shiftJointFrames(const btRigidBody& body, const btVector3& shift) {
    for (auto& joint : joints_) {
        btGeneric6DofSpring2Constraint* constraint = joint->constraint.get();
        if (!constraint) continue;
        const bool onA = &constraint->getRigidBodyA() == &body;
        const bool onB = &constraint->getRigidBodyB() == &body;
        if (!onA && !onB) continue;
        btTransform inA = constraint->getFrameOffsetA();
        btTransform inB = constraint->getFrameOffsetB();
        if (onA) inA.setOrigin(inA.getOrigin() - shift);
        if (onB) inB.setOrigin(inB.getOrigin() - shift);
        constraint->setFrames(inA, inB);
    }
}

void BulletWorld::refresh(BodyRecord& record) {
    prepare();
    if (record.inWorld) applySettings(record);
}

void BulletWorld::pushPose(BodyRecord& record, bool codeMoved) {
    btRigidBody& body = *record.body;
    // 1. A transform moved by code places the body there, kinematic or not: a teleport
    // carries no velocity.
    Vector3 position = record.syncedPosition;
    Quaternion rotation = record.syncedRotation;
    bool moved = false;
    // Without a move by code since the last sync, the old stamp is used and the walk up the
    // parents is saved. A new stamp shows that something was written, not that the pose differs,
    // so samePose has the last word.
    const PoseStamp stamp = codeMoved ? PoseStamp::of(*record.transform) : record.syncedStamp;
    if (stamp != record.syncedStamp) {
        record.syncedStamp = stamp;
        position = record.transform->position();
        rotation = record.transform->rotation();
        moved = !samePose(position, rotation, record.syncedPosition, record.syncedRotation);
    }
    if (moved) {
        body.setWorldTransform(bodyFrame(record, position, rotation));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    // 2. MovePosition and MoveRotation: a kinematic body sweeps to the pose (Bullet derives
    // its velocity from the move, so it pushes what is in the way); a dynamic one is placed
    // there.
    const bool travels = record.movePosition || record.moveRotation;
    if (travels) {
        // Whichever half was not requested falls back on the current pose: MoveRotation alone
        // turns the object where it stands.
        body.setWorldTransform(bodyFrame(record, record.movePosition.value_or(position),
                                         record.moveRotation.value_or(rotation)));
        // Bullet gets a kinematic body's velocity from the gap between its interpolation pose and
        // its world pose. Left behind, the old pose makes a move of 0.2 m in a step of 0.02 s
        // count as 10 m/s; a dynamic body has both poses set, so no gap remains.
        if (!record.rigidbody->isKinematic)
            body.setInterpolationWorldTransform(body.getWorldTransform());
        record.movePosition.reset();
        record.moveRotation.reset();
    }
    if (moved || travels) {
        body.activate(true);
        // Tells pullPose to look at the frame even if the body is kinematic, so that the transform
        // and the synced pose take over the new place.
        record.placed = true;
        movedSinceContacts_ = true;
    }
    record.velocityBeforeStep = body.getLinearVelocity();
    record.angularVelocityBeforeStep = body.getAngularVelocity();
    record.centerBeforeStep = body.getCenterOfMassPosition();
}

// The counter covers all transforms, so an unchanged value means that no object can have moved and
// the list need not be walked.
void BulletWorld::syncOwnObjects() {
    const std::uint64_t now = Transform::changesEverywhere();
    if (now == ownObjectsSyncedAt_) return;
    placeOwnObjects(ownObjects_);
    ownObjectsSyncedAt_ = now;
}

void BulletWorld::findCarriers() {
    // Joins two counters in one number, with the hierarchy count in the upper 32 bits and the body
    // count in the lower. A change in either gives a new stamp and a new search.
    const std::uint64_t stamp = (std::uint64_t{Transform::hierarchyChanges()} << 32) | bodyChanges_;
    if (stamp == carriersStamp_) return;
    carriersStamp_ = stamp;
    // All flags are cleared in a pass of their own, because the loop below sets them on other
    // records, before or after the one it is at.
    for (auto& record : bodies_) record->carries = false;
    for (auto& record : bodies_) {
        record->carrier = nullptr;
        for (const Transform* at = record->transform->parent(); at && !record->carrier;
             at = at->parent())
            if (const auto* body = at->gameObject().GetComponent<Rigidbody>();
                body && body->record_)
                record->carrier = body->record_;
        if (record->carrier) record->carrier->carries = true;
    }
}

// If something besides the last step's own writes has changed since the wheels last ran, the
// answer is yes without looking closer. Otherwise the pulled flags tell, including those of
// carriers, as a body moves along with the one above it.
bool BulletWorld::movedSinceWheels(const BodyRecord& record) const {
    if (!onlyStepMovedSinceWheels_) return true;
    for (const BodyRecord* at = &record; at; at = at->carrier)
        if (at->pulled) return true;
    return false;
}

void BulletWorld::placeOwnObjects(const std::vector<ColliderRecord*>& records) {
    // Good for this pass alone: nothing below moves a transform, so the remembered parent sums
    // hold until the end.
    SiblingStamps stamps;
    for (ColliderRecord* record : records) {
        const PoseStamp stamp = stamps.of(*record->transform);
        if (stamp == record->syncedStamp) continue;
        record->syncedStamp = stamp;
        const Vector3 position = record->transform->position();
        const Quaternion rotation = record->transform->rotation();
        if (samePose(position, rotation, record->syncedPosition, record->syncedRotation)) continue;
        record->syncedPosition = position;
        record->syncedRotation = rotation;
        record->ownObject->setWorldTransform(ownFrame(*record, position, rotation));
        // The world does not refresh the bounds of sleeping objects, so without this the
        // broadphase would go on looking for the object in its old place.
        dynamics_->updateSingleAabb(record->ownObject.get());
        movedSinceContacts_ = true;
        // A static that code moves counts as moving from then on: awake, its contacts with
        // resting bodies stay fresh.
        if (!record->collider->isTrigger) record->ownObject->forceActivationState(ACTIVE_TAG);
    }
}

// Contact points last over many steps while speeds change, so friction is chosen anew each time: a
// box that slows to below 0.05 m/s goes from dynamic to static friction.
void BulletWorld::updateMaterials() {
    for (int m = 0; m < dispatcher_->getNumManifolds(); ++m) {
        btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(m);
        // Contacts of resting bodies keep what they were given; new points get theirs as
        // they are made.
        if (!manifold.getBody0()->isActive() && !manifold.getBody1()->isActive()) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            btManifoldPoint& point = manifold.getContactPoint(p);
            combineMaterials(point, manifold.getBody0(), point.m_index0, manifold.getBody1(),
                             point.m_index1);
        }
    }
}

void BulletWorld::applyDrag(BodyRecord& record, float dt) {
    if (!record.inWorld || record.appliedKinematic) return;
    const Rigidbody& settings = *record.rigidbody;
    btRigidBody& body = *record.body;
    // Dividing rather than subtracting keeps strong drag from reversing the motion. With drag 100
    // and a step of 0.02 s, a speed of 10 becomes 10 / 3 = 3.33, where multiplying by 1 - 2 would
    // give -10.
    body.setLinearVelocity(body.getLinearVelocity() / (1 + settings.drag * dt));
    btVector3 spin = body.getAngularVelocity() / (1 + settings.angularDrag * dt);
    const btScalar limit = settings.maxAngularVelocity;
    // Scales the spin down to the limit and keeps its axis: 10 rad/s with a limit of 7 is
    // multiplied by 0.7. A spin of zero fails the test, so its length is not divided by.
    if (spin.length2() > limit * limit) spin *= limit / spin.length();
    body.setAngularVelocity(spin);
}

bool BulletWorld::pullPose(BodyRecord& record) {
    // A body the step left where it was (asleep, parked) leaves its transform, and all that
    // hangs on it, untouched. Bullet moves none but dynamic ones; a kinematic one stands where
    // it was placed.
    const bool mayHaveMoved = record.placed || !record.appliedKinematic;
    record.placed = false;
    // An exact comparison with the frame last read or built. Writing an unmoved pose would raise
    // the change counters and make everything that watches them do its work for nothing.
    record.pulled =
        record.inWorld && mayHaveMoved && !(record.body->getWorldTransform() == record.pulledFrame);
    if (!record.pulled) return false;
    movedSinceContacts_ = true;
    record.pulledFrame = record.body->getWorldTransform();
    Transform& transform = *record.transform;
    const Quaternion rotation = fromBullet(record.body->getWorldTransform().getRotation());
    transform.setPositionAndRotation(objectPosition(record), rotation);
    // Kept as read back, so that only a move by code differs next step.
    record.syncedPosition = transform.position();
    record.syncedRotation = transform.rotation();
    // Taken after the write, which changes the transform's own count; an earlier stamp would make
    // the next step mistake this write for a move by code.
    record.syncedStamp = PoseStamp::of(transform);
    return true;
}

void BulletWorld::simulateWheels(float dt) {
    const std::uint64_t now = Transform::changesEverywhere();
    // True if nothing changed between the last wheel pass and the pull, nor from the pull until
    // now. With 100 at the wheels, 100 before the pull and 108 after it, a count of 108 now means
    // that only the step moved things, while 110 means code did too.
    onlyStepMovedSinceWheels_ = changesAtWheels_ == changesBeforePull_ && now == changesAfterPull_;
    changesAtWheels_ = now;
    // Relies on findCarriers having run earlier in the step, as its stamp changes with both bodies
    // and parents. Wheels given a body anew lose their resting state, so they are simulated at
    // least once.
    if (const std::uint64_t stamp = carriersStamp_; stamp != wheelBodiesStamp_) {
        wheelBodiesStamp_ = stamp;
        for (auto& record : bodies_) record->wheelCount = 0;
        for (WheelSlot& slot : wheels_) {
            slot.body = slot.wheel->body(*this);
            slot.record = bodyRecordOf(slot.body);
            slot.resting = false;
            if (slot.record) ++slot.record->wheelCount;
        }
    }
    for (WheelSlot& slot : wheels_) {
        // A parked body nothing has moved leaves its wheels as they stand.
        const BodyRecord* record = slot.record;
        if (slot.resting && record && record->inWorld && record->appliedKinematic &&
            !movedSinceWheels(*record))
            continue;
        slot.resting = slot.wheel->simulate(*this, slot.body, dt);
    }
}

// The order matters: structure and poses go in before wheels and joints read them, and transforms
// are written after Bullet has moved the bodies.
void BulletWorld::step(float dt) {
    // 1. Structure changes, settings, and poses moved by code.
    prepare();
    findCarriers();
    const bool codeMoved = Transform::changesEverywhere() != bodiesSyncedAt_;
    int iterations = 10;
    for (auto& record : bodies_) {
        applySettings(*record);
        // One solver serves all bodies, so the most demanding one sets the count, with 10 as the
        // least: settings of 6 and 20 give 20.
        iterations = std::max(iterations, record->rigidbody->solverIterations);
        pushPose(*record, codeMoved);
    }
    dynamics_->getSolverInfo().m_numIterations = iterations;
    bodiesSyncedAt_ = Transform::changesEverywhere();
    syncOwnObjects();
    // 2. Forces of wheels and settings of joints for this step.
    simulateWheels(dt);
    for (auto& joint : joints_)
        if (joint->constraint) joint->joint->applySettings(*joint);
    updateMaterials();
    // 3. The step itself: exactly one Bullet step of dt.
    dynamics_->setGravity(toBullet(gravity));
    // Zero substeps turn off Bullet's own clock, which would otherwise save up time and run a
    // varying number of fixed steps.
    dynamics_->stepSimulation(dt, 0);
    // 4. Drag, then transforms follow their bodies; joints read their forces.
    const std::uint64_t beforePull = Transform::changesEverywhere();
    // Remembers whether a body with other bodies beneath it has moved, because their transforms
    // were carried along even if their own Bullet bodies stood still.
    bool pulledCarrier = false;
    // Parents before children, so that both end where their bodies are.
    for (BodyRecord* record : bodiesByDepth_) {
        applyDrag(*record, dt);
        if (pullPose(*record)) pulledCarrier |= record->carries;
    }
    const std::uint64_t afterPull = Transform::changesEverywhere();
    changesBeforePull_ = beforePull;
    changesAfterPull_ = afterPull;
    // Of the objects of their own, only those riding on a body move with it.
    if (afterPull != beforePull) placeOwnObjects(ridingObjects_);
    // What the step itself moved is in place again: only later moves by code count.
    if (ownObjectsSyncedAt_ == beforePull) ownObjectsSyncedAt_ = afterPull;
    // Marks the bodies as synced if code had changed nothing before the pull. After a carrier has
    // moved, the old count stays, so the next pushPose checks the stamps and places the carried
    // bodies where their transforms now are.
    if (bodiesSyncedAt_ == beforePull && !pulledCarrier) bodiesSyncedAt_ = afterPull;
    for (auto& joint : joints_)
        if (joint->constraint) joint->joint->readForces(*joint);
    // 5. Notifications, after everything above is settled.
    contacts_.collect(*this);
    // The counters above are stored before this point, so a transform that a handler moves raises
    // the count past them, and the next step takes it for a move by code.
    contacts_.deliver(scene_.engine());
}

}  // namespace engine::detail
