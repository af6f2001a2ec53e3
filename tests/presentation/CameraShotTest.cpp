/*
 * Checks a camera shot that carries its object through a list of points while facing a focus. The
 * fixture sets up a ten-second shot on an object that is switched off, and each test starts it by
 * activating that object. From there the world's clock is stepped, and the transform is compared
 * with where the shot should be.
 */
#include <gtest/gtest.h>

#include "presentation/CameraShot.h"
#include "support/TestWorld.h"

using engine::Vector3;
using testing_support::TestWorld;

namespace {

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraShotTest : public ::testing::Test {
protected:
    CameraShotTest() : shot(world.make<CameraShot>("Shot")) {
        shot.path = {{0, 10, 0}, {20, 10, 0}, {40, 10, 20}};
        shot.lookAt = {{0, 0, 30}};
        shot.duration = 10;
        // The object goes off before any frame runs, so a test can still change the settings and
        // choose when the shot begins.
        shot.gameObject().SetActive(false);
    }
    Vector3 forward() const { return shot.transform().forward(); }

    // Declared before the shot, which the constructor makes from it.
    TestWorld world;
    CameraShot& shot;
};

TEST_F(CameraShotTest, GlidesThroughEveryPointLookingAtTheFocusAndHoldsTheEnd) {
    shot.gameObject().SetActive(true);
    expectNear(shot.transform().position(), {0, 10, 0});
    expectNear(forward(), (Vector3(0, 0, 30) - Vector3(0, 10, 0)).normalized());
    world.advance(5);
    expectNear(shot.transform().position(), {20, 10, 0}, 0.5f);  // half way is the middle point
    // 5 + 6 = 11 seconds, past the duration of 10, so the shot must rest on its last point.
    world.advance(6);
    expectNear(shot.transform().position(), {40, 10, 20});
    world.advance(3);
    expectNear(shot.transform().position(), {40, 10, 20});
    expectNear(forward(), (Vector3(0, 0, 30) - Vector3(40, 10, 20)).normalized());
}

TEST_F(CameraShotTest, StartsAgainEachTimeItComesOnAndFollowsTheGameClock) {
    shot.gameObject().SetActive(true);
    world.engine().setTimeScale(3);
    // 3.5 real seconds at time scale 3 are 10.5 seconds of game time, enough to finish the
    // ten-second shot.
    world.advance(3.5f);
    expectNear(shot.transform().position(), {40, 10, 20});
    shot.gameObject().SetActive(false);
    shot.gameObject().SetActive(true);
    expectNear(shot.transform().position(), {0, 10, 0});
    world.engine().setTimeScale(0);
    world.advance(2);
    expectNear(shot.transform().position(), {0, 10, 0});  // a paused game holds the shot
}

TEST_F(CameraShotTest, LookPointsTurnTheViewAlongThePath) {
    shot.lookAt = {{0, 0, 30}, {100, 0, 0}};
    shot.gameObject().SetActive(true);
    world.advance(10.1f);
    expectNear(forward(), (Vector3(100, 0, 0) - Vector3(40, 10, 20)).normalized());
}

}  // namespace
