/*
 * Checks that look input adds to the camera's yaw and pitch, that yaw wraps and pitch is clamped,
 * and that input which is not finite is ignored.
 */
#include <gtest/gtest.h>

#include <limits>

#include "packages/character/CharacterCamera.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

TEST(CharacterCameraTest, LookInputTurnsTheOrbitWithinThePitchLimits) {
    TestWorld world;
    auto& camera = world.make<packages::CharacterCamera>("ManCamera");
    camera.RotateCamera(30, 20);
    EXPECT_FLOAT_EQ(camera.yaw, 30);
    EXPECT_FLOAT_EQ(camera.pitch, 20);
    // 30 - 60 is -30, which wraps to 330.
    camera.RotateCamera(-60, 500);
    EXPECT_FLOAT_EQ(camera.yaw, 330) << "yaw wraps into 0..360";
    EXPECT_FLOAT_EQ(camera.pitch, camera.maximumPitch);
    camera.RotateCamera(0, -500);
    EXPECT_FLOAT_EQ(camera.pitch, camera.minimumPitch);
    // Infinity is dropped, not clamped, or the pitch would jump to its maximum.
    camera.RotateCamera(std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(camera.yaw, 330);
    EXPECT_FLOAT_EQ(camera.pitch, camera.minimumPitch);
}

}  // namespace
