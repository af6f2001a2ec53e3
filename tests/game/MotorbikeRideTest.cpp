/*
 * Rides the motorbike through the player's own inputs, namely axes, keys and fingers on the
 * dashboard, and checks its motion, camera, dashboard, crashes and exit. A test starts a level on
 * foot, boards the motorbike, then sets inputs and advances frames, reading speed, grounded and
 * crash back from the control. An axis or a touch stays in force until it is let go, so the riding
 * helpers set their axes back to 0 before they return. Several tests go through more than one
 * level in the same world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShippedCity.h"
#include "motorbike/BikeAnimation.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Mathf;
using engine::Vector3;

namespace {

// The motorbike the character finds parked beside the cars, ridden the way a player rides it.
class MotorbikeRide : public ShippedCity {
protected:
    // Delivers touches to the on-screen buttons, as the desktop and the phone do.
    engine::UiSystem ui{world.engine(), world.input()};

    GameObject& bike() { return find("Players/Motorbike0"); }
    BikeControl& control() { return *bike().GetComponent<BikeControl>(); }
    engine::Rigidbody& body() { return *bike().GetComponent<engine::Rigidbody>(); }
    BikeCamera& chaseCamera() {
        return *find("Interface/MotorbikeControls/MotorbikeCamera").GetComponent<BikeCamera>();
    }
    // Reached through the control and not by a path under the motorbike, so it still finds the
    // rider after a crash has detached it.
    GameObject& rider() { return *control().BikerMan; }
    std::string dashboardSpeed() {
        return find("Interface/MotorbikeControls/Tachometer/Speed")
            .GetComponent<engine::Text>()
            ->text;
    }

    // Starts the level and leaves the character on foot beside the motorbike.
    void startOnFoot(int level) {
        startLevel(level);
        // Level 3 puts the character on foot at once, so there is no intro to play.
        if (level != 3) playIntro();
    }

    // The key is down for one whole frame and up for another, so the game sees both the press and
    // the release before the caller goes on.
    void press(KeyCode key) {
        world.input().keyDown(key);
        world.frame();
        world.input().keyUp(key);
        world.frame();
    }

    // Puts a finger on a dashboard button, or lifts it, as a player's thumb does.
    void touch(const std::string& button, bool down) { finger(find(button), down); }

    // Rides toward each point in turn with the keyboard axes, throttle held while slower than
    // the cruising speed, and checks every frame what the player sees.
    struct RideLog {
        // Apart from the total, these count the frames that broke a rule, so a test can demand
        // exactly 0 and one bad frame in a long ride is enough to fail it.
        int frames = 0, airborne = 0, tipped = 0, cameraFar = 0, cameraAhead = 0, wrongCamera = 0,
            wrongDashboard = 0;
        float topSpeed = 0;
    };
    RideLog rideAround(const std::vector<Vector3>& points, float seconds, float cruise) {
        RideLog log;
        std::size_t next = 0;
        const engine::Camera* drawing = chaseCamera().GetComponent<engine::Camera>();
        for (float t = 0; t < seconds; t += testing_support::TestWorld::kFrame) {
            // This is a reference, so the checks after the frame below read the new pose, while
            // the steering uses the pose from before it.
            const engine::Transform& at = bike().transform();
            Vector3 toPoint = points[next] - at.position();
            toPoint.y = 0;
            // Within 10 units the next point becomes the target, wrapping to the first after the
            // last. This frame still steers by the old point. The list must not be empty.
            if (toPoint.magnitude() < 10) next = (next + 1) % points.size();
            const float heading = std::atan2(toPoint.x, toPoint.z) * Mathf::Rad2Deg;
            // Headings run clockwise from +z, so a point at (10, 0, 10) from the motorbike gives
            // 45. DeltaAngle takes the short way round: facing 350 with a heading of 10, the turn
            // is 20 and not -340.
            const float turn = Mathf::DeltaAngle(at.eulerAngles().y, heading);
            // Steering grows with the error: 10 degrees off gives 0.5, and 20 or more gives full
            // lock.
            hold("Horizontal", Mathf::Clamp(turn / 20.0f, -1.0f, 1.0f));
            hold("Vertical", control().speed < cruise ? 1.0f : 0.0f);
            world.frame();
            ++log.frames;
            log.topSpeed = std::max(log.topSpeed, control().speed);
            if (!control().grounded) ++log.airborne;
            // The height of the up vector is the cosine of the tilt, so 0.85 allows a lean of
            // about 32 degrees.
            if (at.up().y < 0.85f) ++log.tipped;
            if (screenCamera() != drawing) ++log.wrongCamera;
            const float distance = cameraDistanceTo(bike());
            if (distance < 2 || distance > 7) ++log.cameraFar;
            const Vector3 fromCamera = at.position() - screenCamera()->transform().position();
            // A dot product of zero or less means the camera is level with the motorbike or in
            // front of it.
            if (Vector3::Dot(fromCamera, at.forward()) <= 0) ++log.cameraAhead;
            // The dashboard is expected to cut the fraction off, not round it: a speed of 34.9
            // reads "34".
            if (dashboardSpeed() != std::to_string(static_cast<int>(control().speed)))
                ++log.wrongDashboard;
        }
        hold("Horizontal", 0);
        hold("Vertical", 0);
        return log;
    }

    // Rides straight ahead at full throttle until the rider is thrown or the time is up;
    // returns the highest speed reached.
    float rideStraight(float seconds) {
        float top = 0;
        hold("Vertical", 1);
        // Without a crash the ride lasts the whole time, as it does in level 3. The top speed is
        // kept because the speed at the end says little about the speed of the hit.
        for (float t = 0; t < seconds && !control().crash;
             t += testing_support::TestWorld::kFrame) {
            world.frame();
            top = std::max(top, control().speed);
        }
        hold("Vertical", 0);
        return top;
    }

    // Catches a physics blow-up: a coordinate that is not finite, or a place outside 1000 units to
    // each side, 1 below zero or 20 above it.
    static bool sane(Vector3 p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
               std::abs(p.x) < 1000 && std::abs(p.z) < 1000 && p.y > -1 && p.y < 20;
    }
};

TEST_F(MotorbikeRide, AParkedMotorbikeStaysStillAndBoardedDoesNotFly) {
    for (const int level : {3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        startOnFoot(level);
        const Vector3 parked = bike().transform().position();
        world.advance(10);
        EXPECT_LT(Vector3::Distance(bike().transform().position(), parked), 0.05f);
        board(bike());
        float highest = 0;
        for (int i = 0; i < 180; ++i) {
            world.frame();
            // The peak is followed frame by frame, since a jump that has landed by the last frame
            // would not show in the final position.
            highest = std::max(highest, bike().transform().position().y);
        }
        EXPECT_LT(highest, parked.y + 0.3f) << "the boarded motorbike must not jump";
        EXPECT_TRUE(control().grounded);
        EXPECT_LT(body().velocity().magnitude(), 0.5f);
    }
}

TEST_F(MotorbikeRide, AMinuteWithTheKeysOnItsWheelsFollowedByItsCameraAndDashboard) {
    startOnFoot(3);
    board(bike());
    EXPECT_TRUE(control().enabled());
    EXPECT_TRUE(control().activeControl);
    EXPECT_EQ(manager().playercar, 5);
    world.advance(0.5f);

    // Laps of the open square north of the parked vehicles.
    const RideLog log = rideAround({{15, 0, 60}, {15, 0, 95}, {-15, 0, 95}, {-15, 0, 60}}, 60, 35);
    EXPECT_EQ(log.airborne, 0) << "the wheels left the ground";
    EXPECT_EQ(log.tipped, 0);
    EXPECT_GT(log.topSpeed, 30) << "the throttle drives the motorbike";
    EXPECT_LT(log.topSpeed, control().bikeSetting.LimitForwardSpeed);
    EXPECT_EQ(log.wrongCamera, 0) << "the motorbike camera draws the screen";
    EXPECT_EQ(log.cameraFar, 0) << "the camera keeps its distance";
    EXPECT_EQ(log.cameraAhead, 0) << "the camera stays behind the motorbike";
    EXPECT_EQ(log.wrongDashboard, 0) << "the dashboard shows the speed";
    // The shown speed is 2.7 times the velocity of the body, so the cruising speed of 35 is about
    // 13 units a second.
    EXPECT_NEAR(control().speed, body().velocity().magnitude() * 2.7f, 3);
}

TEST_F(MotorbikeRide, AHeldDashboardButtonTakesOverFromTheKeys) {
    startOnFoot(3);
    board(bike());
    const std::string dashboard = "Interface/MotorbikeControls/";
    touch(dashboard + "Throttle", true);
    world.advance(3);
    EXPECT_GT(control().speed, 20) << "the throttle button drives";
    touch(dashboard + "Throttle", false);
    // The key is held before the brake is touched and stays held after it is lifted, so one
    // stretch shows both the button winning and the key taking over again.
    hold("Vertical", 1);
    touch(dashboard + "Brake", true);
    const float braking = control().speed;
    world.advance(1);
    EXPECT_LT(control().speed, braking - 10) << "the held brake button wins over the key";
    touch(dashboard + "Brake", false);
    const float released = control().speed;
    world.advance(2);
    EXPECT_GT(control().speed, released + 10) << "let go, the key rides again";
    hold("Vertical", 0);
}

TEST_F(MotorbikeRide, AFastFrontalHitThrowsTheRiderExceptInLevelThree) {
    struct Case {
        int level;
        const char* what;
        Vector3 from;  // where the motorbike is parked, heading north
    };
    const Vector3 parked{10, 0.5f, 30};
    // The first and last cases hit the same building from the same spot, so only the level can
    // account for the different outcome.
    for (const Case& c : {Case{4, "a building at the north end of the square", parked},
                          Case{4, "a parked car, up the road from the south", {0, 0.5f, -70}},
                          Case{3, "a building at the north end of the square", parked}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + c.what);
        startOnFoot(c.level);
        bike().transform().setPosition(c.from);
        world.frame();
        board(bike());
        // Checked in level 3 as well, so the rider staying on there cannot be put down to a slow
        // hit.
        EXPECT_GT(rideStraight(20), BikeAnimation::kCrashSpeed) << "a fast hit";
        const bool thrown = c.level != 3;
        EXPECT_EQ(control().crash, thrown);
        // A thrown rider has no parent, while a seated one hangs under another object.
        EXPECT_EQ(rider().transform().parent() == nullptr, thrown);
        for (int i = 0; i < 120; ++i) {
            world.frame();
            ASSERT_TRUE(sane(bike().transform().position())) << "the motorbike flew off";
            ASSERT_TRUE(sane(rider().transform().position())) << "the rider flew off";
        }
        if (!thrown) continue;
        // The full rest time is added to the 120 frames already played, so the rest is surely over
        // when the rider is checked.
        world.advance(rider().GetComponent<BikeAnimation>()->RestTime);
        EXPECT_FALSE(control().crash) << "the rider is put back after the rest time";
        EXPECT_NE(rider().transform().parent(), nullptr);
        world.advance(1);
        EXPECT_GT(bike().transform().up().y, 0.95f) << "the motorbike stands upright again";
        EXPECT_TRUE(sane(bike().transform().position()));
    }
}

TEST_F(MotorbikeRide, RightingLiftsTheMotorbikeJustClearAndSetsItDown) {
    startOnFoot(3);
    board(bike());
    world.advance(1);
    // Measured after a second of settling, so the hop is compared with the height at rest and not
    // with the height on boarding.
    const float resting = bike().transform().position().y;
    press(KeyCode::G);
    float highest = resting;
    for (int i = 0; i < 120; ++i) {
        world.frame();
        highest = std::max(highest, bike().transform().position().y);
    }
    EXPECT_GT(highest, resting + 0.2f) << "the motorbike leaves the ground";
    // The wheels hang their suspension travel below the body before they leave the ground.
    const float travel = control().bikeWheels.setting.Distance;
    EXPECT_LT(highest, resting + BikeCamera::kRightingHop + travel + 0.1f) << "only just";
    EXPECT_TRUE(control().grounded);
    EXPECT_GT(bike().transform().up().y, 0.95f);
}

TEST_F(MotorbikeRide, TheExitButtonPutsTheCharacterBackOnFoot) {
    startOnFoot(3);
    board(bike());
    world.advance(1);
    GameObject& controls = find("Interface/MotorbikeControls");  // found by path while shown
    const engine::Camera* rideCamera = chaseCamera().GetComponent<engine::Camera>();
    tap("Interface/MotorbikeControls/ExitMotorbike");
    world.advance(0.5f);
    EXPECT_TRUE(character().activeInHierarchy());
    EXPECT_FALSE(control().enabled());
    EXPECT_TRUE(body().isKinematic);
    EXPECT_FALSE(controls.activeInHierarchy());
    EXPECT_LT(Vector3::Distance(character().transform().position(), bike().transform().position()),
              3);
    // The null check comes first because a missing camera would also differ from the ride camera
    // and pass the next line.
    ASSERT_NE(screenCamera(), nullptr);
    EXPECT_NE(screenCamera(), rideCamera);
    EXPECT_LT(cameraDistanceTo(character()), 15) << "the on-foot camera draws again";
}

}  // namespace
