/*
 * Checks how the rider's animator, foot and rig weights and the walking character follow the
 * bicycle. The fixture puts the rider controller on a separate root, with constraints under the
 * figure that is shown and hidden, and a walker beside the bicycle. Tests activate the rig, then
 * either ride so that speed picks the clip, play clips by name, or press Return to get on or off.
 * Weights move over about a second, so they are read half-way and after the end. Return has a
 * speed limit and a cool-down, and tests that press it repeatedly must wait that out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BicycleRig.h"
#include "bicycle/BicycleStatus.h"
#include "bicycle/CyclistAnimController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/anim/TwoBoneIKConstraint.h"

using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using bicycle_testing::kStep;
using bicycle_testing::steps;
using engine::AnimatorConditionMode;
using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The rider's states: standing, starting off and riding by speed, reversing below zero and
// a state for the air; the get-on and get-off states are only ever played by name.
engine::AnimatorController riderStates() {
    engine::AnimatorController states;
    states.parameters = {{"Speed", engine::AnimatorParameterType::Float},
                         {"isAirborne", engine::AnimatorParameterType::Bool}};
    for (const char* name :
         {"Idle", "IdleToStart", "Reverse", "Air", "OnBike", "OnBikeFlipped", "OffBike"})
        states.states.push_back({name, "", 1, true, 1});
    // The two speed limits leave a gap so that the state does not flicker: at 0.4 a standing rider
    // stays in Idle and a riding one stays in IdleToStart. Speed alone does not lead from Reverse
    // back to Idle, so a test that needs this plays Idle itself.
    states.transitions = {
        {"", "Air", {{"isAirborne", AnimatorConditionMode::If, 0}}},
        {"Idle", "IdleToStart", {{"Speed", AnimatorConditionMode::Greater, 0.5f}}},
        {"IdleToStart", "Idle", {{"Speed", AnimatorConditionMode::Less, 0.3f}}},
        {"Idle", "Reverse", {{"Speed", AnimatorConditionMode::Less, -0.3f}}},
    };
    return states;
}

// A rider on the rig's bicycle, standing settled on flat ground. The controller sits on the
// rider's own root, which stays active while the figure the bicycle shows and hides comes and
// goes; the walking character waits beside the bicycle.
class RiderTest : public ::testing::Test {
protected:
    // The status is optional, so that the rider can also be tested on a bicycle that has none.
    explicit RiderTest(bool withStatus = true) : rig(world) {
        addGround(world);
        if (withStatus) status = &world.add<BicycleStatus>(rig.frame().gameObject());
        GameObject& riderRoot = world.object("RiderRoot", &rig.frame().gameObject());
        rider = &world.add<CyclistAnimController>(riderRoot);
        anim = &world.add<engine::Animator>(riderRoot);
        anim->controller = riderStates();
        GameObject& riderRig = world.object("RiderRig", rig.rider);
        bones = &world.add<engine::Rig>(riderRig);
        pedal = &constraint("LeftFootIK", riderRig);
        ground = &constraint("LeftFootIdleIK", riderRig);
        hips = &constraint("HipIK", riderRig);
        chest = &constraint("ChestIK", riderRig);
        head = &constraint("HeadIK", riderRig);
        walker = &world.object("Walker");
        walker->transform().setPosition({-2, 0, 0});
        // The rider's bicycleStatus and rig are left unset on purpose, since start-up is expected
        // to find them.
        rider->bicycleController = rig.controller;
        rider->anim = anim;
        rider->hipIK = &hips->gameObject();
        rider->chestIK = &chest->gameObject();
        rider->headIK = &head->gameObject();
        rider->leftFootIK = &pedal->gameObject();
        rider->leftFootIdleIK = &ground->gameObject();
        rider->cyclist = rig.rider;
        rider->externalCharacter = walker;
    }
    engine::RigConstraint& constraint(const char* name, GameObject& parent) {
        auto& made = world.make<engine::TwoBoneIKConstraint>(name, &parent);
        // Neither 0 nor 1, the two ends of a blend, so a weight that was left alone can be told
        // from one that was written.
        made.setWeight(0.7f);
        return made;
    }
    void start() {
        rig.activate();
        steps(world, 30);
    }
    void press(KeyCode key) {
        world.input().keyDown(key);
        // One frame passes while the key is down, so the press is seen once.
        world.frame(kStep);
        world.input().keyUp(key);
    }
    // Presses Return with the frame rolling forward at the given speed.
    void pressReturnRolling(float forwardSpeed) {
        rig.body->setVelocity(rig.frame().forward() * forwardSpeed);
        press(KeyCode::Return);
    }
    // Leaves the clips to the test: only played states change them.
    void holdClips() { anim->controller.transitions.clear(); }
    // The extra frame lets the rider controller notice that the clip has changed, which is what
    // starts a foot blend.
    void play(const char* state) {
        anim->Play(state);
        world.frame(kStep);
    }

    TestWorld world;
    BicycleRig rig;
    BicycleStatus* status = nullptr;
    CyclistAnimController* rider = nullptr;
    engine::Animator* anim = nullptr;
    engine::Rig* bones = nullptr;
    engine::RigConstraint *pedal, *ground, *hips, *chest, *head;
    GameObject* walker = nullptr;
};

TEST_F(RiderTest, StartFindsTheStatusAndRigAndClearsThePoseWeights) {
    start();
    EXPECT_EQ(rider->bicycleStatus.get(), status);
    EXPECT_EQ(rider->rig.get(), bones);
    EXPECT_TRUE(rider->onOffBike);
    EXPECT_TRUE(rig.rider->activeSelf());
    EXPECT_FALSE(walker->activeSelf()) << "the rider is on, so the walker is put away";
    for (engine::RigConstraint* cleared : {pedal, chest, hips, head})
        EXPECT_EQ(cleared->weight(), 0) << cleared->gameObject().name;
    EXPECT_EQ(ground->weight(), 0.7f) << "the ground target is left as configured";
}

TEST_F(RiderTest, StartingOffTheBicycleShowsTheWalker) {
    status->onBike = false;
    start();
    EXPECT_FALSE(rider->onOffBike);
    EXPECT_TRUE(walker->activeSelf());
}

// The 100 steps are 2 s of full throttle, and the speed reached takes the animator out of Idle.
// That clip change in turn moves the left foot, so this also covers the path from speed to foot
// weights.
TEST_F(RiderTest, AnimatorFollowsForwardSpeed) {
    start();
    world.input().setAxisOverride("Vertical", 1);
    steps(world, 100);
    // Turned into the frame's own space, so that z is the forward speed whatever the heading. The
    // rider's value may differ a little from it, but the animator must hold exactly the rider's
    // value.
    const float forward = rig.frame().InverseTransformDirection(rig.body->velocity()).z;
    EXPECT_GT(rider->speed, 2.0f);
    EXPECT_NEAR(rider->speed, forward, 0.5f);
    EXPECT_EQ(anim->GetFloat("Speed"), rider->speed);
    EXPECT_EQ(anim->currentStateName(), "IdleToStart");
    EXPECT_FALSE(anim->GetBool("isAirborne"));
    EXPECT_EQ(pedal->weight(), 1) << "starting off put the left foot on the pedal";
    EXPECT_EQ(ground->weight(), 0);
}

TEST_F(RiderTest, AnimatorFollowsAirTime) {
    // Placed high before activation, so that five steps (0.1 s) later the wheels are still clear
    // of the ground.
    rig.frame().setPosition({0, 4, 0});
    rig.activate();
    steps(world, 5);
    ASSERT_TRUE(rig.controller->isAirborne);
    EXPECT_TRUE(rider->isAirborne);
    EXPECT_TRUE(anim->GetBool("isAirborne"));
    EXPECT_EQ(anim->currentStateName(), "Air");
}

// Each clip change starts a ramp that ends within a second: the weights pass between their
// ends on the way and the pedal and ground weights always share one whole.
TEST_F(RiderTest, LeftFootBlendsBetweenPedalAndGroundOnClipChanges) {
    holdClips();
    start();
    play("IdleToStart");
    // With the frame inside play() this is 0.42 s into the ramp, so both weights are between their
    // ends. The 35 steps after it bring the total to 1.12 s, past the end.
    steps(world, 20);
    EXPECT_GT(pedal->weight(), 0.2f);
    EXPECT_LT(pedal->weight(), 0.8f);
    EXPECT_FLOAT_EQ(pedal->weight() + ground->weight(), 1);
    steps(world, 35);
    EXPECT_EQ(pedal->weight(), 1) << "on the pedal";
    EXPECT_EQ(ground->weight(), 0);

    play("Idle");
    steps(world, 55);
    EXPECT_EQ(pedal->weight(), 0) << "back on the ground";
    EXPECT_EQ(ground->weight(), 1);
}

TEST_F(RiderTest, ReversingLiftsOnlyTheGroundFoot) {
    holdClips();
    start();
    // The trip to the pedal and back brings the ground weight from its configured 0.7 to a full 1,
    // so the drop caused by Reverse starts from a known value.
    play("IdleToStart");
    steps(world, 55);
    play("Idle");
    steps(world, 55);
    ASSERT_EQ(ground->weight(), 1);
    play("Reverse");
    steps(world, 55);
    EXPECT_EQ(ground->weight(), 0);
    EXPECT_EQ(pedal->weight(), 0) << "the pedal weight is left alone";
    play("Idle");
    steps(world, 55);
    EXPECT_EQ(ground->weight(), 1);
}

TEST_F(RiderTest, NoBlendingInTheAir) {
    rig.frame().setPosition({0, 4, 0});
    rig.activate();
    steps(world, 5);
    ASSERT_TRUE(rig.controller->isAirborne);
    play("Idle");
    play("IdleToStart");
    steps(world, 55);
    // These are still the start-up values, 0 from the clearing and 0.7 as configured; a blend
    // begun by either clip would have moved them.
    EXPECT_EQ(pedal->weight(), 0);
    EXPECT_EQ(ground->weight(), 0.7f);
}

// Passes false to the shared fixture, which then adds no status; the rest of the setup is the
// same.
class RiderWithoutStatusTest : public RiderTest {
protected:
    RiderWithoutStatusTest() : RiderTest(false) {}
};

TEST_F(RiderWithoutStatusTest, StillBlendsTheFootButIgnoresTheGetOnKey) {
    holdClips();
    start();
    EXPECT_FALSE(rider->bicycleStatus);
    EXPECT_FALSE(walker->activeSelf());
    play("IdleToStart");
    steps(world, 55);
    EXPECT_EQ(pedal->weight(), 1);
    pressReturnRolling(0);
    // Still 0, so the key press was ignored completely and did not even start the cool-down.
    EXPECT_EQ(rider->waitTime, 0);
    EXPECT_FALSE(walker->activeSelf());
}

TEST_F(RiderTest, ReturnWorksOnlyAtWalkingPaceAndNotAgainWithinItsCoolDown) {
    start();
    pressReturnRolling(0.2f);
    EXPECT_TRUE(status->onBike) << "0.2 forward is too fast";
    EXPECT_EQ(rider->waitTime, 0);
    pressReturnRolling(0.05f);
    EXPECT_FALSE(status->onBike) << "0.05 forward is slow enough";
    // The 1.5 s count has started and has lost at most a frame or so.
    EXPECT_GT(rider->waitTime, 1.4f);
    steps(world, 20);
    press(KeyCode::Return);
    EXPECT_FALSE(status->onBike) << "within 1.5 s the key is ignored";
    // Since the accepted press about 1.62 s have now passed: 0.4 s of steps, one frame for the
    // ignored press and this 1.2 s. The count is at 0, so the ignored press did not start it
    // again.
    world.advance(1.2f, kStep);
    EXPECT_EQ(rider->waitTime, 0);
    press(KeyCode::Return);
    EXPECT_TRUE(status->onBike) << "after the cool-down it works again";
}

TEST_F(RiderTest, GettingOffRampsTheRigOutThenHandsOverToTheWalker) {
    start();
    pressReturnRolling(0);
    EXPECT_EQ(anim->currentStateName(), "OffBike");
    // Half a metre to the rider's left and 0.1 ahead. The rig stands at the origin facing along z,
    // so this is about x = -0.5, z = 0.1.
    const Vector3 beside = rig.frame().position() - rider->transform().right() * 0.5f +
                           rider->transform().forward() * 0.1f;
    steps(world, 25);
    EXPECT_GT(bones->weight(), 0.2f) << "half-way out";
    EXPECT_LT(bones->weight(), 0.8f);
    EXPECT_FALSE(walker->activeSelf());
    // About 1.02 s after the key the ramp is over but the 0.2 s wait is not. The next advance
    // reaches 1.27 s, and the walker takes the figure's place.
    world.advance(0.5f, kStep);
    EXPECT_EQ(bones->weight(), 0);
    EXPECT_FALSE(walker->activeSelf()) << "the hand-over waits 0.2 s after the ramp";
    world.advance(0.25f, kStep);
    EXPECT_TRUE(walker->activeSelf());
    EXPECT_FALSE(rig.rider->activeSelf());
    EXPECT_LT(Vector3::Distance(walker->transform().position(), beside), 1e-4f);
    // The remainder brings the difference of two headings into -180 to 180, so a wrap past 360
    // does not matter: 20 against 300 gives -280, which becomes 80.
    EXPECT_NEAR(
        std::remainder(walker->transform().eulerAngles().y - rig.frame().eulerAngles().y, 360.0f),
        80, 1e-3f);
    EXPECT_EQ(pedal->weight(), 0) << "the foot went to the ground";
    EXPECT_EQ(ground->weight(), 1);
}

// The side the walker stands on when getting on picks the mirrored climb.
TEST_F(RiderTest, GettingOnShowsTheRiderAtOnceAndRampsTheRigIn) {
    struct Case {
        float walkerX;
        const char* state;
    };
    status->onBike = false;
    start();
    for (Case c : {Case{-1, "OnBike"}, Case{1, "OnBikeFlipped"}}) {
        SCOPED_TRACE(c.state);
        // Lets the bicycle finish parking and the key's 1.5 s cool-down run out. On the second
        // pass it does so for the press that ended the first.
        world.advance(1.6f, kStep);
        ASSERT_FALSE(status->onBike);
        ASSERT_TRUE(walker->activeSelf());
        walker->transform().setPosition({c.walkerX, 0, 0});
        steps(world, 1);
        pressReturnRolling(0);
        EXPECT_TRUE(status->onBike);
        EXPECT_EQ(anim->currentStateName(), c.state);
        EXPECT_FALSE(walker->activeSelf()) << "the rider replaces the walker at once";
        EXPECT_TRUE(rig.rider->activeSelf());
        world.advance(1.1f, kStep);
        EXPECT_EQ(bones->weight(), 1);
        // Together with the 1.1 s above this makes 1.6 s since the key was accepted, so the
        // cool-down is over and the next press counts.
        world.advance(0.5f, kStep);
        pressReturnRolling(0);  // off again for the next case
    }
}

// With nobody to hand over to, the key is ignored before anything changes: the rider stays on and
// the cool-down is not started.
TEST_F(RiderTest, ReturnDoesNothingWithoutTheWalker) {
    rider->externalCharacter = nullptr;
    start();
    pressReturnRolling(0);
    EXPECT_TRUE(status->onBike);
    EXPECT_EQ(rider->waitTime, 0);
}

}  // namespace
