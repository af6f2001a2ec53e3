/*
 * Flies the helicopter rig with simulated keys and a touch stick and checks its position, heading,
 * damage and fuel after set times. The fixture's rig hovers at (0, 50, 0) and has already run two
 * frames when a test begins. Tests that need another starting state, such as a parked or failing
 * helicopter, build a second rig in a fresh world.
 */
#include <gtest/gtest.h>

#include "HelicopterRig.h"

using engine::Vector3;
using helicopter_testing::HelicopterRig;
using testing_support::TestWorld;

namespace {

class FlightControllerTest : public ::testing::Test {
protected:
    FlightControllerTest() { world.frames(2); }

    Vector3 at() { return rig.helicopter.transform().position(); }

    TestWorld world;
    HelicopterRig rig{world};
};

TEST_F(FlightControllerTest, HoversWithoutInputAndIsTheCurrentHelicopter) {
    EXPECT_EQ(packages::FlightController::Instance.get(), &rig.flight);
    world.advance(3);
    EXPECT_LT(Vector3::Distance(at(), {0, 50, 0}), 0.05f);
    // Lift has to vanish along with the weight; a constant upward force would now make the
    // helicopter climb.
    rig.body.useGravity = false;
    world.advance(3);
    EXPECT_LT(Vector3::Distance(at(), {0, 50, 0}), 0.05f) << "no weight, no lift either";
    EXPECT_EQ(rig.flight.position(), at());
    rig.flight.setEnabled(false);
    EXPECT_EQ(packages::FlightController::Instance.get(), nullptr);
}

TEST_F(FlightControllerTest, TheKeysClimbFlyAndTurn) {
    world.input().keyDown(engine::KeyCode::Space);
    world.advance(2);
    world.input().keyUp(engine::KeyCode::Space);
    EXPECT_GT(at().y, 55);
    world.input().keyDown(engine::KeyCode::W);
    world.advance(2);
    EXPECT_GT(at().z, 20) << "forward is the heading, +z";
    // Releasing W before pressing D keeps the turn separate from forward flight, and the pitch
    // check then finds the nose level again.
    world.input().keyUp(engine::KeyCode::W);
    world.input().keyDown(engine::KeyCode::D);
    world.advance(1);
    world.input().keyUp(engine::KeyCode::D);
    EXPECT_GT(rig.helicopter.transform().eulerAngles().y, 30) << "a right turn";
    EXPECT_NEAR(rig.helicopter.transform().eulerAngles().x, 0, 0.01f);
}

TEST_F(FlightControllerTest, AHeldTouchStickWinsOverTheKeysWhichFlyOtherwise) {
    rig.cockpit.ConfigureForMobile();
    rig.cockpit.setTouchLift(-1);
    // Space stays down to the end of the test, so the climb after the stick returns to 0 comes
    // from a key that had been overruled, not from a new press.
    world.input().keyDown(engine::KeyCode::Space);
    world.advance(2);
    EXPECT_LT(at().y, 45) << "the held stick descends";
    rig.cockpit.setTouchLift(0);
    world.advance(3);
    EXPECT_GT(at().y, 50) << "let go, the keys climb again";
}

TEST_F(FlightControllerTest, AParkedHelicopterFliesOnceItsCockpitIsUp) {
    TestWorld fresh;
    HelicopterRig parked(fresh);
    // The cockpit is hidden before the first frame, so the controller never gets a chance to
    // release the body. The position can therefore be compared exactly.
    parked.cockpit.gameObject().SetActive(false);
    parked.body.isKinematic = true;
    fresh.input().keyDown(engine::KeyCode::Space);
    fresh.advance(1);
    EXPECT_TRUE(parked.body.isKinematic);
    EXPECT_EQ(parked.helicopter.transform().position(), Vector3(0, 50, 0));
    parked.cockpit.gameObject().SetActive(true);
    fresh.advance(1);
    EXPECT_FALSE(parked.body.isKinematic);
    EXPECT_GT(parked.helicopter.transform().position().y, 52);
}

TEST_F(FlightControllerTest, WithoutHealthOrFuelItFalls) {
    for (bool byDamage : {true, false}) {
        SCOPED_TRACE(byDamage);
        TestWorld fresh;
        HelicopterRig other(fresh);
        if (byDamage) {
            // Two hits, 60 and then 40, add up to 100, which shows that damage accumulates.
            other.flight.TakeDamage(60);
            other.flight.TakeDamage(40);
        } else {
            // So little fuel is left that it runs out early in the 2 s, leaving time to drop more
            // than 5 m.
            other.fuel.fuel = 0.2f;
        }
        fresh.advance(2);
        EXPECT_TRUE(byDamage ? other.flight.destroyed() : other.fuel.empty());
        EXPECT_LT(other.helicopter.transform().position().y, 45);
    }
}

TEST_F(FlightControllerTest, FlyingBurnsFuel) {
    world.advance(4);
    // The two frames in the constructor burn a little as well; the tolerance covers them.
    EXPECT_NEAR(rig.fuel.fuel, 100 - 4 * rig.flight.fuelPerSecond, 0.1f);
}

}  // namespace
