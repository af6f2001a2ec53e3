#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShippedCity.h"
#include "app/UiActions.h"
#include "missions/CarTouchButtons.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarDashboard.h"
#include "packages/vehicle/SteeringWheel.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using engine::GameObject;
using engine::Vector3;
using packages::CarController;

namespace {

// Open ground west of the city: room for a minute of driving without meeting a building.
const Vector3 kOpenGround{-400, 0.5f, 0};
constexpr float kFrame = testing_support::TestWorld::kFrame;

float tilt(float angle) {
    return std::abs(angle > 180 ? angle - 360 : angle);
}

// The car in the shipped city as its driver meets it: boarded through its drive volume and
// button, driven with the axes, the keys and the dashboard's touch buttons.
class CarRide : public ShippedCity {
protected:
    // Boards the car after level 0's intro, as the mission does.
    CarController& boardCar(const std::string& path) {
        startLevel(0);
        playIntro();
        car_ = &find(path);
        board(*car_);
        return *car_->GetComponent<CarController>();
    }

    // Puts the boarded car on open ground, heading north, and lets it settle on its wheels.
    void moveToOpenGround() {
        car_->transform().setPositionAndRotation(kOpenGround, engine::Quaternion::identity());
        world.advance(1);
    }

    CarController& controller() { return *car_->GetComponent<CarController>(); }
    engine::Rigidbody& body() { return *car_->GetComponent<engine::Rigidbody>(); }
    float roll() const { return tilt(car_->transform().eulerAngles().z); }
    float pitch() const { return tilt(car_->transform().eulerAngles().x); }
    float forwardSpeed() {
        return Vector3::Dot(body().velocity(), car_->transform().forward()) * 3.6f;
    }

    // Holds the axes for a while, frame by frame, keeping the worst tilt seen.
    void drive(float throttle, float steer, float seconds) {
        hold("Vertical", throttle);
        hold("Horizontal", steer);
        for (float t = 0; t < seconds; t += kFrame) {
            world.frame();
            worstTilt_ = std::max({worstTilt_, roll(), pitch()});
        }
    }

    // Holds an on-screen button with a finger (down now, up on release).
    void press(const std::string& path) { finger(find(path), true); }
    void release(const std::string& path) { finger(find(path), false); }

    // The screen's camera sits behind the car: within this angle of straight back.
    float cameraAngleFromBehind() {
        const Vector3 offset =
            screenCamera()->transform().position() - car_->transform().position();
        const Vector3 flat{offset.x, 0, offset.z};
        const Vector3 back = car_->transform().forward() * -1.0f;
        return Vector3::Angle(flat, Vector3{back.x, 0, back.z});
    }

    // A finger grips the wheel at its top and turns it half round to the right, holding it at
    // full lock.
    void turnWheelClockwise(const GameObject& wheel) {
        const engine::Rect area =
            engine::RectTransform::screenRectOf(wheel, world.input().screenSize());
        const engine::Vector2 centre = area.center();
        const float radius = area.height * 0.4f;
        for (int step = 0; step <= 9; ++step) {
            const float around = engine::Mathf::PI * (0.5f - static_cast<float>(step) / 9.0f);
            wheelGrip_ = centre + engine::Vector2(std::cos(around), std::sin(around)) * radius;
            if (step == 0)
                world.input().touchDown(1, wheelGrip_.x, wheelGrip_.y);
            else
                world.input().touchMove(1, wheelGrip_.x, wheelGrip_.y);
            world.frame();
        }
    }

    GameObject* car_ = nullptr;
    engine::Vector2 wheelGrip_;
    float worstTilt_ = 0;
    engine::UiSystem ui_{world.engine(), world.input()};  // fingers become button presses
};

TEST_F(CarRide, ParkedCarsStayStillWhileTheIntroPlaysAndOneCarIsDriven) {
    startLevel(0);
    std::vector<GameObject*> cars;
    std::vector<Vector3> parkedAt;
    for (int i = 0; i < 5; ++i) {
        cars.push_back(&find("Players/Car" + std::to_string(i)));
        parkedAt.push_back(cars.back()->transform().position());
    }
    playIntro();
    board(*cars[2]);
    hold("Vertical", 1);
    world.advance(5);
    for (int i : {0, 1, 3, 4}) {
        SCOPED_TRACE(cars[static_cast<std::size_t>(i)]->name);
        const GameObject& parked = *cars[static_cast<std::size_t>(i)];
        EXPECT_LT(
            Vector3::Distance(parked.transform().position(), parkedAt[static_cast<std::size_t>(i)]),
            0.01f);
        EXPECT_LT(std::max(tilt(parked.transform().eulerAngles().x),
                           tilt(parked.transform().eulerAngles().z)),
                  0.1f);
    }
    EXPECT_GT(Vector3::Distance(cars[2]->transform().position(), parkedAt[2]), 10)
        << "the boarded car drives away";
}

// A minute at the wheel: flat out, weaving, full-lock circles, braking, reversing.
TEST_F(CarRide, AMinuteWithTheAxesOnItsWheelsWithTheChaseCameraBehindAndTheTrueSpeedShown) {
    CarController& car = boardCar("Players/Car2");
    EXPECT_EQ(screenCamera(), find("CarCameraRig/Arm/CarCamera").GetComponent<engine::Camera>())
        << "the chase camera draws the screen while driving";
    moveToOpenGround();
    struct Stretch {
        const char* what;
        float throttle, steer, seconds;
    };
    const Stretch stretches[] = {
        {"flat out", 1, 0, 12},          {"weave left", 1, -0.5f, 3}, {"weave right", 1, 0.5f, 3},
        {"full lock at speed", 1, 1, 8}, {"straighten", 1, 0, 4},     {"brake", -1, 0, 3},
        {"reverse", -1, 0, 4},           {"stop", 1, 0, 2},           {"pull away", 1, -1, 10},
        {"flat out again", 1, 0, 11},
    };
    float fastest = 0;
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.what);
        drive(stretch.throttle, stretch.steer, stretch.seconds);
        fastest = std::max(fastest, car.speed);
        EXPECT_LT(worstTilt_, 3) << "on its wheels, not rolling or tipping";
        EXPECT_LT(car_->transform().position().y, 0.6f) << "never leaves the ground";
        const float distance = cameraDistanceTo(*car_);
        EXPECT_GT(distance, 5);
        EXPECT_LT(distance, 10) << "the camera keeps up with the car";
    }
    EXPECT_GT(fastest, 60) << "reaches its speed on the straights";
    EXPECT_LT(fastest, car.maximumSpeed + 2) << "and no more than its top speed";
    EXPECT_LT(cameraAngleFromBehind(), 20) << "seen from behind after the last straight";
    const auto& dashboard = *find("Interface/Dashboard").GetComponent<packages::CarDashboard>();
    EXPECT_EQ(dashboard.shownSpeed, static_cast<int>(car.speed));
    EXPECT_EQ(dashboard.speedText->text, std::to_string(dashboard.shownSpeed) + " km/h");
}

TEST_F(CarRide, FullLockAtSpeedOrBrakingIntoFullLockLeavesTheCarOnItsWheelsAndDrivable) {
    struct Case {
        const char* what;
        float speed;  // km/h reached first
        float throttle, steer;
    };
    for (const Case& c : {Case{"full lock at 60 km/h", 60, 1, 1},
                          Case{"full lock at 65 km/h the other way", 65, 1, -1},
                          Case{"braking at 49 km/h into full lock", 49, -1, 1}}) {
        SCOPED_TRACE(c.what);
        CarController& car = boardCar("Players/Car2");
        moveToOpenGround();
        hold("Vertical", 1);
        for (float t = 0; car.speed < c.speed && t < 30; t += kFrame) world.frame();
        ASSERT_GE(car.speed, c.speed);
        worstTilt_ = 0;
        drive(c.throttle, c.steer, 6);
        EXPECT_LT(worstTilt_, 3);
        drive(1, 0, 5);
        EXPECT_GT(car.speed, 30) << "drives on with the throttle held";
    }
}

// The key held from before the mission-start volume, through its 14 s shot, and on.
TEST_F(CarRide, ThrottleHeldThroughTheMissionStartShotDrivesOnAfterIt) {
    boardCar("Players/Car4");  // parked on the road that leads to level 0's mission start
    world.input().keyDown(engine::KeyCode::W);
    const GameObject& shot = *manager().Level_cams[3];
    for (float t = 0; !shot.activeSelf() && t < 30; t += kFrame) world.frame();
    ASSERT_TRUE(shot.activeSelf()) << "the car reached the mission start";
    for (float t = 0; shot.activeSelf() && t < 20; t += kFrame) world.frame();
    ASSERT_FALSE(shot.activeSelf());
    EXPECT_TRUE(manager().mainvek_cam->activeSelf()) << "the chase camera is back";
    world.advance(4);
    EXPECT_GT(controller().speed, 30) << "the held key drives the car away from the start";
    EXPECT_LT(std::max(roll(), pitch()), 3);
}

// Keys drive the car until a finger holds a touch button, which then decides its control.
TEST_F(CarRide, TouchPedalsAndSteeringDriveThroughTheListenerAndWinOverTheKeysWhileHeld) {
    CarController& car = boardCar("Players/Car2");
    moveToOpenGround();
    EXPECT_TRUE(find("Interface/CarControls").activeInHierarchy());
    press("Interface/CarControls/Accelerator");
    world.advance(4);
    EXPECT_GT(forwardSpeed(), 25) << "the gas button drives the car";
    release("Interface/CarControls/Accelerator");

    hold("Vertical", 1);  // the key says forwards, the finger says brake
    press("Interface/CarControls/BrakePedal");
    world.advance(3);
    EXPECT_LT(forwardSpeed(), 5) << "the held brake button wins over the key";
    release("Interface/CarControls/BrakePedal");
    world.advance(3);
    EXPECT_GT(forwardSpeed(), 15) << "let go, the key drives again";

    const float heading = car_->transform().eulerAngles().y;
    press("Interface/CarControls/SteerLeft");
    world.advance(2);
    release("Interface/CarControls/SteerLeft");
    world.advance(0.5f);
    EXPECT_LT(engine::Mathf::DeltaAngle(heading, car_->transform().eulerAngles().y), -20)
        << "the left button turns the car left";
    EXPECT_EQ(car.wheelColliders[0]->steerAngle, 0) << "released, the wheels come straight";
}

// The scheme saved in the menu's settings decides the car's steering control: only that one
// is shown, and it turns the car right. Tilt falls back to the wheel without an accelerometer.
TEST_F(CarRide, TheSavedControlSchemeChoosesTheSteeringControlShownAndUsed) {
    enum class Steer { Arrows, Wheel, Tilt };
    struct Case {
        const char* name;
        int control;
        int tilt;
        bool accelerometer;
        Steer steer;
    };
    // Once a device has reported its accelerometer it has one: tilt with it comes last.
    const std::vector<Case> cases{
        {"arrows", 1, 0, false, Steer::Arrows},
        {"wheel", 0, 0, false, Steer::Wheel},
        {"tilt without an accelerometer", 0, 1, false, Steer::Wheel},
        {"tilt", 0, 1, true, Steer::Tilt},
    };
    boardCar("Players/Car2");
    GameObject& arrow = find("Interface/CarControls/SteerRight");
    // Hidden under the arrows' scheme, so reached through the controls that show it.
    GameObject& wheel = find("Interface/DashboardInput")
                            .GetComponent<CarTouchButtons>()
                            ->steeringWheel->gameObject();
    for (const Case& c : cases) {
        world.store().SetInt("Control", c.control);
        world.store().SetInt("ControlTilt", c.tilt);
        if (c.accelerometer) world.input().accelerometer({0.4f, -0.9f, 0});
        tap("Interface/ExitButtons/ExitCar");
        world.advance(0.2f);
        board(*car_);
        moveToOpenGround();
        EXPECT_EQ(arrow.activeInHierarchy(), c.steer == Steer::Arrows) << c.name;
        EXPECT_EQ(wheel.activeInHierarchy(), c.steer == Steer::Wheel) << c.name;

        hold("Vertical", 1);
        world.advance(2);
        const float heading = car_->transform().eulerAngles().y;
        if (c.steer == Steer::Arrows) press("Interface/CarControls/SteerRight");
        if (c.steer == Steer::Wheel) turnWheelClockwise(wheel);
        world.advance(2);
        EXPECT_GT(engine::Mathf::DeltaAngle(heading, car_->transform().eulerAngles().y), 20)
            << c.name << ": the car turns right";
        // Let go (the phone held level again), the control comes back to straight ahead.
        if (c.steer == Steer::Arrows) release("Interface/CarControls/SteerRight");
        if (c.steer == Steer::Wheel) world.input().touchUp(1, wheelGrip_.x, wheelGrip_.y);
        if (c.steer == Steer::Tilt) world.input().accelerometer({0, -1, 0});
        hold("Vertical", 0);
        world.advance(1);
        EXPECT_NEAR(controller().wheelColliders[0]->steerAngle, 0, 0.01f) << c.name;
    }
}

TEST_F(CarRide, TheExitButtonShowsWhileDrivingAndPutsTheCharacterOnFootBesideTheCar) {
    CarController& car = boardCar("Players/Car2");
    GameObject& exitButtons = find("Interface/ExitButtons");
    GameObject& touchControls = find("Interface/CarControls");
    engine::Camera* chaseCamera = find("CarCameraRig/Arm/CarCamera").GetComponent<engine::Camera>();
    EXPECT_TRUE(exitButtons.activeInHierarchy()) << "a way out while driving";
    const auto& hud = *manager().hudnavigation->GetComponent<packages::WaypointSystem>();
    EXPECT_EQ(hud.playerCamera.get(), chaseCamera) << "waypoints are drawn for the screen's view";
    drive(1, 0, 3);
    drive(-1, 0, 2);
    hold("Vertical", 0);
    tap("Interface/ExitButtons/ExitCar");
    world.advance(0.2f);
    EXPECT_TRUE(character().activeInHierarchy()) << "back on foot";
    EXPECT_FALSE(car.enabled());
    EXPECT_TRUE(body().isKinematic) << "the left car stays parked";
    EXPECT_FALSE(exitButtons.activeInHierarchy());
    EXPECT_FALSE(touchControls.activeInHierarchy());
    EXPECT_LT(Vector3::Distance(character().transform().position(), car_->transform().position()),
              3)
        << "beside the car";
    EXPECT_NE(screenCamera(), chaseCamera) << "the on-foot camera takes the screen back";
    EXPECT_LT(std::max(tilt(character().transform().eulerAngles().x),
                       tilt(character().transform().eulerAngles().z)),
              0.01f)
        << "standing upright";

    board(*car_);  // and in again: the engine starts with the driver
    drive(1, 0, 3);
    EXPECT_GT(car.speed, 20);
    EXPECT_TRUE(exitButtons.activeInHierarchy());
}

// On the desktop Escape presses the active, interactable button whose name holds "pause":
// while driving that must be the dashboard's, and it must stop the car's world.
TEST_F(CarRide, WhileDrivingThePauseButtonEscapePressesIsTheDashboardsAndItPauses) {
    boardCar("Players/Car2");
    drive(1, 0, 2);
    const engine::Button* escape = app::UiActions::escapeButton(world.scene());
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->gameObject().path(), "Gameplay/Interface/Dashboard/PauseButton");
    tap("Interface/Dashboard/PauseButton");
    EXPECT_EQ(world.engine().time().timeScale(), 0);
    EXPECT_TRUE(find("Interface/PausePanel").activeInHierarchy());
    const Vector3 pausedAt = car_->transform().position();
    world.advance(1);
    EXPECT_EQ(car_->transform().position(), pausedAt) << "nothing moves while paused";
    escape = app::UiActions::escapeButton(world.scene());
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->gameObject().path(), "Gameplay/Interface/PausePanel/ResumeButton")
        << "Escape resumes a paused game";
    tap("Interface/PausePanel/ResumeButton");
    world.advance(1);
    EXPECT_GT(Vector3::Distance(car_->transform().position(), pausedAt), 3) << "and drives on";
}

}  // namespace
