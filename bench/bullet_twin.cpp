// The physics step of the shipped city, level 1 with the player on foot, against plain Bullet
// stepping a copy of the same world: the same shapes, poses, masses, filters, joints and
// sleeping states, a ray for each wheel of a moving chassis and ghost objects for the
// triggers, as a game written straight on Bullet would do it; and against Bullet's step alone.
// Blocks of steps alternate between the two in one process, so that a busy machine slows both
// alike; the ratio is the median of the blocks' ratios.

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/LevelSelection.h"
#include "level/GameManager.h"
#include "platform/audio/SilentAudio.h"
#include "platform/content/SceneFiles.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/LargeBoxContacts.h"
#include "support/TestWorld.h"

namespace {

using engine::detail::BulletWorld;

// Seconds per physics step, handed to the engine and to the twin alike: 50 steps make one
// simulated second.
constexpr float kStep = 0.02f;

// The shipped gameplay scene at the given level, its intro played through to the player on
// foot.
class OnFoot {
public:
    // The level number is a static that is set before the scene is loaded. The destructor puts it
    // back to 0, so that a benchmark run later in the same process does not inherit this level.
    explicit OnFoot(int level) {
        engine::Engine& game = world.engine();
        engine::SilentAudio::install(game);
        world.addScene("Gameplay", engine::sceneBuilder(engine::contentDirectory() / "scenes" /
                                                        "Gameplay.json"));
        LevelSelection::LevelNo = level;
        game.scenes().loadImmediately("Gameplay");
        world.frame();
        manager = world.scene().FindObjectOfType<GameManager>(true);
        // At most 220 rounds of half a second (110 / 0.5). A scene without a GameManager uses them
        // all up, because onFoot() stays false, and the caller then finds that out from onFoot().
        for (float waited = 0; !onFoot() && waited < 110; waited += 0.5f)
            world.advance(0.5f, 1.0f / 20);
        world.frames(10);
    }
    ~OnFoot() { LevelSelection::LevelNo = 0; }

    // A null manager or character counts as not on foot, so this can be asked whatever the scene
    // turned out to hold.
    bool onFoot() const {
        return manager && manager->mancontroller && manager->mancontroller->activeInHierarchy();
    }

    testing_support::TestWorld world;
    GameManager* manager = nullptr;
};

// Plain Bullet holding a copy of another Bullet world as it stands.
class PlainTwin {
public:
    // Objects are copied first, because joints and wheels look up their bodies in copies_, which
    // copyObject fills. Copied bodies point at the source's own collision shapes, so the source
    // world has to outlive the twin.
    PlainTwin(btDiscreteDynamicsWorld& source, engine::Scene& scene)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        // Bullet tells a ghost object about its overlaps only through this callback, so it is
        // installed before the first trigger enters the broadphase.
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
        world_.setGravity(source.getGravity());
        world_.getSolverInfo().m_numIterations = source.getSolverInfo().m_numIterations;
        // With this off, Bullet refreshes the bounds of active objects only; sleeping and static
        // ones cost nothing there.
        world_.setForceUpdateAllAabbs(false);
        for (int i = 0; i < source.getNumCollisionObjects(); ++i)
            copyObject(*source.getCollisionObjectArray()[i]);
        for (int i = 0; i < source.getNumConstraints(); ++i) copyJoint(*source.getConstraint(i));
        for (engine::WheelCollider* wheel : scene.FindObjectsOfType<engine::WheelCollider>())
            copyWheel(*wheel);
    }

    // The Bullet world holds raw pointers, so joints and then objects are taken out before the
    // vectors that own them are destroyed. Doing it in the destructor body also means that
    // ghostPairs_ is still alive while the broadphase drops its pairs.
    ~PlainTwin() {
        for (auto& joint : joints_) world_.removeConstraint(joint.get());
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }
    PlainTwin(const PlainTwin&) = delete;
    PlainTwin& operator=(const PlainTwin&) = delete;

    int bodies() const { return bodyCount_; }
    int objects() const { return world_.getNumCollisionObjects(); }
    int triggers() const { return static_cast<int>(triggers_.size()); }
    int joints() const { return world_.getNumConstraints(); }
    int wheels() const { return static_cast<int>(wheels_.size()); }

    // Bullet's own step and nothing else.
    void simulate(float dt) { world_.stepSimulation(dt, 0); }

    // One step as such a game takes it: wheel rays, the step, then who is in each trigger.
    int step(float dt) {
        int grounded = 0;
        for (const Wheel& wheel : wheels_) {
            // Parked and sleeping chassis stay where they are: their wheels are left alone.
            if (wheel.body->isStaticOrKinematicObject() || !wheel.body->isActive()) continue;
            const btTransform& frame = wheel.body->getWorldTransform();
            // The stored point follows the chassis through its current pose, and the ray runs
            // along the body's own down axis, so a tilted chassis casts tilted rays.
            const btVector3 top = frame * wheel.top;
            const btVector3 down = frame.getBasis() * btVector3(0, -wheel.reach, 0);
            btCollisionWorld::ClosestRayResultCallback ray(top, top + down);
            world_.rayTest(top, top + down, ray);
            grounded += ray.hasHit();
        }
        // With 0 substeps Bullet takes exactly one step of length dt, with no time accumulator and
        // no interpolation. One call here is therefore one step, to be set against one fixedStep
        // of the engine.
        world_.stepSimulation(dt, 0);
        int inside = 0;
        for (btPairCachingGhostObject* trigger : triggers_) {
            btBroadphasePairArray& pairs =
                trigger->getOverlappingPairCache()->getOverlappingPairArray();
            for (int p = 0; p < pairs.size(); ++p) {
                manifolds_.resize(0);
                if (btCollisionAlgorithm* algorithm = pairs[p].m_algorithm)
                    algorithm->getAllContactManifolds(manifolds_);
                for (int m = 0; m < manifolds_.size(); ++m)
                    inside += manifolds_[m]->getNumContacts() > 0;
            }
        }
        return grounded + inside;
    }

private:
    struct Wheel {
        btRigidBody* body;
        btVector3 top;  // in the body's frame
        btScalar reach;
    };

    // Plain Bullet knows no large boxes of its own: they become ordinary boxes.
    btCollisionShape* plainShape(btCollisionShape* shape) {
        auto* large = dynamic_cast<engine::detail::LargeBoxShape*>(shape);
        // Any other shape is shared with the source world rather than copied.
        if (!large) return shape;
        auto box = std::make_unique<btBoxShape>(large->getHalfExtentsWithoutMargin());
        box->setMargin(large->getMargin());
        box->setLocalScaling(large->getLocalScaling());
        // Collision objects do not own their shape, so the new box is kept here for the life of
        // the twin. Growth of the vector moves the pointers, not the boxes, so addresses already
        // handed out stay valid.
        shapes_.push_back(std::move(box));
        return shapes_.back().get();
    }

    // Friction comes from the collider's material where the object has a collider, and from the
    // Bullet object otherwise. The copies carry it as a plain per-object value.
    static btScalar frictionOf(const btCollisionObject& object) {
        const engine::Collider* collider = BulletWorld::colliderOf(&object, 0);
        return collider ? collider->material.dynamicFriction : object.getFriction();
    }

    void copyObject(btCollisionObject& object) {
        const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
        // Bullet calls the process-wide contact-added callback only for objects with this flag.
        // Clearing it keeps contacts between copies from calling into code meant for the engine's
        // world.
        const int flags =
            object.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (const btRigidBody* source = btRigidBody::upcast(&object)) {
            // Bullet stores inverses, but the constructor wants the values themselves: an inverse
            // mass of 0.001 becomes 1000. An inverse of 0 means immovable, or an axis that cannot
            // turn, and Bullet writes that as 0 too, so inverse inertia (0.5, 0, 0.25) becomes (2,
            // 0, 4).
            const btScalar mass = source->getInvMass() > 0 ? 1 / source->getInvMass() : 0;
            const btVector3 inverse = source->getInvInertiaDiagLocal();
            const btVector3 inertia(inverse.x() > 0 ? 1 / inverse.x() : 0,
                                    inverse.y() > 0 ? 1 / inverse.y() : 0,
                                    inverse.z() > 0 ? 1 / inverse.z() : 0);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, object.getCollisionShape(),
                                                          inertia);
            // Used as the starting pose because the motion state passed above is null.
            info.m_startWorldTransform = source->getWorldTransform();
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(flags);
            // The flags have to be in place before addRigidBody, which overwrites a moving body's
            // gravity with the world's unless BT_DISABLE_WORLD_GRAVITY is set.
            body->setFlags(source->getFlags());
            body->setGravity(source->getGravity());
            body->setLinearFactor(source->getLinearFactor());
            body->setAngularFactor(source->getAngularFactor());
            body->setLinearVelocity(source->getLinearVelocity());
            body->setAngularVelocity(source->getAngularVelocity());
            body->setDamping(source->getLinearDamping(), source->getAngularDamping());
            body->setSleepingThresholds(source->getLinearSleepingThreshold(),
                                        source->getAngularSleepingThreshold());
            body->setFriction(frictionOf(object));
            // Forced, because the ordinary setter refuses to leave some states. A body asleep in
            // the source starts asleep in the twin, so both sides begin with the same bodies at
            // rest.
            body->forceActivationState(source->getActivationState());
            world_.addRigidBody(body.get(), proxy.m_collisionFilterGroup,
                                proxy.m_collisionFilterMask);
            // Keyed by the source object's address. Only rigid bodies are entered, which is what
            // copyOf relies on when it casts back.
            copies_[&object] = body.get();
            ++bodyCount_;
            objects_.push_back(std::move(body));
            return;
        }
        // An object that gives no contact response is taken for a trigger.
        const bool trigger = !object.hasContactResponse();
        std::unique_ptr<btCollisionObject> copy;
        if (trigger) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            // The raw pointer is noted before ownership moves on; it stays valid because objects_
            // keeps the ghost until the twin is destroyed.
            triggers_.push_back(ghost.get());
            copy = std::move(ghost);
        } else {
            copy = std::make_unique<btCollisionObject>();
        }
        // Shape and pose are set before the object is added, since the broadphase computes its
        // bounds from them at that moment.
        copy->setCollisionShape(plainShape(object.getCollisionShape()));
        copy->setWorldTransform(object.getWorldTransform());
        copy->setCollisionFlags(flags);
        copy->setFriction(frictionOf(object));
        // Triggers meet what moves, statics all the rest but each other.
        const int group = trigger ? btBroadphaseProxy::SensorTrigger : proxy.m_collisionFilterGroup;
        // Starting from all bits set, the two exclusive-ors clear the static bit (2) and the
        // sensor bit (16), giving -19. Bullet needs both objects' masks to agree, so a static
        // whose own mask admits triggers still forms no pair with one.
        const int mask = trigger ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                                       btBroadphaseProxy::SensorTrigger
                                 : proxy.m_collisionFilterMask;
        world_.addCollisionObject(copy.get(), group, mask);
        copy->setActivationState(object.getActivationState());
        objects_.push_back(std::move(copy));
    }

    // Null when the body was not among the copied objects; callers have to check.
    btRigidBody* copyOf(const btRigidBody& body) {
        const auto found = copies_.find(&body);
        return found == copies_.end() ? nullptr : btRigidBody::upcast(found->second);
    }

    // Rebuilds six-degree-of-freedom spring joints whose first body has a copy; other constraints
    // are passed over, so joints() may be lower than the source's count.
    void copyJoint(btTypedConstraint& constraint) {
        auto* source = dynamic_cast<btGeneric6DofSpring2Constraint*>(&constraint);
        if (!source) return;
        btRigidBody* first = copyOf(source->getRigidBodyA());
        btRigidBody* second = copyOf(source->getRigidBodyB());
        if (!first) return;
        auto joint = second ? std::make_unique<btGeneric6DofSpring2Constraint>(
                                  *first, *second, source->getFrameOffsetA(),
                                  source->getFrameOffsetB(), source->getRotationOrder())
                            : std::make_unique<btGeneric6DofSpring2Constraint>(
                                  *first, source->getFrameOffsetA(), source->getRotationOrder());
        // The constructor takes only bodies, frames and rotation order. Limits, springs and motors
        // live in these structures and are copied whole: one for each rotation axis, and a single
        // one for all three translations.
        for (int axis = 0; axis < 3; ++axis)
            *joint->getRotationalLimitMotor(axis) = *source->getRotationalLimitMotor(axis);
        *joint->getTranslationalLimitMotor() = *source->getTranslationalLimitMotor();
        // True stops the two joined bodies from colliding with each other.
        world_.addConstraint(joint.get(), true);
        joints_.push_back(std::move(joint));
    }

    // Runs after the bodies are copied. A wheel whose body has no record or no copy is left out of
    // the twin.
    void copyWheel(const engine::WheelCollider& wheel) {
        const engine::detail::BodyRecord* body =
            BulletWorld::bodyRecordOf(wheel.GetComponentInParent<engine::Rigidbody>());
        btRigidBody* copy = body ? copyOf(*body->body) : nullptr;
        if (!copy) return;
        const btVector3 top =
            engine::detail::toBullet(wheel.transform().TransformPoint(wheel.center));
        // The world position is turned into the body's frame so that step() can carry it along.
        // For an unrotated body at height 2 and a wheel centre at 2.5, 0.5 is stored; with the
        // body at height 10 the ray starts at 10.5. A suspension of 0.2 and a radius of 0.35 give
        // a reach of 0.55.
        wheels_.push_back({copy, copy->getWorldTransform().inverse() * top,
                           wheel.suspensionDistance + wheel.radius});
    }

    // Declaration order matters from here to world_: each part is built from pointers to those
    // above it, and destruction runs the other way.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btGhostPairCallback ghostPairs_;
    // Holds only the boxes made by plainShape; shared shapes belong to the source world.
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    std::unordered_map<const btCollisionObject*, btCollisionObject*> copies_;
    std::vector<btPairCachingGhostObject*> triggers_;
    std::vector<Wheel> wheels_;
    btManifoldArray manifolds_;
    int bodyCount_ = 0;
};

// The thread's own processor time: a shared machine that takes the processor away between
// blocks leaves it alone.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // For example, 3 s and 500,000,000 ns give 3.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The clock is read once before and once after the whole block, so the cost of reading it is
// spread over the steps.
template <class Step>
double secondsFor(int steps, Step step) {
    const double start = threadSeconds();
    for (int i = 0; i < steps; ++i) step();
    return threadSeconds() - start;
}

void PhysicsAgainstPlainBullet(benchmark::State& state, int level) {
    OnFoot game(level);
    if (!game.onFoot()) {
        state.SkipWithError("the level never handed over to the player on foot");
        return;
    }
    engine::PhysicsWorld& physics = game.world.scene().system<engine::PhysicsWorld>();
    // Declared after game and so destroyed before it, as the shapes it borrows require.
    PlainTwin twin(physics.bullet().dynamics(), game.world.scene());
    constexpr int kBlock = 50;
    std::vector<double> ratios, bareRatios;
    double engineSeconds = 0, bulletSeconds = 0, bareSeconds = 0;
    // Gathers what the twin's steps return, so that the compiler cannot drop that work as unused.
    int sink = 0;
    for (auto _ : state) {
        // Calls the physics system directly instead of running frames, so the scene's per-frame
        // updates stay out of the figure.
        const double engine = secondsFor(kBlock, [&] { physics.fixedStep(kStep); });
        const double bullet = secondsFor(kBlock, [&] { sink += twin.step(kStep); });
        const double bare = secondsFor(kBlock, [&] { twin.simulate(kStep); });
        ratios.push_back(engine / bullet);
        bareRatios.push_back(engine / bare);
        engineSeconds += engine;
        bulletSeconds += bullet;
        bareSeconds += bare;
    }
    benchmark::DoNotOptimize(sink);
    const auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        // Takes the upper middle when the count is even: index 2 of 4 values, and index 2 of 5 as
        // well.
        return values[values.size() / 2];
    };
    // 40 iterations make 2000 steps, and 0.8 s spent on them is reported as 400 microseconds a
    // step.
    const double steps = static_cast<double>(state.iterations()) * kBlock;
    state.counters["ratio_median"] = median(ratios);
    // The front is the smallest only because median() has just sorted this vector in place, so
    // this has to stay after the line above.
    state.counters["ratio_min"] = ratios.front();
    // Against Bullet's step alone, with no wheel rays and no trigger walk.
    state.counters["bare_ratio_median"] = median(bareRatios);
    state.counters["engine_step_us"] = engineSeconds / steps * 1e6;
    state.counters["bullet_step_us"] = bulletSeconds / steps * 1e6;
    state.counters["bare_step_us"] = bareSeconds / steps * 1e6;
    state.counters["bodies"] = twin.bodies();
    state.counters["objects"] = twin.objects();
    state.counters["triggers"] = twin.triggers();
    state.counters["joints"] = twin.joints();
    state.counters["wheels"] = twin.wheels();
}
// The library may call the function several times with growing iteration counts to reach two
// seconds. Each call loads the level and plays its intro again, outside the timed loop.
BENCHMARK_CAPTURE(PhysicsAgainstPlainBullet, level1_on_foot, 1)->MinTime(2);
BENCHMARK_CAPTURE(PhysicsAgainstPlainBullet, level0_on_foot, 0)->MinTime(2);
BENCHMARK_CAPTURE(PhysicsAgainstPlainBullet, level4_on_foot, 4)->MinTime(2);

}  // namespace
