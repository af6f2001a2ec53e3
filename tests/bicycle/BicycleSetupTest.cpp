/*
 * Builds a fresh world and rig for each case, changes the scene or the controller's fields while
 * the rig is still inactive, then activates it and checks the references, switches and lists that
 * result. The order matters: ground, buttons, tilt and recorded paths must be in place before
 * activation, because start-up reads them. Looked-up references are read after one further frame.
 * The last case builds its own bare frame instead of a rig, to show what a controller does without
 * wheels.
 */
#include <gtest/gtest.h>

#include "BicycleRig.h"
#include "platform/input/KeyCode.h"

using bicycle_testing::addButton;
using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using bicycle_testing::steps;
using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// No frame runs between activation and the check, so the levelling belongs to activation itself
// and happens even with the controller off. Pitch 20 and roll 10 go to 0, while the heading of 45
// is kept.
TEST(BicycleSetupTest, PlacedTiltedStartsUprightWithItsHeading) {
    TestWorld world;
    BicycleRig rig(world);
    rig.frame().setRotation(Quaternion::Euler(20, 45, 10));
    rig.activate(false);
    const Vector3 angles = rig.frame().eulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    EXPECT_NEAR(angles.y, 45, 1e-3f);
    EXPECT_NEAR(angles.z, 0, 1e-3f);
}

TEST(BicycleSetupTest, StartFindsBodiesJointsAndButtonsByName) {
    TestWorld world;
    addGround(world);
    auto& forward = addButton(world, "Forward", 1);
    auto& backward = addButton(world, "Backward", -1);
    auto& left = addButton(world, "Left", -1);
    auto& right = addButton(world, "Right", 1);
    auto& hop = addButton(world, "BHop", 1);
    auto& wheelie = addButton(world, "Wheelie", 1);
    addButton(world, "Sprint", 1).gameObject().SetActive(false);  // inactive: not found
    BicycleRig rig(world);
    rig.activate();
    world.frame();
    const BicycleController& c = *rig.controller;
    EXPECT_EQ(c.rb.get(), rig.body);
    EXPECT_EQ(c.fWheelRb.get(), rig.frontWheel->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(c.rWheelRb.get(), rig.rearWheel->GetComponent<engine::Rigidbody>());
    // The limit on spin is lifted on the frame as well as on both wheels.
    for (const engine::Rigidbody* body : {c.rb.get(), c.fWheelRb.get(), c.rWheelRb.get()})
        EXPECT_EQ(body->maxAngularVelocity, engine::Rigidbody::kUnlimited);
    EXPECT_EQ(c.fPhysicsWheelConfigJoint.get(),
              rig.frontWheel->GetComponent<engine::ConfigurableJoint>());
    EXPECT_EQ(c.rPhysicsWheelConfigJoint.get(),
              rig.rearWheel->GetComponent<engine::ConfigurableJoint>());
    // Compared by address, so two buttons assigned to each other's fields would fail even though
    // both are set.
    EXPECT_EQ(c.mobileControls.forward.get(), &forward);
    EXPECT_EQ(c.mobileControls.backward.get(), &backward);
    EXPECT_EQ(c.mobileControls.left.get(), &left);
    EXPECT_EQ(c.mobileControls.right.get(), &right);
    EXPECT_EQ(c.mobileControls.bHop.get(), &hop);
    EXPECT_EQ(c.mobileControls.wheelie.get(), &wheelie);
    EXPECT_FALSE(c.mobileControls.sprint);
    EXPECT_NEAR(c.currentTopSpeed, c.drive.topSpeed, 0.2f) << "starts at the top speed, then eases";
}

// Each key change is followed by a frame, because the controller picks the key up while a frame
// runs, not when the key event arrives.
TEST(BicycleSetupTest, WithoutASprintButtonSprintFollowsLeftShift) {
    TestWorld world;
    addGround(world);
    BicycleRig rig(world);
    rig.activate();
    world.frame();
    world.input().keyDown(engine::KeyCode::LeftShift);
    world.frame();
    EXPECT_TRUE(rig.controller->sprint);
    world.input().keyUp(engine::KeyCode::LeftShift);
    world.frame();
    EXPECT_FALSE(rig.controller->sprint);
}

TEST(BicycleSetupTest, SwitchedOffItFreezesWithTheRiderHiddenAndResumesWhenOn) {
    TestWorld world;
    addGround(world);
    BicycleRig rig(world);
    rig.activate(false);
    EXPECT_FALSE(rig.rider->activeSelf());
    EXPECT_TRUE(rig.body->isKinematic) << "parked from the start";
    rig.controller->setEnabled(true);
    EXPECT_TRUE(rig.rider->activeSelf());
    EXPECT_FALSE(rig.body->isKinematic);
    world.input().setAxisOverride("Vertical", 1);
    // 75 steps of 0.02 s give 1.5 s of full throttle. The speed is asserted, since freezing and
    // resuming would prove nothing on a bicycle that never moved.
    steps(world, 75);
    ASSERT_GT(rig.speed(), 1.0f);

    rig.controller->setEnabled(false);
    EXPECT_FALSE(rig.rider->activeSelf());
    EXPECT_TRUE(rig.body->isKinematic);
    // The reference pose is read two steps after switching off, so the exact comparison covers the
    // 50 steps (1 s) that follow rather than the moment of the switch.
    steps(world, 2);
    const Vector3 parked = rig.frame().position();
    const float crank = rig.controller->crankSpeed;
    steps(world, 50);
    EXPECT_EQ(rig.frame().position(), parked);
    EXPECT_EQ(rig.controller->crankSpeed, crank) << "no step runs while switched off";

    rig.controller->setEnabled(true);
    EXPECT_TRUE(rig.rider->activeSelf());
    // Read before a step has run, so the value can only be the one built up before the freeze. The
    // throttle override is still at 1 and drives the ride on below.
    EXPECT_GT(rig.controller->customAccelerationAxis, 0.9f) << "the ride state survives";
    steps(world, 50);
    EXPECT_GT(rig.frame().position().z, parked.z + 0.2f);
}

// A recording state and how many of the two entries put in each list should remain after start-up.
struct RecordingCase {
    RecordingState state;
    std::size_t kept;
};

TEST(BicycleSetupTest, OnlyPlaybackKeepsTheConfiguredRecording) {
    const RecordingCase cases[] = {
        {RecordingState::DoNothing, 0}, {RecordingState::Record, 0}, {RecordingState::Playback, 2}};
    for (const RecordingCase& test : cases) {
        TestWorld world;
        addGround(world);
        BicycleRig rig(world);
        WayPointSystem& path = rig.controller->wayPointSystem;
        path.recordingState = test.state;
        path.frameIncrement = 1000;  // no sample is taken in the first frame
        path.bicyclePositionTransform = {Vector3(0, 0.35f, 0), Vector3(0, 0.35f, 1)};
        path.bicycleRotationTransform = {Quaternion::identity(), Quaternion::identity()};
        path.movementInstructionSet = {{0, 1}, {0, 1}};
        path.sprintInstructionSet = {0, 0};
        path.bHopInstructionSet = {0, 0};
        rig.activate();
        world.frame();
        const std::size_t sizes[] = {
            path.bicyclePositionTransform.size(), path.bicycleRotationTransform.size(),
            path.movementInstructionSet.size(), path.sprintInstructionSet.size(),
            path.bHopInstructionSet.size()};
        // One expected size serves all five lists, because they describe the same samples and must
        // be cleared or kept together: Record leaves 0 in each, Playback leaves 2.
        for (std::size_t size : sizes) EXPECT_EQ(size, test.kept) << static_cast<int>(test.state);
    }
}

// A placeholder bicycle (a frame with no wheels or parts) takes input but no physics step.
TEST(BicycleSetupTest, IncompleteBicycleSaysSoOnceAndKeepsRunning) {
    TestWorld world;
    engine::GameObject& frame = world.object("Bicycle");
    // The frame stays inactive while components are added and the controller is switched off, so
    // the controller does not come alive half built. Switching it on afterwards also has to
    // release the kinematic body, which the last check confirms.
    frame.SetActive(false);
    world.add<engine::Rigidbody>(frame).isKinematic = true;
    auto& controller = world.add<BicycleController>(frame);
    controller.setEnabled(false);
    frame.SetActive(true);
    controller.setEnabled(true);
    world.input().setAxisOverride("Horizontal", 1);
    steps(world, 20);
    // Twenty steps have run by now, so a count of one shows that the warning is not repeated in
    // each step.
    EXPECT_EQ(world.log().count(engine::LogLevel::Warning, "BicycleController"), 1);
    EXPECT_TRUE(world.log().contains("has no fWheelRb"));
    EXPECT_GT(controller.customSteerAxis, 0.9f);
    EXPECT_FALSE(frame.GetComponent<engine::Rigidbody>()->isKinematic);
}

}  // namespace
