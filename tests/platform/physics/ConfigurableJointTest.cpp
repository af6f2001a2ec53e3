/*
 * Ties bodies to each other or to a fixed place with a configurable joint and checks what it
 * holds, limits and drives. Each test locks the linear axes through a helper and then sets the
 * angular ones as it needs them. Several run twice, with swapBodies off and on, since the order of
 * the bodies inside the joint must not change what the caller sees. Loops destroy their bodies and
 * take a step before the next pass builds new ones in the same places.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/ConfigurableJoint.h"

using namespace engine;

namespace {

class ConfigurableJointTest : public PhysicsFixture {
protected:
    // A weightless body held in place and turned by a stiff angular drive toward a target.
    ConfigurableJoint& drivenTowards(Rigidbody& body, Quaternion target) {
        body.useGravity = false;
        ConfigurableJoint& joint = lockedLinear(body, nullptr);
        // The drives are split by axis, one for x and one for y and z together; giving both the
        // same values makes the body turn alike about any axis.
        joint.angularXDrive = {200, 20, 1e9f};
        joint.angularYZDrive = {200, 20, 1e9f};
        joint.targetRotation = target;
        return joint;
    }
    ConfigurableJoint& lockedLinear(Rigidbody& body, Rigidbody* connected) {
        auto& joint = world.add<ConfigurableJoint>(body.gameObject());
        // With null the joint holds the body to its place in the world instead of to another body.
        joint.connectedBody = connected;
        // Only movement is locked here; the angular axes are left as they are for the caller to
        // set.
        joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
        return joint;
    }
};

TEST_F(ConfigurableJointTest, LockedLinearAxesKeepTwoBodiesTogetherEitherWayRound) {
    for (bool swapped : {false, true}) {
        Rigidbody& top = boxBody("top", {0, 5, 0});
        // Kinematic, so it stays up by itself and the joint alone keeps the lower body from
        // falling.
        top.isKinematic = true;
        Rigidbody& hanging = boxBody("hanging", {0, 3, 0});
        lockedLinear(hanging, &top).swapBodies = swapped;
        steps(100);
        EXPECT_NEAR(hanging.transform().position().y, 3, 0.02f) << swapped;
        world.scene().Destroy(top.gameObject());
        world.scene().Destroy(hanging.gameObject());
        steps(1);
    }
}

TEST_F(ConfigurableJointTest, HoldingTenKilogramsReadsItsWeightWithTheBodiesEitherWayRound) {
    for (bool swapped : {false, true}) {
        Rigidbody& held = boxBody("held", {0, 3, 0}, 10);
        ConfigurableJoint& joint = lockedLinear(held, nullptr);
        joint.swapBodies = swapped;
        joint.angularXMotion = joint.angularYMotion = joint.angularZMotion =
            ConfigurableJointMotion::Locked;
        steps(50);
        EXPECT_NEAR(held.transform().position().y, 3, 0.01f) << swapped;
        // 10 kg * 9.81 = 98.1 N.
        EXPECT_NEAR(joint.currentForce().magnitude(), 98.1f, 2.0f) << swapped;
        // The force is the one acting on the held body, upward, and swapping the bodies must not
        // turn its sign.
        EXPECT_GT(joint.currentForce().y, 0) << swapped;
        world.scene().Destroy(held.gameObject());
        steps(1);
    }
}

// A frame whose box sits above its origin (its centre of mass starts 0.45 m up) with a wheel
// locked to it; code then moves one body's centre of mass.
TEST_F(ConfigurableJointTest, MovingACentreOfMassLeavesTheJointedBodiesWhereTheyAre) {
    struct Case {
        bool onFrame;  // whose centre of mass moves: the frame's (connected) or the wheel's
        bool swapped;
        Vector3 centre;
    };
    const Case cases[] = {
        {true, false, {0, 0, 0}},           {true, true, {0, 0, 0}},
        {true, false, {0.1f, -0.3f, 0.2f}}, {false, false, {0, 0.5f, 0}},
        {false, true, {0.2f, 0, -0.1f}},
    };
    for (const Case& c : cases) {
        GameObject& frameObject = place("frame", {0, 0.35f, 0});
        auto& box = world.add<BoxCollider>(frameObject);
        box.size = {0.2f, 0.3f, 0.8f};
        box.center = {0, 0.45f, 0};
        Rigidbody& frame = world.add<Rigidbody>(frameObject);
        frame.mass = 20;
        Rigidbody& wheel = boxBody("wheel", {0, 0.35f, 0.55f}, 4, {0.1f, 0.7f, 0.7f});
        lockedLinear(wheel, &frame).swapBodies = c.swapped;
        // Without gravity, nothing but the joint could move the bodies, so any drift comes from
        // the moved centre.
        for (Rigidbody* body : {&frame, &wheel}) body->useGravity = false;
        steps(1);
        // Measured after a step with the joint in place and before the centre moves. If the
        // joint's anchors were kept relative to the old centre of mass, they would shift with it
        // and pull the bodies apart.
        const Vector3 apart = wheel.transform().position() - frame.transform().position();

        (c.onFrame ? frame : wheel).setCenterOfMass(c.centre);
        steps(50);
        const Vector3 now = wheel.transform().position() - frame.transform().position();
        EXPECT_LT(Vector3::Distance(now, apart), 1e-3f)
            << c.onFrame << c.swapped << " drifted by " << (now - apart).y;
        // The gap alone would not show both bodies moving off together, so the frame's own place
        // is checked too.
        EXPECT_LT(Vector3::Distance(frame.transform().position(), {0, 0.35f, 0}), 1e-3f);
        world.scene().Destroy(frameObject);
        world.scene().Destroy(wheel.gameObject());
        steps(1);
    }
}

TEST_F(ConfigurableJointTest, LimitedAngularAxisStopsAtItsLimit) {
    Rigidbody& door = boxBody("door", {0, 0, 0});
    door.useGravity = false;
    // No drag, so the spin is not worn down before it gets to the limit.
    door.angularDrag = 0;
    ConfigurableJoint& joint = lockedLinear(door, nullptr);
    joint.angularYMotion = joint.angularZMotion = ConfigurableJointMotion::Locked;
    joint.angularXMotion = ConfigurableJointMotion::Limited;
    joint.lowAngularXLimit.limit = -30;
    joint.highAngularXLimit.limit = 30;
    door.setAngularVelocity({3, 0, 0});
    steps(100);
    const float angle = Quaternion::Angle(door.transform().rotation(), Quaternion::identity());
    EXPECT_NEAR(angle, 30, 2);
}

TEST_F(ConfigurableJointTest, AngularDriveReachesItsTargetRotation) {
    Rigidbody& wheel = boxBody("wheel", {0, 0, 0});
    ConfigurableJoint& joint = drivenTowards(wheel, Quaternion::Euler(0, 0, 40));
    steps(250);
    // The drive undoes the target rotation: the body turns toward its inverse.
    const Quaternion wanted = Quaternion::Inverse(joint.targetRotation);
    // A target of +40 about z therefore leaves the body at -40.
    EXPECT_LT(Quaternion::Angle(wheel.transform().rotation(), wanted), 1.5f);
}

// A drive given a new target turns its body again, even once the body has come to rest.
TEST_F(ConfigurableJointTest, ANewTargetTurnsTheBodyAgainAfterItCameToRest) {
    Rigidbody& wheel = boxBody("wheel", {0, 0, 0});
    ConfigurableJoint& joint = drivenTowards(wheel, Quaternion::Euler(0, 0, 40));
    steps(500);
    // The point of the test: a resting body is no longer stepped, and below only the target is
    // assigned, with no call to wake the body. The change itself has to get it moving.
    ASSERT_TRUE(wheel.IsSleeping());
    joint.targetRotation = Quaternion::Euler(0, 0, -20);
    steps(250);
    const Quaternion wanted = Quaternion::Inverse(joint.targetRotation);
    // From -40 to +20, the inverse of the new target: a turn of 60 degrees.
    EXPECT_LT(Quaternion::Angle(wheel.transform().rotation(), wanted), 1.5f);
}

}  // namespace
