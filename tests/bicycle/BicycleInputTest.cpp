/*
 * Feeds keys, on-screen buttons and recorded paths to the controller and checks the smoothed axes,
 * raw values and hop states that come out. The first group rides a full rig and counts frames from
 * a known start, so the expected values are multiples of one frame's time. The recording group
 * uses a bare floating bicycle instead, where nothing but the recording logic moves the frame or
 * decides the input.
 */
#include <gtest/gtest.h>

#include "BicycleRig.h"

using bicycle_testing::addButton;
using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

constexpr float u = TestWorld::kFrame;

// A bicycle on the ground, switched on and started; frames at 60 per second.
struct InputTest : ::testing::Test {
    // Kept apart from construction so that a test can add its buttons before the controller
    // starts. The single frame passes with no input, so later frame counts begin from axes at 0.
    void start() {
        addGround(world);
        rig.activate();
        world.frame();
    }
    // The order matters: the rig is built inside the world, and the reference is taken from the
    // finished rig.
    TestWorld world;
    BicycleRig rig{world};
    BicycleController& c = *rig.controller;
};

TEST_F(InputTest, SteeringKeyReachesFullLockInAFifthOfASecondAndSpringsBack) {
    start();
    world.input().setAxisOverride("Horizontal", 1);
    world.frame();
    EXPECT_FLOAT_EQ(c.customSteerAxis, 5 * u);
    EXPECT_FLOAT_EQ(c.customLeanAxis, u) << "the lean follows five times slower";
    // Twelve frames in total at 5/60 each make exactly 1. The way back takes twelve as well: after
    // eleven about 0.083 is left, and the twelfth must stop at 0 instead of stepping over it.
    world.frames(11);
    EXPECT_FLOAT_EQ(c.customSteerAxis, 1);
    world.input().setAxisOverride("Horizontal", 0);
    for (int i = 0; i < 11; ++i) {
        world.frame();
        EXPECT_GT(c.customSteerAxis, 0) << "frame " << i;
    }
    world.frame();
    EXPECT_EQ(c.customSteerAxis, 0);
    world.frame();
    EXPECT_EQ(c.customSteerAxis, 0) << "never crosses 0";
}

TEST_F(InputTest, ThrottleKeySmoothsOverASecondWhileTheRawValueJumps) {
    start();
    world.input().setAxisOverride("Vertical", 1);
    // The smoothed axis gains 1/60 a frame, so 30 frames bring it to 0.5, while the raw value is 1
    // at once.
    world.frames(30);
    EXPECT_NEAR(c.customAccelerationAxis, 0.5f, 1e-4f);
    EXPECT_EQ(c.rawCustomAccelerationAxis, 1);
}

TEST_F(InputTest, OnScreenThrottleNetsOneUnitPerSecondAndReportsTwo) {
    auto& forward = addButton(world, "Forward", 1);
    addButton(world, "Backward", -1);
    start();
    forward.buttonPressed = forward.direction;
    world.frame();
    EXPECT_EQ(c.rawCustomAccelerationAxis, 2);
    EXPECT_FLOAT_EQ(c.customAccelerationAxis, 2 * u) << "from 0 the key step has nothing to take";
    world.frames(10);
    // The held button adds 2u and the idle key takes u back, for a net u a frame. The first frame
    // gave 2u, so ten more make 12u, or 0.2.
    EXPECT_NEAR(c.customAccelerationAxis, 12 * u, 1e-4f) << "then the key step takes u a frame";
    // Sixty more frames would add up to 72u, or 1.2, so this also shows that the axis is capped at
    // 1.
    world.frames(60);
    EXPECT_EQ(c.customAccelerationAxis, 1);
    forward.buttonPressed = 0;
    world.frame();
    EXPECT_NEAR(c.customAccelerationAxis, 1 - u, 1e-5f) << "let go, the keys have it again";
    EXPECT_EQ(c.rawCustomAccelerationAxis, 0);
}

// Untouched, the buttons leave the keys to drive; a held one takes over.
TEST_F(InputTest, KeysDriveWhileNoButtonIsHeld) {
    auto& forward = addButton(world, "Forward", 1);
    addButton(world, "Backward", -1);
    addButton(world, "Left", -1);
    addButton(world, "Right", 1);
    addButton(world, "Sprint", 1);
    auto& hop = addButton(world, "BHop", 1);
    start();
    world.input().setAxisOverride("Vertical", 1);
    world.input().setAxisOverride("Horizontal", 1);
    world.input().keyDown(engine::KeyCode::LeftShift);
    world.input().keyDown(engine::KeyCode::Space);
    // Six frames of throttle at u each give 0.1, and six of steering at 5u each give 0.5. The
    // buttons exist but are untouched, so they must not pull these values to 0.
    world.frames(6);
    EXPECT_EQ(c.rawCustomAccelerationAxis, 1);
    EXPECT_NEAR(c.customAccelerationAxis, 6 * u, 1e-5f);
    EXPECT_NEAR(c.customSteerAxis, 30 * u, 1e-5f);
    EXPECT_TRUE(c.sprint);
    EXPECT_EQ(c.bunnyHopInputState, 1);
    forward.buttonPressed = forward.direction;
    hop.buttonPressed = hop.direction;
    world.frame();
    EXPECT_EQ(c.rawCustomAccelerationAxis, 2) << "the held button wins";
    // Key and button let go in the same frame, and the release must still be reported.
    hop.buttonPressed = 0;
    world.input().keyUp(engine::KeyCode::Space);
    world.frame();
    EXPECT_EQ(c.bunnyHopInputState, -1) << "the button's release is the button's";
}

TEST_F(InputTest, BothSteerButtonsHeldCancelOut) {
    auto& right = addButton(world, "Right", 1);
    auto& left = addButton(world, "Left", -1);
    start();
    right.buttonPressed = right.direction;
    world.frames(30);
    EXPECT_EQ(c.customSteerAxis, 1);
    left.buttonPressed = left.direction;
    // From full lock the steering loses 5/60 a frame, so twelve frames bring it to exactly 0,
    // where the opposed buttons hold it.
    world.frames(12);
    EXPECT_EQ(c.customSteerAxis, 0);
    EXPECT_LT(c.customLeanAxis, 0.5f);
}

TEST_F(InputTest, HopButtonReportsHeldThenReleasedOnce) {
    auto& hop = addButton(world, "BHop", 1);
    start();
    hop.buttonPressed = 1;
    world.frame();
    EXPECT_EQ(c.bunnyHopInputState, 1);
    hop.buttonPressed = 0;
    world.frame();
    EXPECT_EQ(c.bunnyHopInputState, -1);
    // The release lasts a single frame; a repeated -1 would look like a second hop.
    world.frame();
    EXPECT_EQ(c.bunnyHopInputState, 0);
}

// A frame that floats where it is put: a placeholder bicycle (no physics step) with no gravity.
BicycleController& floatingBicycle(TestWorld& world, Vector3 at, WayPointSystem path) {
    engine::GameObject& frame = world.object("Bicycle");
    // Inactive while it is assembled, so the controller already has its path and recording state
    // when it wakes. The path is taken by value, which leaves the caller's copy untouched by
    // recording.
    frame.SetActive(false);
    frame.transform().setPosition(at);
    world.add<engine::Rigidbody>(frame).useGravity = false;
    auto& controller = world.add<BicycleController>(frame);
    controller.wayPointSystem = std::move(path);
    frame.SetActive(true);
    return controller;
}

TEST(InputRecordingTest, RecordsEveryThirdFrameRoundedToHundredths) {
    TestWorld world;
    WayPointSystem path;
    path.recordingState = RecordingState::Record;
    path.frameIncrement = 3;
    BicycleController& c = floatingBicycle(world, {0.125f, 2, 0.375f}, path);
    world.input().setAxisOverride("Horizontal", -1);
    world.frames(10);  // frames 1..10: samples at 3, 6 and 9
    const WayPointSystem& recorded = c.wayPointSystem;
    ASSERT_EQ(recorded.bicyclePositionTransform.size(), 3u);
    ASSERT_EQ(recorded.bHopInstructionSet.size(), 3u);
    // Both coordinates are exact in binary, so they are true ties: 12.5 goes down to 12 and 37.5
    // goes up to 38, each to the even neighbour.
    EXPECT_EQ(recorded.bicyclePositionTransform[0].x, 0.12f) << "12.5 rounds to the even 12";
    EXPECT_EQ(recorded.bicyclePositionTransform[0].z, 0.38f);
    EXPECT_EQ(recorded.bicyclePositionTransform[0].y, 2.0f);
    EXPECT_EQ(recorded.movementInstructionSet[2].x, -1);
    EXPECT_EQ(recorded.movementInstructionSet[2].y, 0);
    EXPECT_EQ(recorded.sprintInstructionSet[1], 0);
}

TEST(InputRecordingTest, PlaybackAtFrameThreeHundredUsesSampleOneHundred) {
    TestWorld world;
    WayPointSystem path;
    path.recordingState = RecordingState::Playback;
    path.frameIncrement = 3;
    for (int i = 0; i < 150; ++i) {
        path.bicyclePositionTransform.push_back({0, 2, static_cast<float>(i)});
        path.bicycleRotationTransform.push_back(engine::Quaternion::identity());
        // Sample 100 alone carries throttle and sprint, so a playback index that is off by one
        // shows up at once. The z position equals the sample's number, which makes progress along
        // the path easy to read.
        path.movementInstructionSet.push_back({0, i == 100 ? 1 : 0});
        path.sprintInstructionSet.push_back(i == 100 ? 1 : 0);
        path.bHopInstructionSet.push_back(0);
    }
    BicycleController& c = floatingBicycle(world, {0, 2, 0}, path);
    // At three frames a sample, frame 299 still falls in sample 99, and frame 300 is the first of
    // sample 100.
    world.frames(299);
    EXPECT_EQ(c.rawCustomAccelerationAxis, 0);
    EXPECT_FALSE(c.sprint);
    world.frame();
    EXPECT_EQ(c.rawCustomAccelerationAxis, 1);
    EXPECT_TRUE(c.sprint);
    EXPECT_GT(c.transform().position().z, 90.0f) << "the frame is drawn along the path";
}

TEST(InputRecordingTest, ShortRecordingsPlayNothing) {
    // Covers an empty recording and one of a single sample. That sample lies away from the start
    // and asks for steering, throttle and sprint, so playing it would be noticed.
    for (std::size_t samples = 0; samples < 2; ++samples) {
        TestWorld world;
        WayPointSystem path;
        path.recordingState = RecordingState::Playback;
        path.frameIncrement = 1;
        path.bicyclePositionTransform.assign(samples, Vector3(5, 5, 5));
        path.bicycleRotationTransform.assign(samples, engine::Quaternion::identity());
        path.movementInstructionSet.assign(samples, IntegerPair{1, 1});
        path.sprintInstructionSet.assign(samples, 1);
        path.bHopInstructionSet.assign(samples, 0);
        BicycleController& c = floatingBicycle(world, {0, 2, 0}, path);
        world.frames(5);
        EXPECT_EQ(c.transform().position(), Vector3(0, 2, 0)) << samples;
        EXPECT_EQ(c.rawCustomAccelerationAxis, 0) << samples;
        EXPECT_FALSE(c.sprint) << samples;
    }
}

}  // namespace
