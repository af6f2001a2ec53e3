/*
 * Rides a bicycle into a loose crate and checks the ragdoll that takes the thrown rider's place:
 * where it stands, how its limbs are launched, and how their joints are driven toward an animated
 * copy of the rider. The fixture fills in a template, which is copied into the scene at the hit,
 * so a test that wants another setting changes it through imitation before calling rideAndCrash.
 * Only after that call may thrownRagdoll and ragdollPart be used, since both dereference
 * status->instantiatedRagdoll.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BicycleRig.h"
#include "bicycle/BicycleStatus.h"
#include "bicycle/CyclistAnimController.h"
#include "bicycle/RagdollJointConfig.h"
#include "bicycle/RagdollJointImitation.h"
#include "platform/physics/BoxCollider.h"

using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using bicycle_testing::steps;
using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

constexpr const char* kHips = "mixamorig:Hips";

// Allows a twentieth of a degree for rounding and the solver's give, far less than the gap between
// the rider's pose and the copy's, so one cannot pass for the other.
bool sameRotation(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b) < 0.05f;
}

// A ridden bicycle whose rider has a three-bone skeleton, an animated copy of the rider
// posed differently, and a ragdoll template of the same three bones: hips, with a spine and
// a leg jointed to them. A head-on hit throws the rider off.
class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() : rig(world) {
        addGround(world);
        status = &world.add<BicycleStatus>(rig.frame().gameObject());
        status->impactThreshold = 3;
        riderRoot = &world.object("RiderRoot", &rig.frame().gameObject());
        // Set 0.3 m to the side and 0.9 m above the frame, so that the placement test can tell the
        // rider's position from the frame's.
        riderRoot->transform().setLocalPosition({0.3f, 0.9f, -0.1f});
        world.add<CyclistAnimController>(*riderRoot).bicycleController = rig.controller;
        skeleton(*riderRoot, Quaternion::Euler(10, 0, 0), "");
        GameObject& copy = world.object("RiderCopy");
        copy.tag = "AnimationToFollow";
        // These limbs carry the tag that imitation->limbTag names. They are rolled 40 degrees
        // where the rider's are pitched 10, so a test can tell which skeleton a ragdoll limb was
        // posed from.
        skeleton(copy, Quaternion::Euler(0, 0, 40), "Limb");
        copySpine = copy.transform().Find(kHips)->Find("Spine");
        copyLeg = copy.transform().Find(kHips)->Find("LeftUpLeg");
        // Has to come after status is assigned, because buildRagdoll stores the template in
        // status->ragdollPrefab.
        buildRagdoll();
    }
    // Hips with two limbs below, each turned by pose; only the limbs carry the tag.
    void skeleton(GameObject& owner, Quaternion pose, const char* tag) {
        GameObject& hips = world.object(kHips, &owner);
        hips.transform().setLocalRotation(Quaternion::Euler(0, 5, 0));
        for (const char* name : {"Spine", "LeftUpLeg"}) {
            GameObject& limb = world.object(name, &hips);
            limb.transform().setLocalRotation(pose);
            limb.tag = tag;
        }
    }
    // Builds from the hips outward, because both limb joints need the hips' body to connect to.
    // The hips get a body but no joint, which makes them the one part that the launch and drive
    // settings should pass by.
    void buildRagdoll() {
        engine::Scene& scene = world.scene();
        GameObject& ragdoll = scene.CreateTemplate("Ragdoll");
        imitation = ragdoll.AddComponent<RagdollJointImitation>();
        imitation->limbTag = "Limb";
        imitation->bodyPartMass = 3;
        imitation->Stiffness = 400;
        imitation->jointAngularDamping = 20;
        imitation->launchVelocityMultiplier = 1.5f;
        GameObject& hips = scene.CreateTemplate(kHips, &ragdoll.transform());
        auto* hipsBody = limb(hips);
        GameObject& spine = scene.CreateTemplate("Spine", &hips.transform());
        spine.transform().setLocalPosition({0, 0.3f, 0});
        joint(spine, *hipsBody);
        GameObject& leg = scene.CreateTemplate("LeftUpLeg", &hips.transform());
        leg.transform().setLocalPosition({-0.1f, -0.3f, 0});
        ConfigurableJoint& legJoint = joint(leg, *hipsBody);
        // Replaces the locked X axis that joint() sets. The leg is thus limited on all three axes
        // while the spine keeps a locked one, which gives the drive test both cases.
        legJoint.angularXMotion = legJoint.angularYMotion = legJoint.angularZMotion =
            ConfigurableJointMotion::Limited;
        // Stores the template's address, so whatever a test changes through imitation before the
        // crash is still in time for the copy.
        status->ragdollPrefab = &ragdoll;
    }
    engine::Rigidbody* limb(GameObject& bone) {
        bone.AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        return bone.AddComponent<engine::Rigidbody>();
    }
    // Adds the collider and body first, then the joint that ties that body to the parent's. Just
    // the X axis is locked here; Y and Z keep the joint's defaults.
    ConfigurableJoint& joint(GameObject& bone, engine::Rigidbody& parent) {
        limb(bone);
        auto* made = bone.AddComponent<ConfigurableJoint>();
        made->connectedBody = &parent;
        made->angularXMotion = ConfigurableJointMotion::Locked;
        return *made;
    }
    // Rides full tilt into a loose crate until the hit throws the rider off; returns the frame's
    // velocity in the step before the hit. The frame's box reaches past the front tyre, as on
    // the shipped bicycles, so that a head-on hit meets the frame and not only the wheel.
    Vector3 rideAndCrash() {
        // Along z the box runs from 0.05 - 0.95 = -0.9 to 0.05 + 0.95 = 1.0, and in height from
        // 0.4 to 0.6. The crate, 1.2 high and centred at 0.6, covers heights 0 to 1.2, so the box
        // meets its face.
        rig.box->size = {0.3f, 0.2f, 1.9f};
        rig.box->center = {0, 0.5f, 0.05f};
        GameObject& crate = world.object("Crate");
        crate.transform().setPosition({0, 0.6f, 9});
        world.add<engine::BoxCollider>(crate).size = {1, 1.2f, 0.6f};
        world.add<engine::Rigidbody>(crate).mass = 5;
        rig.activate();
        world.input().setAxisOverride("Vertical", 1);
        Vector3 velocity;
        // Velocity is read before each step, so when the loop ends on the ragdoll's appearance it
        // still holds the speed from before the impact slowed the frame. The limit of 300 steps
        // ends the ride if no hit comes.
        for (int step = 0; step < 300 && !status->instantiatedRagdoll; ++step) {
            velocity = rig.body->velocity();
            steps(world, 1);
        }
        // The frame whose physics step brought the hit copied the ragdoll in; the next starts it.
        EXPECT_TRUE(status->instantiatedRagdoll) << "the bicycle never hit the crate hard enough";
        steps(world, 1);
        return velocity;
    }
    GameObject& thrownRagdoll() { return *status->instantiatedRagdoll; }
    // The hips are a direct child of the ragdoll and the limbs are children of the hips, hence the
    // two lookups. The string_view makes the comparison go by text; two plain char pointers would
    // be compared by address. The name must be one of the template's three bones, as the result is
    // dereferenced unchecked.
    Transform& ragdollPart(const char* name) {
        Transform* hips = thrownRagdoll().transform().Find(kHips);
        return std::string_view(name) == kHips ? *hips : *hips->Find(name);
    }

    // Declared before rig, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    TestWorld world;
    BicycleRig rig;
    BicycleStatus* status = nullptr;
    GameObject* riderRoot = nullptr;
    Transform* copySpine = nullptr;
    Transform* copyLeg = nullptr;
    // The component on the template, not the one in the thrown ragdoll; tests fetch that one with
    // GetComponent on thrownRagdoll().
    RagdollJointImitation* imitation = nullptr;
};

TEST_F(RagdollTest, TakesTheRiderPlaceAtFrameHeightAndFindsItsLimbs) {
    rideAndCrash();
    const Vector3 rider = riderRoot->transform().position();
    const float frameHeight = rig.frame().position().y;
    auto* placed = thrownRagdoll().GetComponent<RagdollJointImitation>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->bicycleController.get(), rig.controller);
    EXPECT_EQ(placed->CharacterCopyPosition.get(), riderRoot);
    EXPECT_EQ(placed->CharacterCopyAnimations.get(), world.scene().Find("RiderCopy"));
    EXPECT_EQ(placed->animRoot.get(), copySpine->parent());
    // Both lists are expected to run spine first, then leg, the order in which skeleton and
    // buildRagdoll create the bones.
    ASSERT_EQ(placed->allAnimTrans.size(), 2u) << "the tagged limbs, hips untagged";
    EXPECT_EQ(placed->allAnimTrans[0].get(), copySpine);
    EXPECT_EQ(placed->allAnimTrans[1].get(), copyLeg);
    ASSERT_EQ(placed->confJoints.size(), 2u);
    EXPECT_EQ(&placed->confJoints[0]->transform(), &ragdollPart("Spine"));
    EXPECT_EQ(&placed->confJoints[1]->transform(), &ragdollPart("LeftUpLeg"));
    const Vector3 at = thrownRagdoll().transform().position();
    // The tight limit on x rules out the frame's own position, 0.3 m away. On z there is more room
    // because the bicycle moves along that axis. The limit on y rules out the rider's height, 0.9
    // m above the frame.
    EXPECT_NEAR(at.x, rider.x, 0.05f);
    EXPECT_NEAR(at.z, rider.z, 0.2f);
    EXPECT_NEAR(at.y, frameHeight, 0.2f);
}

// The limbs are launched before the first physics step, in which the joints to the unlaunched
// hips already hold them back: without a multiplier they barely move, with 1.5 they outrun
// the bicycle.
TEST_F(RagdollTest, LaunchesEveryJointedLimbWithTheBicycle) {
    imitation->launchVelocityMultiplier = 1.5f;
    const Vector3 frameVelocity = rideAndCrash();
    // Without real forward speed, the comparison of limb and frame velocities below would prove
    // little.
    ASSERT_GT(frameVelocity.z, 1.0f);
    for (const char* name : {"Spine", "LeftUpLeg"}) {
        SCOPED_TRACE(name);
        const auto& bone = ragdollPart(name).gameObject();
        const auto* body = bone.GetComponent<engine::Rigidbody>();
        const auto* joint = bone.GetComponent<ConfigurableJoint>();
        EXPECT_EQ(body->mass, 3);
        EXPECT_EQ(body->solverIterations, 4);
        EXPECT_EQ(body->maxAngularVelocity, engine::Rigidbody::kUnlimited);
        EXPECT_GT(body->velocity().z, frameVelocity.z);
        EXPECT_EQ(joint->projectionMode, engine::JointProjectionMode::PositionAndRotation);
        EXPECT_EQ(joint->projectionDistance, 5);
        EXPECT_EQ(joint->projectionAngle, 5);
        EXPECT_FALSE(joint->enablePreprocessing);
    }
    EXPECT_EQ(ragdollPart(kHips).gameObject().GetComponent<engine::Rigidbody>()->mass, 1)
        << "the unjointed hips keep their own mass";
}

TEST_F(RagdollTest, WithoutAMultiplierTheLimbsAreNotLaunched) {
    imitation->launchVelocityMultiplier = 0;
    ASSERT_GT(rideAndCrash().z, 1.0f);
    // The absolute value also catches a limb flung backward. With the bicycle above 1 m/s before
    // the hit, staying under 0.5 shows that its speed was not handed on.
    for (const char* name : {"Spine", "LeftUpLeg"})
        EXPECT_LT(
            std::abs(
                ragdollPart(name).gameObject().GetComponent<engine::Rigidbody>()->velocity().z),
            0.5f)
            << name;
}

TEST_F(RagdollTest, EachJointedLimbIsDrivenTowardItsAnimatedTwin) {
    rideAndCrash();
    for (const char* name : {"Spine", "LeftUpLeg"}) {
        SCOPED_TRACE(name);
        const auto& bone = ragdollPart(name).gameObject();
        auto* follow = bone.GetComponent<RagdollJointConfig>();
        ASSERT_NE(follow, nullptr);
        const auto* joint = bone.GetComponent<ConfigurableJoint>();
        // The target must be the limb of the animated copy, found under the copy's hips, and not
        // the rider's limb of the same name.
        EXPECT_EQ(follow->target.get(), copySpine->parent()->Find(name));
        EXPECT_EQ(follow->torqueForce, 400);
        EXPECT_EQ(follow->angularDamping, 20);
        EXPECT_EQ(follow->maxForce, 2000);
        EXPECT_EQ(joint->slerpDrive.positionSpring, 400);
        EXPECT_EQ(joint->slerpDrive.positionDamper, 20);
        EXPECT_EQ(joint->slerpDrive.maximumForce, 2000);
        EXPECT_EQ(joint->rotationDriveMode, engine::RotationDriveMode::Slerp);
        EXPECT_TRUE(joint->swapBodies);
        EXPECT_FALSE(joint->configuredInWorldSpace);
        EXPECT_EQ(joint->xMotion, ConfigurableJointMotion::Locked);
        EXPECT_EQ(joint->yMotion, ConfigurableJointMotion::Locked);
        EXPECT_EQ(joint->zMotion, ConfigurableJointMotion::Locked);
        EXPECT_TRUE(follow->onAnimatorIK);
    }
    const auto* spine = ragdollPart("Spine").gameObject().GetComponent<ConfigurableJoint>();
    const auto* leg = ragdollPart("LeftUpLeg").gameObject().GetComponent<ConfigurableJoint>();
    EXPECT_EQ(spine->angularXMotion, ConfigurableJointMotion::Free) << "a locked axis is freed";
    EXPECT_EQ(leg->angularXMotion, ConfigurableJointMotion::Limited) << "fully limited stays";

    // The drive follows the twin's turn since the ragdoll started.
    const Quaternion start = copySpine->localRotation();
    // Turning on the left of the start pose makes the expected value plain: (30 degree pitch ×
    // start) × inverse(start) leaves just the 30 degree pitch. A drive fed the twin's whole local
    // rotation would also contain the start pose and fail.
    copySpine->setLocalRotation(Quaternion::Euler(30, 0, 0) * start);
    steps(world, 1);
    EXPECT_TRUE(sameRotation(spine->targetRotation,
                             copySpine->localRotation() * Quaternion::Inverse(start)));
}

// The first frame poses the ragdoll: the hips as the rider's, the jointed limbs as the copy's.
TEST_F(RagdollTest, StartsInTheRiderPoseWithTheLimbsOfTheAnimatedCopy) {
    rideAndCrash();
    EXPECT_TRUE(sameRotation(ragdollPart(kHips).localRotation(), Quaternion::Euler(0, 5, 0)));
    EXPECT_TRUE(sameRotation(ragdollPart("Spine").localRotation(), copySpine->localRotation()));
    EXPECT_TRUE(sameRotation(ragdollPart("LeftUpLeg").localRotation(), copyLeg->localRotation()));
}

}  // namespace
