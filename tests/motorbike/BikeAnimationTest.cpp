/*
 * These tests seat a rider on a motorbike and check the throw in a crash, the return to the
 * saddle, the animator values and the placing of hands and feet. ready() builds the complete scene
 * for tests that need real physics. held() builds on it and switches the controller off, so that a
 * test can write speed, gear and grounded itself and have the rider read exactly those. Frames of
 * chosen length then move the rest timer and the time in the air by known amounts.
 */
#include <gtest/gtest.h>

#include "MotorbikeRig.h"
#include "frontend/LevelSelection.h"
#include "motorbike/BikeAnimation.h"
#include "motorbike/BikeControl.h"
#include "platform/anim/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

using engine::AvatarIKGoal;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The motorbike of MotorbikeRig with its rider seated under the main body: an animator with
// the three parameters, a ragdoll of one body and collider, grips and pegs, and the crash ray's
// point at the front.
class BikeAnimationTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    MotorbikeRig rig{world};
    BikeAnimation* rider = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rigidbody* limb = nullptr;
    engine::Collider* limbCollider = nullptr;
    engine::AudioSource* crashSound = nullptr;
    // The rider's local position under the main body. After a crash it has to be restored exactly,
    // so the tests compare against this one value.
    const Vector3 seated{0, 0.4f, -0.2f};

    // LevelNo is static and outlives the fixture. It is reset on both sides so that a test running
    // in level 3, where nobody is thrown, cannot affect another.
    void SetUp() override { LevelSelection::LevelNo = 0; }
    void TearDown() override { LevelSelection::LevelNo = 0; }

    // The order matters: the animator's parameters, the ragdoll and all references of the rider
    // have to be in place before rig.wake() starts the components. The pointers kept in the
    // fixture are null until this has run.
    BikeControl& ready() {
        MotorbikeRig::floor(world);
        BikeControl& bike = rig.build();
        engine::Transform& seat = *bike.bikeSetting.MainBody;
        // With false the local values are kept instead of the world position, and the next line
        // then sets the seat offset.
        rig.rider->transform().SetParent(&seat, false);
        rig.rider->transform().setLocalPosition(seated);
        animator = &world.add<engine::Animator>(*rig.rider);
        for (const char* name : {"speed", "right"})
            animator->controller.parameters.push_back({name, engine::AnimatorParameterType::Float});
        animator->controller.parameters.push_back(
            {"grounded", engine::AnimatorParameterType::Bool});
        animator->controller.states.push_back({"Ride", "", 1});
        engine::GameObject& hips = world.object("Hips", rig.rider);
        limb = &world.add<engine::Rigidbody>(hips);
        limbCollider = &world.add<engine::CapsuleCollider>(hips);
        rider = &world.add<BikeAnimation>(*rig.rider);
        rider->myBike = &rig.bike->transform();
        rider->player = &rig.rider->transform();
        engine::GameObject& front = world.object("EventPoint", rig.bike);
        front.transform().setLocalPosition({0, 0.1f, 0.85f});
        rider->eventPoint = &front.transform();
        crashSound = &world.make<engine::AudioSource>("CrashSound", rig.bike);
        crashSound->clip = {"crash", 1, ""};
        crashSound->playOnAwake = false;
        rider->crashSound = crashSound;
        for (const char* name : {"RightGrip", "LeftGrip", "RightPeg", "LeftPeg"}) {
            engine::Transform& point = world.object(name, rig.bike).transform();
            // The first letter picks the side: names with R get x = 0.3, those with L get -0.3.
            // The grip and the peg of one side share a position.
            point.setLocalPosition({name[0] == 'R' ? 0.3f : -0.3f, 0.5f, 0.5f});
        }
        rider->IKPoints.rightHand = rig.bike->transform().Find("RightGrip");
        rider->IKPoints.leftHand = rig.bike->transform().Find("LeftGrip");
        rider->IKPoints.rightFoot = rig.bike->transform().Find("RightPeg");
        rider->IKPoints.leftFoot = rig.bike->transform().Find("LeftPeg");
        rig.wake();
        rig.steps(50);  // settle on the suspension
        return bike;
    }
    // A static obstacle standing across the road at this distance ahead of the crash point.
    engine::BoxCollider& obstacle(float ahead) {
        // The wall is 0.2 thick and its centre lies at ahead + 0.1, so its near face is exactly
        // ahead metres from the crash point. For 0.5 the centre is at 0.6.
        auto& wall = world.make<engine::BoxCollider>("Obstacle");
        wall.size = {4, 3, 0.2f};
        wall.transform().setPosition(rider->eventPoint->position() + Vector3(0, 0, ahead + 0.1f));
        return wall;
    }
    // Freezes the controller so that the test sets what the rider reads.
    BikeControl& held() {
        // The call order counts: BikerMan is cleared before the controller is disabled, as the
        // controller would otherwise take the rider with it. From then on nothing overwrites the
        // values a test sets.
        BikeControl& bike = ready();
        bike.BikerMan = nullptr;  // the rider stays active with the controller off
        bike.setEnabled(false);
        return bike;
    }
    // A thrown rider hangs under no parent at all, while a seated one is under MainBody.
    bool thrown() const { return rig.rider->transform().parent() == nullptr; }
};

TEST_F(BikeAnimationTest, SeatedTheRiderIsHeldInPoseWithTheRagdollOff) {
    BikeControl& bike = ready();
    EXPECT_EQ(rig.rider->transform().parent(), bike.bikeSetting.MainBody.get());
    EXPECT_EQ(rig.rider->transform().localPosition(), seated);
    // While seated the animator moves the limbs, so the ragdoll's bodies must be kinematic and its
    // colliders off. A crash swaps all three settings.
    EXPECT_TRUE(limb->isKinematic);
    EXPECT_FALSE(limbCollider->enabled());
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(bike.crash);
}

// Real physics: ridden at speed into a wall the rider flies off; the rider lies for the rest
// time and is then put back on a motorbike that is set upright with its heading kept.
TEST_F(BikeAnimationTest, AHardFrontalHitThrowsTheRiderWhoIsPutBackAfterTheRestTime) {
    BikeControl& bike = ready();
    auto& wall = obstacle(2.5f);
    rig.throttle(1);
    rig.body->setVelocity({0, 0, 25});  // speed 67.5
    // Stops at the very step that sets crash, so the rest timer can be read at its full 5 s before
    // any of it has run down. The limit of 20 keeps a missed hit from looping on, and the
    // assertion then reports it.
    for (int i = 0; i < 20 && !bike.crash; ++i) rig.steps(1);
    ASSERT_TRUE(bike.crash);
    EXPECT_TRUE(thrown());
    EXPECT_TRUE(crashSound->isPlaying());
    EXPECT_FALSE(limb->isKinematic);
    EXPECT_TRUE(limbCollider->enabled());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(rider->timer, 5);

    // The wall stops the motorbike; from then on the rest time runs down undisturbed.
    rig.throttle(0);
    for (int i = 0; i < 50 && bike.speed > 20; ++i) rig.steps(1);
    ASSERT_LE(bike.speed, 20);
    // The wall has to go, or the ray could find it again and start the rest time over.
    wall.gameObject().SetActive(false);
    rig.bike->transform().setRotation(Quaternion::Euler(0, 30, 80));  // lying on its side
    // The number of steps is worked out from what is left on the timer, since the slowing down may
    // have used part of it. Stopping 3 steps early and then running 5 brackets the end without
    // depending on one exact step.
    const int restSteps = static_cast<int>(rider->timer / MotorbikeRig::kStep);
    EXPECT_GT(restSteps, 200);
    rig.steps(restSteps - 3);
    EXPECT_TRUE(bike.crash);
    EXPECT_TRUE(thrown());
    rig.steps(5);
    EXPECT_FALSE(bike.crash);
    EXPECT_EQ(rig.rider->transform().parent(), bike.bikeSetting.MainBody.get());
    EXPECT_EQ(rig.rider->transform().localPosition(), seated);
    EXPECT_TRUE(limb->isKinematic);
    EXPECT_FALSE(limbCollider->enabled());
    EXPECT_TRUE(animator->enabled());
    // Setting the motorbike upright takes some steps after the rider is back. An up.y above 0.95
    // means a lean of less than about 18 degrees.
    rig.steps(25);
    EXPECT_GT(rig.bike->transform().up().y, 0.95f);
}

TEST_F(BikeAnimationTest, OnlyASolidForeignObstacleAboveSpeed50OutsideLevel3ThrowsTheRider) {
    BikeControl& bike = held();
    auto& wall = obstacle(0.5f);
    // A part of the motorbike's own hierarchy, 0.3 m ahead of the crash point and so within reach
    // of the ray. It is off except in its own case.
    auto& fairing = world.make<engine::BoxCollider>("Fairing", rig.bike);
    fairing.size = {1, 1, 0.1f};
    fairing.transform().setPosition(rider->eventPoint->position() + Vector3(0, 0, 0.3f));
    fairing.gameObject().SetActive(false);
    struct Case {
        const char* what;
        float speed;
        int level;
        bool ownPart, trigger, wallThere, throws;
    };
    // Each row changes one condition. The speed limit is strict, so 50 does not throw and 50.1
    // does. Level 3 is exempt however fast the ride, and level 4 shows that this applies to that
    // level alone.
    const Case cases[] = {
        {"at exactly 50", 50, 0, false, false, true, false},
        {"just above 50", 50.1f, 0, false, false, true, true},
        {"in level 3", 200, 3, false, false, true, false},
        {"in level 4", 200, 4, false, false, true, true},
        {"own hierarchy", 200, 0, true, false, false, false},
        {"trigger volume", 200, 0, false, true, true, false},
        {"nothing ahead", 200, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSelection::LevelNo = c.level;
        wall.gameObject().SetActive(c.wallThere);
        wall.isTrigger = c.trigger;
        fairing.gameObject().SetActive(c.ownPart);
        bike.speed = c.speed;
        // Without this check the two cases could pass merely because the ray met nothing. It
        // proves that the object is hit and then rejected for what it is.
        if (c.ownPart || c.trigger) {  // the ray does reach the thing that must not count
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(world.scene(), rider->eventPoint->position(),
                                                 rider->eventPoint->forward(), hit, 1));
            EXPECT_EQ(hit.collider, c.ownPart ? static_cast<engine::Collider*>(&fairing) : &wall);
        }
        // A frame of zero length runs the update without moving the rest timer.
        world.frame(0.0f);
        EXPECT_EQ(bike.crash, c.throws);
        EXPECT_EQ(thrown(), c.throws);
        // Back in the saddle for the next case.
        wall.gameObject().SetActive(false);
        // Both obstacles go off before the timer is cleared. Speed is still high, so one left in
        // front would throw the rider again instead of letting the expired timer seat him.
        fairing.gameObject().SetActive(false);
        rider->timer = 0;
        world.frame(0.0f);
        ASSERT_FALSE(bike.crash);
        ASSERT_FALSE(thrown());
    }
}

TEST_F(BikeAnimationTest, AHitDuringTheRestTimeStartsItAgain) {
    BikeControl& bike = held();
    auto& wall = obstacle(0.5f);
    bike.speed = 80;
    world.frame(0.0f);
    ASSERT_TRUE(bike.crash);
    wall.gameObject().SetActive(false);
    // 150 x 0.02 = 3 s of the 5 s pass, which leaves 2.
    world.frames(150, 0.02f);
    EXPECT_NEAR(rider->timer, 2, 0.001f);
    wall.gameObject().SetActive(true);
    // A new hit sets the timer back to the full 5 s and does not add to the 2 s that were left.
    world.frame(0.02f);
    EXPECT_FLOAT_EQ(rider->timer, 5);
    wall.gameObject().SetActive(false);
    // 249 x 0.02 = 4.98 s is just short of the rest time, and two more frames make 5.02 s. The
    // spare frame absorbs rounding in the repeated subtraction.
    world.frames(249, 0.02f);
    EXPECT_TRUE(thrown());
    world.frames(2, 0.02f);
    EXPECT_FALSE(thrown());
    EXPECT_FALSE(bike.crash);
}

TEST_F(BikeAnimationTest, AnimatorGetsSignedSpeedLeanAndAirAfterAFifthOfASecond) {
    BikeControl& bike = held();
    bike.speed = 60;
    bike.steer = 0.7f;
    bike.currentGear = 2;
    // The sign of the speed needs both reverse gear and this flag. In gear 2 the value stays at
    // +60.
    bike.Backward = true;  // only counts in reverse
    world.frame(0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 60);
    EXPECT_FLOAT_EQ(animator->GetFloat("right"), 0.7f);
    EXPECT_TRUE(animator->GetBool("grounded"));

    // Slow: the lean settles toward 0 at 10 a second.
    bike.speed = 40;
    // steer is still 0.7, but at this speed the target is 0. One frame moves the value by 10 x
    // 0.02 = 0.2, from 0.7 to 0.5.
    world.frame(0.02f);
    EXPECT_NEAR(animator->GetFloat("right"), 0.5f, 1e-5f);

    // Reversing.
    bike.currentGear = 0;
    bike.speed = 8;
    world.frame(0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), -8);

    // One step off the ground changes nothing; 0.2 s off it does.
    bike.grounded = false;
    // A single step in the air, then ground again, which must clear the time counted so far.
    world.frame(0.02f);
    bike.grounded = true;
    world.frame(0.02f);
    EXPECT_TRUE(animator->GetBool("grounded"));
    bike.grounded = false;
    // 9 x 0.02 = 0.18 s is still too short, and the tenth frame reaches 0.2 s. Had the earlier
    // single step been kept, these nine would already have been enough.
    world.frames(9, 0.02f);
    EXPECT_TRUE(animator->GetBool("grounded"));
    world.frames(1, 0.02f);
    EXPECT_FALSE(animator->GetBool("grounded"));
    // Landing has no delay: one frame on the ground is enough to set the parameter again.
    bike.grounded = true;
    world.frame(0.02f);
    EXPECT_TRUE(animator->GetBool("grounded"));
}

TEST_F(BikeAnimationTest, HandsAndFeetGoToGripsAndPegsByDirectionAndSpeed) {
    BikeControl& bike = held();
    rider->ikActive = true;
    // Reads the world position at the time of the call, so it stays right even if the motorbike
    // has moved since the scene was built.
    const auto at = [&](const char* name) { return rig.bike->transform().Find(name)->position(); };
    // Counts as placed only when both position and rotation have full weight. A goal still
    // blending would be reported as not placed.
    const auto placed = [&](AvatarIKGoal goal) {
        return animator->GetIKPositionWeight(goal) == 1 && animator->GetIKRotationWeight(goal) == 1;
    };
    struct Case {
        const char* what;
        float speed;
        int gear;
        bool rightHand, rightFoot, leftFoot;
    };
    // The left foot leaves its peg at 30 and is on it at 45. In reverse the right hand and both
    // feet are free, while the left hand keeps its grip in all three rows.
    const Case cases[] = {
        {"fast", 45, 2, true, true, true},
        {"at 30", 30, 1, true, true, false},
        {"reversing", 5, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bike.speed = c.speed;
        bike.currentGear = c.gear;
        bike.Backward = c.gear == 0;
        world.frame(0.02f);
        EXPECT_TRUE(placed(AvatarIKGoal::LeftHand));
        EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), at("LeftGrip"));
        EXPECT_EQ(placed(AvatarIKGoal::RightHand), c.rightHand);
        EXPECT_EQ(placed(AvatarIKGoal::RightFoot), c.rightFoot);
        EXPECT_EQ(placed(AvatarIKGoal::LeftFoot), c.leftFoot);
        // The position is compared only where the goal is placed, because without weight it has no
        // influence on the pose.
        if (c.leftFoot) {
            EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftFoot), at("LeftPeg"));
        }
        if (c.rightHand) {
            EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), at("RightGrip"));
        }
    }

    rider->ikActive = false;
    world.frame(0.02f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0);
}

}  // namespace
