/*
 * Follows the rider getting on, getting off and being thrown off, and checks the controller
 * switch, the body's constraints and the swapped objects at each stage. The fixture adds the
 * status to an inactive rig, so each test can choose onBike and the controller's initial state
 * before activating. Mounting and parking are timed sequences, so tests advance the world by set
 * amounts and look between the stages. Throw-offs come either from a made-up collision passed
 * straight to the status or from a crate that the physics moves.
 */
#include <gtest/gtest.h>

#include "BicycleRig.h"
#include "bicycle/BicycleStatus.h"
#include "bicycle/CyclistAnimController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"

using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using bicycle_testing::steps;
using engine::GameObject;
using engine::RigidbodyConstraints;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The rig's bicycle on flat ground with its status, a ragdoll template, the colliders shown
// while the rider is off, and a rider controller for the R key.
class BicycleStatusTest : public ::testing::Test {
protected:
    BicycleStatusTest() : rig(world) {
        addGround(world);
        status = &world.add<BicycleStatus>(rig.frame().gameObject());
        status->impactThreshold = 5;
        ragdoll = &world.scene().CreateTemplate("Ragdoll");
        status->ragdollPrefab = ragdoll;
        crashColliders = &world.object("CrashColliders", &rig.frame().gameObject());
        crashColliders->SetActive(false);
        status->inactiveColliders = crashColliders;
        // The crash test expects the centre of mass to move to the box's centre during a throw-off
        // and to return to this offset afterwards.
        rig.controller->drive.centerOfMassOffset = {0, 0.2f, 0.05f};
        // Sits on an object of its own beside the figure, because the figure is hidden during a
        // throw-off and the R key must still be noticed then.
        auto& rider = world.make<CyclistAnimController>("RiderRoot", &rig.frame().gameObject());
        rider.bicycleController = rig.controller;
        rider.cyclist = rig.rider;
    }
    BicycleController& bicycle() { return *rig.controller; }
    // Calls the handler directly with nothing but a relative velocity, so speeds right at the
    // threshold can be tried without depending on the physics.
    void hit(float relativeSpeed) {
        engine::Collision collision;
        collision.relativeVelocity = {0, 0, relativeSpeed};
        status->OnCollisionEnter(collision);
    }
    // A heavy crate flung sideways into the frame.
    void flingCrate(float speed) {
        GameObject& crate = world.object("Crate");
        // Starts 2 to the right and 0.45 above the frame's origin. Without gravity it flies level;
        // at 15 it covers that gap in about 0.13 s, well within the 15 steps (0.3 s) the throw-off
        // tests allow.
        crate.transform().setPosition(rig.frame().position() + Vector3(2, 0.45f, 0));
        world.add<engine::BoxCollider>(crate).size = {0.4f, 0.4f, 0.4f};
        auto& body = world.add<engine::Rigidbody>(crate);
        body.mass = 50;
        body.useGravity = false;
        body.setVelocity({-speed, 0, 0});
    }
    // Thirty steps are 0.6 s, which is past the 0.2 s hand-over, so the rider is in charge when
    // this returns.
    void ride() {
        rig.activate();
        steps(world, 30);
    }

    // Declared before the rig, which holds a reference to it: members are built in this order and
    // destroyed in reverse.
    TestWorld world;
    BicycleRig rig;
    BicycleStatus* status = nullptr;
    GameObject* ragdoll = nullptr;
    GameObject* crashColliders = nullptr;
};

// The controller is activated switched off, yet the status turns it on by itself, because the
// rider counts as being on the bicycle. The checks at 0.1 s and 0.3 s lie on either side of the
// 0.2 s delay.
TEST_F(BicycleStatusTest, StartingOnTheBicycleHandsItToTheRiderAfterAFifthOfASecond) {
    rig.activate(false);
    world.advance(0.1f);
    EXPECT_FALSE(bicycle().enabled());
    world.advance(0.2f);
    EXPECT_TRUE(bicycle().enabled());
    EXPECT_EQ(status->bicycleController.get(), rig.controller);
    EXPECT_EQ(status->rb.get(), rig.body);
    EXPECT_EQ(rig.body->constraints, RigidbodyConstraints::None);
    EXPECT_FALSE(rig.body->isKinematic);
}

// Getting off has an order to keep: the bars are steered while the controller still runs, then it
// is switched off, then a second passes before the frame leans to 5 degrees and is frozen.
TEST_F(BicycleStatusTest, GettingOffTurnsTheBarsThenParksLeaningOnTheStand) {
    ride();
    status->onBike = false;
    world.frames(6);
    EXPECT_LT(bicycle().customSteerAxis, -0.3f) << "the bars swing to the left";
    EXPECT_TRUE(bicycle().enabled());
    world.advance(0.2f);
    EXPECT_FALSE(bicycle().enabled());
    EXPECT_NEAR(bicycle().customSteerAxis, -1, 0.1f);
    EXPECT_EQ(rig.body->constraints, RigidbodyConstraints::None) << "a second before leaning";
    world.advance(1.1f);
    // Caught in mid-lean: the roll has begun but the constraints are not checked until it has
    // reached 5.
    EXPECT_GT(rig.roll(), 0.5f);
    world.advance(0.2f);
    EXPECT_NEAR(rig.roll(), 5, 1e-3f);
    EXPECT_EQ(rig.body->constraints, RigidbodyConstraints::FreezeAll);
}

TEST_F(BicycleStatusTest, GettingBackOnStandsTheParkedBicycleUp) {
    status->onBike = false;
    rig.activate();
    // Long enough for the whole get-off sequence, so the next change starts from a bicycle that is
    // leaning and frozen.
    world.advance(1.6f);
    ASSERT_NEAR(rig.roll(), 5, 1e-3f);
    status->onBike = true;
    world.advance(0.3f);
    EXPECT_NEAR(rig.roll(), 0, 1.0f) << "upright, swaying a little under the rider";
    EXPECT_TRUE(bicycle().enabled());
    EXPECT_EQ(rig.body->constraints, RigidbodyConstraints::None);
}

// A parked bicycle, its controller off, has nobody on it to throw.
TEST_F(BicycleStatusTest, OnlyAHitHarderThanTheThresholdThrowsTheRiderOff) {
    struct Case {
        float relativeSpeed;
        bool withRagdoll;
        bool ridden;
        bool throwsOff;
    };
    ride();
    // Exactly 5 is not enough and 5.01 is. The -6 counts because the size of the relative velocity
    // matters, not its direction. The two hits at 50 fail for other reasons: one has no ragdoll
    // template, the other has no rider.
    for (Case c :
         {Case{5, true, true, false}, Case{5.01f, true, true, true}, Case{-6, true, true, true},
          Case{50, false, true, false}, Case{50, true, false, false}}) {
        SCOPED_TRACE(c.relativeSpeed);
        // Reset for each case, since a throw-off leaves the flag set and the next case would pass
        // or fail on the old value.
        status->dislodged = false;
        status->ragdollPrefab = c.withRagdoll ? ragdoll : nullptr;
        bicycle().setEnabled(c.ridden);
        hit(c.relativeSpeed);
        EXPECT_EQ(status->dislodged, c.throwsOff);
    }
}

TEST_F(BicycleStatusTest, AHardImpactSwapsTheRiderForARagdollAndRPutsItBack) {
    ride();
    ASSERT_TRUE(bicycle().enabled());
    flingCrate(15);
    steps(world, 15);
    ASSERT_TRUE(status->dislodged);
    ASSERT_TRUE(status->instantiatedRagdoll);
    EXPECT_EQ(status->instantiatedRagdoll->name, "Ragdoll");
    EXPECT_FALSE(status->instantiatedRagdoll->isTemplate());
    EXPECT_FALSE(bicycle().enabled());
    EXPECT_TRUE(rig.body->isKinematic);
    // The tyres' colliders go off as the crash colliders come on; putting the rider back must undo
    // both.
    EXPECT_FALSE(rig.frontTyre->enabled());
    EXPECT_FALSE(rig.rearTyre->enabled());
    EXPECT_TRUE(crashColliders->activeSelf());
    EXPECT_EQ(rig.body->centerOfMass(), rig.box->center);
    EXPECT_FALSE(rig.rider->activeSelf());

    steps(world, 10);
    EXPECT_FALSE(rig.rider->activeSelf()) << "the rider stays off until R";
    world.input().keyDown(engine::KeyCode::R);
    steps(world, 1);
    world.input().keyUp(engine::KeyCode::R);
    EXPECT_FALSE(status->dislodged);
    // The flag clears in the step that sees the key, while the ragdoll and the rest are checked
    // one step later.
    steps(world, 1);
    EXPECT_FALSE(status->instantiatedRagdoll) << "the ragdoll is destroyed";
    EXPECT_TRUE(bicycle().enabled());
    EXPECT_TRUE(rig.rider->activeSelf());
    EXPECT_TRUE(rig.frontTyre->enabled());
    EXPECT_TRUE(rig.rearTyre->enabled());
    EXPECT_FALSE(crashColliders->activeSelf());
    EXPECT_EQ(rig.body->centerOfMass(), bicycle().drive.centerOfMassOffset);
}

TEST_F(BicycleStatusTest, AGentleKnockLeavesTheRiderOn) {
    ride();
    flingCrate(2);
    steps(world, 30);
    EXPECT_FALSE(status->dislodged);
    EXPECT_TRUE(bicycle().enabled());
}

// The game gets the rider on and off by the controller's switch alone.
TEST_F(BicycleStatusTest, TheControllerSwitchIsTheRiderGettingOnAndOff) {
    status->onBike = false;
    rig.activate(false);
    world.advance(1.6f);
    ASSERT_NEAR(rig.roll(), 5, 1e-3f) << "parked on its stand";
    // Only the controller is switched here and below. The test does not touch onBike again, so its
    // change in both directions shows that the status follows the switch.
    bicycle().setEnabled(true);
    world.advance(0.3f);
    EXPECT_TRUE(status->onBike);
    EXPECT_TRUE(bicycle().enabled()) << "the stand-up keeps the rider's bicycle running";
    EXPECT_EQ(rig.body->constraints, RigidbodyConstraints::None);
    EXPECT_NEAR(rig.roll(), 0, 1.0f);
    bicycle().setEnabled(false);
    world.advance(1.6f);
    EXPECT_FALSE(status->onBike);
    EXPECT_NEAR(rig.roll(), 5, 1e-3f) << "left on its stand";
}

// Getting back on after a throw-off puts the rider back, at rest and upright.
TEST_F(BicycleStatusTest, GettingOnAfterAThrowOffPutsTheRiderBack) {
    ride();
    flingCrate(15);
    steps(world, 15);
    ASSERT_TRUE(status->dislodged);
    // No R key this time: switching the controller on is enough, and one step later the ragdoll is
    // gone and the tyres are back.
    bicycle().setEnabled(true);
    steps(world, 1);
    EXPECT_FALSE(status->dislodged);
    EXPECT_FALSE(status->instantiatedRagdoll);
    EXPECT_TRUE(rig.rider->activeSelf());
    EXPECT_TRUE(rig.frontTyre->enabled());
    EXPECT_NEAR(rig.roll(), 0, 1.0f);
    EXPECT_LT(rig.speed(), 0.5f);
}

}  // namespace
