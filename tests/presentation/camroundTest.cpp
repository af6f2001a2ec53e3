/*
 * Checks a turntable that spins by itself, follows a drag, and then keeps turning the way it was
 * last dragged. Tests feed pointer events to the world's input, and a frame must run after each
 * event for the turntable to react. Turning is read as yaw, compared by signed angle so that
 * passing through 0 does no harm.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "presentation/camround.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

class camroundTest : public ::testing::Test {
protected:
    float yaw() const { return turntable.transform().eulerAngles().y; }
    // Degrees turned since a yaw reading, signed.
    float turnedSince(float earlier) const { return engine::Mathf::DeltaAngle(earlier, yaw()); }

    TestWorld world;
    camround& turntable = world.make<camround>("Showroom");
};

TEST_F(camroundTest, SpinsPointSixAFrameBeforeAnyInput) {
    world.frames(10);
    // Ten frames of 0.6 degrees; after a drag the step is 0.1 a frame instead.
    EXPECT_NEAR(yaw(), 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(turntable.f_difX, 0.1f);
}

TEST_F(camroundTest, DragTurnsByTheMovementAndTheSpinKeepsItsDirection) {
    world.frame();
    const float before = yaw();
    world.input().pointerDown(500, 300);
    world.frame();
    EXPECT_EQ(turntable.f_difX, 0) << "the press itself does not turn";
    EXPECT_FLOAT_EQ(yaw(), before);

    world.input().pointerMove(480, 300);  // "Mouse X" reads -2 this frame
    world.frame();
    EXPECT_EQ(turntable.i_direction, -1);
    EXPECT_FLOAT_EQ(turntable.f_difX, 2);
    // The direction -1 times the movement 2 gives a turn of -2 degrees.
    EXPECT_NEAR(turnedSince(before), -2, 1e-3f);
    EXPECT_FLOAT_EQ(turntable.f_lastX, 2) << "the movement is kept negated";

    world.input().pointerUp(480, 300);
    world.frames(10);
    // The drag's -2 and ten frames of -0.1 add up to -3.
    EXPECT_NEAR(turnedSince(before), -3, 1e-3f) << "0.1 a frame towards the last drag";
}

TEST_F(camroundTest, PressAndReleaseWithoutMovementStopsTheSpin) {
    world.frames(3);
    world.input().pointerDown(500, 300);
    world.frame();
    // Released with no movement in between, so f_difX stays at the 0 set by the press and there is
    // nothing to spin with.
    world.input().pointerUp(500, 300);
    world.frame();
    const float stopped = yaw();
    world.frames(20);
    EXPECT_FLOAT_EQ(yaw(), stopped);
    EXPECT_EQ(turntable.f_difX, 0);
}

}  // namespace
