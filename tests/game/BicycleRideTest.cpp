#include <cmath>
#include <limits>

#include "ShippedCity.h"
#include "bicycle/BicycleCamera.h"
#include "bicycle/BicycleController.h"
#include "bicycle/BicycleSounds.h"
#include "bicycle/BicycleStatus.h"
#include "bicycle/RagdollJointImitation.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

namespace {

// The bicycles park facing north (+z) in an open street; the first building ahead of Bicycle0
// has its wall at z = 168.75, some 139 m on.
constexpr float kWheelRadius = 0.35f;
constexpr float kWallAhead = 168.75f;

// Degrees in (-180, 180].
float signedAngle(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// Level 3 starts on foot at once: the player walks to a bicycle and gets on.
class BicycleRide : public ShippedCity {
protected:
    BicycleController& boardBicycle(const char* name) {
        startLevel(3);
        playIntro();
        GameObject& bicycle = find(std::string("Players/") + name);
        board(bicycle);
        controller_ = bicycle.GetComponent<BicycleController>();
        return *controller_;
    }

    GameObject& frame() { return controller_->gameObject(); }
    GameObject& wheel(bool front) {
        return front ? *controller_->fPhysicsWheel : *controller_->rPhysicsWheel;
    }
    float speed() { return controller_->rb->velocity().magnitude(); }
    float heading() { return frame().transform().eulerAngles().y; }
    GameObject& riderFigure() { return *controller_->Cyclist; }

    // Where the frame sits over its wheels: the joints hold the frame's origin at axle height.
    void expectOnItsWheels(const char* when) {
        const float frameY = frame().transform().position().y;
        for (bool front : {true, false}) {
            const float axleY = wheel(front).transform().position().y;
            EXPECT_NEAR(axleY, kWheelRadius, 0.05f) << when << ": the tyre stands on the road";
            EXPECT_NEAR(frameY, axleY, 0.05f) << when << ": the frame sits on its wheels";
        }
    }

    BicycleCamera& rideCamera() {
        return *find("Interface/BicycleControls/BicycleCamera").GetComponent<BicycleCamera>();
    }

    BicycleController* controller_ = nullptr;
};

// Keys on the desktop: W feeds the "Vertical" axis while the touch buttons lie untouched.
TEST_F(BicycleRide, TheKeyboardRidesItStraightOnItsWheelsWithTheCameraBehind) {
    BicycleController& bicycle = boardBicycle("Bicycle0");
    EXPECT_EQ(manager().playercar, 7);
    EXPECT_TRUE(riderFigure().activeInHierarchy()) << "the rider sits on the bicycle";
    world.frames(30);
    expectOnItsWheels("parked and boarded");
    EXPECT_LT(speed(), 0.1f) << "still before pedalling";

    world.input().keyDown(KeyCode::W);
    world.advance(8);
    EXPECT_GT(speed(), 3.0f) << "W pedals even though the on-screen buttons exist";
    const float startHeading = heading();
    const Vector3 start = frame().transform().position();
    float topSpeed = 0;
    bool leftTheGround = false;
    for (int i = 0; i < 100; ++i) {
        world.advance(0.1f);
        topSpeed = std::max(topSpeed, speed());
        leftTheGround = leftTheGround || bicycle.isAirborne;
    }
    const Vector3 travelled = frame().transform().position() - start;
    EXPECT_LT(std::abs(signedAngle(heading() - startHeading)), 5.0f) << "no steer, no turn";
    EXPECT_LT(std::abs(travelled.x), 2.0f) << "still heading north";
    EXPECT_GT(travelled.z, 35.0f);
    // Without sprint the push stops at the relaxed top speed.
    EXPECT_LT(topSpeed, bicycle.drive.topSpeed * bicycle.drive.relaxedSpeed + 0.5f);
    EXPECT_GT(topSpeed, bicycle.drive.topSpeed * bicycle.drive.relaxedSpeed - 1.0f);
    EXPECT_FALSE(leftTheGround);
    expectOnItsWheels("riding");

    // The ride camera draws, 6 m behind the bicycle and above it.
    engine::Camera* screen = screenCamera();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(&screen->gameObject(), &rideCamera().gameObject());
    EXPECT_NEAR(cameraDistanceTo(frame()), 6.5f, 1.0f);
    const Vector3 toCamera = screen->transform().position() - frame().transform().position();
    EXPECT_LT(toCamera.z, -4.0f) << "behind a bicycle riding north";
    EXPECT_GT(toCamera.y, 1.5f);

    // The rest of the minute round and round in the open street, still on the ground.
    world.input().keyDown(KeyCode::D);
    for (int i = 0; i < 40; ++i) {
        world.advance(1);
        leftTheGround = leftTheGround || bicycle.isAirborne;
        EXPECT_LT(speed(), bicycle.drive.topSpeed + 0.5f);
    }
    EXPECT_FALSE(leftTheGround);
    expectOnItsWheels("after a minute");
    EXPECT_LT(cameraDistanceTo(frame()), 8.0f) << "the camera kept up";
}

// The sounds listen to the bicycle ridden, here the city's second one.
TEST_F(BicycleRide, TheSoundsFollowTheRiddenBicycle) {
    BicycleController& bicycle = boardBicycle("Bicycle1");
    EXPECT_EQ(manager().playercar, 8);
    hold("Vertical", 1);
    world.advance(6);
    const auto& sounds =
        *find("Interface/BicycleControls/BicycleSounds").GetComponent<BicycleSounds>();
    EXPECT_EQ(sounds.bicycleController.get(), &bicycle);
    ASSERT_TRUE(sounds.pedallingAudioSource);
    EXPECT_NEAR(sounds.pedallingAudioSource->pitch(), 1 + 0.05f * speed(), 0.05f)
        << "the pedalling rises with this bicycle's speed";
    EXPECT_GT(sounds.pedallingAudioSource->volume(), 0.9f);
}

// Ridden head-on into a building the rider is thrown; R puts the rider back on a bicycle that
// stands still on its wheels.
TEST_F(BicycleRide, AHeadOnWallThrowsTheRiderAndThePutBackStandsStill) {
    BicycleController& bicycle = boardBicycle("Bicycle0");
    const BicycleStatus& status = *frame().GetComponent<BicycleStatus>();
    hold("Vertical", 1);
    for (float t = 0; t < 45 && !status.dislodged; t += 0.1f) world.advance(0.1f);
    hold("Vertical", 0);
    ASSERT_TRUE(status.dislodged) << "rode into the wall at z = " << kWallAhead;
    EXPECT_NEAR(frame().transform().position().z, kWallAhead - 1.0f, 1.0f);
    world.frames(2);
    EXPECT_FALSE(riderFigure().activeInHierarchy()) << "the rider left the saddle";
    ASSERT_TRUE(status.instantiatedRagdoll);
    EXPECT_NE(status.instantiatedRagdoll->GetComponent<RagdollJointImitation>(), nullptr);
    EXPECT_FALSE(bicycle.enabled());
    world.advance(1);
    EXPECT_EQ(rideCamera().target.get(),
              status.instantiatedRagdoll->transform().Find("mixamorig:Hips"))
        << "the camera watches the rider fly";

    world.input().keyDown(KeyCode::R);
    world.frame();
    world.input().keyUp(KeyCode::R);
    world.advance(2);
    EXPECT_FALSE(status.dislodged);
    EXPECT_FALSE(status.instantiatedRagdoll) << "the ragdoll is gone";
    EXPECT_TRUE(bicycle.enabled());
    EXPECT_TRUE(riderFigure().activeInHierarchy());
    EXPECT_LT(speed(), 0.1f) << "put back at rest";
    expectOnItsWheels("put back");
    EXPECT_EQ(rideCamera().target.get(), &frame().transform());
}

// The exit button hands back to foot; the bicycle stays parked on its stand.
TEST_F(BicycleRide, TheExitButtonLeavesTheBicycleParked) {
    BicycleController& bicycle = boardBicycle("Bicycle0");
    const engine::Camera* rideView = rideCamera().GetComponent<engine::Camera>();
    hold("Vertical", 1);
    world.advance(3);
    hold("Vertical", 0);
    world.advance(4);
    tap("Interface/BicycleControls/ExitBicycle");
    EXPECT_TRUE(character().activeInHierarchy());
    EXPECT_FALSE(bicycle.enabled());
    EXPECT_FALSE(riderFigure().activeInHierarchy());
    EXPECT_NE(screenCamera(), rideView);
    world.advance(2);
    const Vector3 parked = frame().transform().position();
    EXPECT_NEAR(signedAngle(frame().transform().eulerAngles().z), 5.0f, 0.1f) << "on its stand";
    world.advance(5);
    EXPECT_LT(Vector3::Distance(frame().transform().position(), parked), 0.01f);
}

}  // namespace
