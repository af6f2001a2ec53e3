/*
 * Checks how the chase camera finds a bicycle, places itself behind and above it, eases towards
 * its heading, and yields to mouse look or dragging. Tests of the search ride a real rig and wait
 * out the camera's delay. Tests of the placement rules skip the bicycle and assign a motionless
 * post as the target, so the expected positions can be worked out by hand. The distance of 20 and
 * height of 5 used throughout are the camera's own defaults, which no test sets.
 */
#include <gtest/gtest.h>

#include "BicycleRig.h"
#include "bicycle/BicycleCamera.h"
#include "bicycle/PerfectMouseLook.h"
#include "platform/ui/Canvas.h"

using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A camera whose mouse look rests (so the heading follows), made switched off so that a test
// can configure it before its search starts.
struct CameraFixture {
    // The object goes inactive before the components are added, which holds back the camera's
    // search until start. Passing false leaves look null, so only tests that ask for mouse look
    // may use it.
    explicit CameraFixture(TestWorld& world, bool withMouseLook = true) {
        object = &world.object("BicycleCam");
        object->SetActive(false);
        camera = &world.add<BicycleCamera>(*object);
        if (withMouseLook) {
            look = &world.add<PerfectMouseLook>(*object);
            look->autoRotate = true;
            look->sensitivity = {2, 2};
            look->smoothing = {3, 3};
            look->clampInDegrees = {360, 180};
        }
    }
    void start() { object->SetActive(true); }

    GameObject* object = nullptr;
    BicycleCamera* camera = nullptr;
    PerfectMouseLook* look = nullptr;
};

// A still point to follow, for the placement rules.
engine::Transform& post(TestWorld& world, Vector3 at, float heading) {
    engine::Transform& made = world.object("Post").transform();
    made.setPosition(at);
    made.setRotation(Quaternion::Euler(0, heading, 0));
    return made;
}

float horizontalDistance(Vector3 a, Vector3 b) {
    return Vector2(a.x - b.x, a.z - b.z).magnitude();
}

TEST(BicycleCameraTest, FollowsTheFirstEnabledBicycleAfterAShortDelay) {
    TestWorld world;
    addGround(world);
    // The parked bicycle is created first but its controller is disabled. A search that took the
    // first controller regardless of its state would pick the wrong one.
    BicycleRig parked(world, {-5, BicycleRig::kAxleHeight, 0});
    parked.activate(false);
    BicycleRig ridden(world, {5, BicycleRig::kAxleHeight, 0});
    ridden.activate();
    CameraFixture cam(world);
    cam.start();
    // The search happens somewhere between 0.03 s and 0.08 s after the start, which is as closely
    // as these two waits pin it down.
    world.advance(0.03f);
    EXPECT_FALSE(cam.camera->target) << "it waits before searching";
    world.advance(0.05f);
    ASSERT_TRUE(cam.camera->target);
    EXPECT_EQ(cam.camera->target.get(), &ridden.frame());
    EXPECT_EQ(cam.camera->perfectMouseLook.get(), cam.look);
}

TEST(BicycleCameraTest, WithoutARiddenBicycleWarnsAndStaysUnattached) {
    TestWorld world;
    BicycleRig parked(world);
    parked.activate(false);
    CameraFixture cam(world);
    cam.camera->transform().setPosition({1, 2, 3});
    cam.start();
    world.advance(0.5f);
    EXPECT_FALSE(cam.camera->target);
    EXPECT_EQ(world.log().count(engine::LogLevel::Warning, "No active BicycleController found!"),
              1);
    EXPECT_EQ(cam.camera->transform().position(), Vector3(1, 2, 3)) << "nothing to follow";
}

TEST(BicycleCameraTest, DisabledDuringItsWaitItDoesNotAttach) {
    TestWorld world;
    BicycleRig ridden(world);
    ridden.activate();
    CameraFixture cam(world);
    cam.start();
    // One frame lets the wait begin; switching off then has to cancel a search that is already
    // pending, with a rideable bicycle there to be found.
    world.frame();
    cam.camera->setEnabled(false);
    world.advance(0.2f);
    EXPECT_FALSE(cam.camera->target);
}

TEST(BicycleCameraTest, SettlesBehindAndAboveLookingAtTheRaisedPoint) {
    TestWorld world;
    CameraFixture cam(world);
    cam.camera->lookAtHeight = 1;
    cam.start();
    engine::Transform& target = post(world, {3, 1, 4}, 90);
    // The camera already shares the target's heading, so no turning is mixed into the distance and
    // height checked here.
    cam.camera->transform().setRotation(Quaternion::Euler(0, 90, 0));
    // Assigned by hand after the start. The world holds no bicycle, so the search that follows
    // finds nothing, and the target set here stays in force.
    cam.camera->target = &target;
    world.frame();
    EXPECT_LT(cam.camera->usedDistance, 20.0f) << "it starts on the target and pulls back";
    EXPECT_NEAR(Vector3::Angle(cam.camera->transform().forward(),
                               target.position() - cam.camera->transform().position()),
                0, 0.1f)
        << "the first frame looks at the target's origin";
    world.advance(4);
    const Vector3 at = cam.camera->transform().position();
    EXPECT_NEAR(cam.camera->usedDistance, 20, 1e-3f);
    EXPECT_NEAR(horizontalDistance(at, target.position()), 20, 1e-3f);
    // Heading 90 faces along +x, so 20 behind x = 3 is x = -17. The height is the target's 1 plus
    // 5, which is 6, and the look point is raised to y = 2.
    EXPECT_NEAR(at.x, 3 - 20, 1e-3f) << "behind a target heading along +x";
    EXPECT_NEAR(at.y, 1 + 5, 0.01f);
    const Vector3 lookPoint = target.position() + Vector3(0, 1, 0);
    EXPECT_NEAR(Vector3::Angle(cam.camera->transform().forward(), lookPoint - at), 0, 0.01f);
}

TEST(BicycleCameraTest, HeightClosesFourPercentAFrameWhateverTheFrameRate) {
    for (const float frameTime : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f}) {
        TestWorld world;
        CameraFixture cam(world);
        cam.start();
        cam.camera->target = &post(world, {0, 0, 0}, 0);
        // The camera starts at its final horizontal place, leaving height as the only thing that
        // has to move.
        cam.camera->transform().setPosition({0, 1, -20});
        world.frame(frameTime);
        // wanted height 5: the gap of 4 closes by 4%.
        EXPECT_NEAR(cam.camera->currentHeight, 1 + 4 * 0.04f, 1e-5f) << frameTime;
        EXPECT_NEAR(cam.camera->transform().position().y, 1.16f, 1e-5f) << frameTime;
    }
}

TEST(BicycleCameraTest, HeadingEasesTheShortWayThroughZero) {
    TestWorld world;
    CameraFixture cam(world);
    cam.start();
    // From 10 to 350 the short way is 20 degrees left through 0, and the long way is 340 degrees
    // right. Plain interpolation of the two numbers would take the long one.
    cam.camera->target = &post(world, {0, 0, 0}, 350);
    cam.camera->transform().setRotation(Quaternion::Euler(0, 10, 0));
    float previous = 10;
    for (int frame = 0; frame < 90; ++frame) {
        world.frame();
        const float heading = cam.camera->currentRotationAngle;
        // DeltaAngle gives the signed shortest difference, so the step from 1 to 359 counts as -2
        // and not as +358. The small tolerance allows for rounding once the camera has nearly
        // arrived.
        EXPECT_LE(Mathf::DeltaAngle(previous, heading), 1e-3f) << "only ever turning left";
        EXPECT_LT(Mathf::Abs(Mathf::DeltaAngle(heading, 0)), 10.5f) << "never past 180";
        previous = heading;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(cam.camera->transform().eulerAngles().y, 350), 0, 0.1f);
}

TEST(BicycleCameraTest, KeepsItsHeadingWhileTheViewIsTurnedOrWithoutMouseLook) {
    for (const bool withMouseLook : {true, false}) {
        TestWorld world;
        CameraFixture cam(world, withMouseLook);
        cam.start();
        cam.camera->target = &post(world, {0, 0, 0}, 90);
        if (withMouseLook) {
            cam.look->autoRotate = false;  // so the look counts as turning the view
            cam.look->clampInDegrees = {0, 0};
        }
        world.advance(1);
        EXPECT_NEAR(Mathf::DeltaAngle(cam.camera->transform().eulerAngles().y, 0), 0, 0.01f)
            << withMouseLook;
        // The target faces +x, yet the camera stays at z = -20: its place follows from its own
        // unchanged heading of 0, not from the target's.
        EXPECT_NEAR(cam.camera->transform().position().z, -20, 0.01f) << withMouseLook;
    }
}

class BicycleCameraDragTest : public ::testing::Test {
protected:
    // Mouse look is left out so that the heading stays put unless a drag turns it. The second at
    // the end lets the search run out and the camera settle at heading 0 before a test presses
    // anything.
    BicycleCameraDragTest() : cam(world, false) {
        GameObject& canvas = world.object("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& area = world.object("DragArea", &canvas);
        auto* rect = area.AddComponent<engine::RectTransform>();
        rect->anchorMin = Vector2::zero();
        rect->anchorMax = {0.5f, 1};  // the left half of the screen
        rect->sizeDelta = Vector2::zero();
        cam.camera->dragPanel = rect;
        cam.start();
        cam.camera->target = &post(world, {0, 0, 0}, 0);
        world.advance(1);
    }
    float heading() const { return cam.camera->transform().eulerAngles().y; }

    // The world must be declared before the camera fixture, because members are built in this
    // order and the fixture's constructor already creates objects in the world.
    TestWorld world;
    CameraFixture cam;
};

TEST_F(BicycleCameraDragTest, FiftyPixelsInAFrameOfTwentyMillisecondsOrbitTwoDegrees) {
    world.input().pointerDown(200, 300);
    world.frame(0.02f);
    EXPECT_TRUE(cam.camera->isDragging);
    world.input().pointerMove(250, 300);
    world.frame(0.02f);
    // The turn scales with pixels and frame time: 50 pixels times 0.02 s is 1, which gives 2
    // degrees. The press needs its own frame first, so that the move is measured from 200.
    EXPECT_NEAR(heading(), 2, 1e-3f);
    EXPECT_NEAR(horizontalDistance(cam.camera->transform().position(), {}), 20, 1e-3f);
    EXPECT_EQ(cam.camera->lastMousePos, Vector2(250, 300));
}

TEST_F(BicycleCameraDragTest, APressOutsideStartsNothingAndAReleaseAnywhereEndsADrag) {
    world.input().pointerDown(900, 300);
    world.frame(0.02f);
    EXPECT_FALSE(cam.camera->isDragging);
    world.input().pointerMove(950, 300);
    world.frame(0.02f);
    EXPECT_NEAR(Mathf::DeltaAngle(heading(), 0), 0, 1e-3f);
    world.input().pointerUp(950, 300);
    world.frame(0.02f);

    world.input().pointerDown(100, 300);
    world.frame(0.02f);
    world.input().pointerUp(1000, 300);
    world.frame(0.02f);
    EXPECT_FALSE(cam.camera->isDragging);
    world.input().pointerMove(1100, 300);
    world.frame(0.02f);
    // Covers the release too: neither the jump of 900 pixels to the release point nor the 100
    // pixels moved afterwards may turn the camera.
    EXPECT_NEAR(Mathf::DeltaAngle(heading(), 0), 0, 1e-3f);
}

TEST(BicycleCameraTest, StuntCameraFollowsTheBoxCentreAndCleansUpWhenDisabled) {
    TestWorld world;
    addGround(world);
    BicycleRig ridden(world);
    ridden.activate();
    CameraFixture cam(world);
    cam.camera->stuntCamera = true;
    cam.camera->lookAtHeight = 1;
    cam.start();
    world.advance(0.1f);
    ASSERT_TRUE(cam.camera->target);
    GameObject& follow = cam.camera->target->gameObject();
    EXPECT_EQ(follow.name, "Follow");
    EXPECT_EQ(cam.camera->target->parent(), &ridden.frame());
    EXPECT_NEAR(cam.camera->target->localPosition().y, 0.45f, 1e-4f);
    // The followed point sits 0.45 up, at the centre of the rig's box, so height and look height
    // each give up 0.45. Measured from the frame's origin the camera still ends 5 up and looks at
    // a point 1 up.
    EXPECT_NEAR(cam.camera->height, 5 - 0.45f, 1e-5f);
    EXPECT_NEAR(cam.camera->lookAtHeight, 1 - 0.45f, 1e-5f);
    // The follow object is about to be destroyed, which would leave the reference dangling. The
    // handle can still be resolved afterwards and then yields null.
    const engine::ObjectHandle followHandle = follow.handle();
    // A second round exposes drift: if disabling did not restore the height, each round would take
    // off another 0.45.
    for (int cycle = 0; cycle < 2; ++cycle) {
        cam.camera->setEnabled(false);
        world.frame();
        EXPECT_EQ(engine::Object::resolve(followHandle), nullptr);
        EXPECT_FALSE(cam.camera->target);
        EXPECT_FALSE(cam.camera->perfectMouseLook);
        EXPECT_FLOAT_EQ(cam.camera->height, 5) << "enabling again must not sink the camera";
        cam.camera->setEnabled(true);
        world.advance(0.1f);
        EXPECT_NEAR(cam.camera->height, 5 - 0.45f, 1e-5f);
    }
}

}  // namespace
