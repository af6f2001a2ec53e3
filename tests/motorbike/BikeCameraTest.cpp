/*
 * Tests the camera that follows a ridden motorbike, together with its dashboard and the switch
 * between motorbikes. A test first sets up the motorbike with ready(), then calls mountCamera(),
 * and both work on one shared simulated world. State is then forced directly on the controller, by
 * key presses or by named commands, and frames or physics steps carry it to the camera, the
 * dashboard images and texts, or back to the motorbike. Zero-length frames are used where a forced
 * value has to reach the camera before physics can change it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorbikeRig.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "motorbike/BikeSwitch.h"
#include "motorbike/PoliceLights.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using engine::KeyCode;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A ridden motorbike on a floor, and the motorbike camera with its dashboard.
class BikeCameraTest : public ::testing::Test {
protected:
    // Declared before rig, which is constructed with a reference to it; members are initialised in
    // declaration order.
    testing_support::TestWorld world;
    MotorbikeRig rig{world};
    engine::Camera* camera = nullptr;
    BikeCamera* view = nullptr;
    engine::Transform* seat = nullptr;  // the controller's rider transform

    // Leaves a motorbike standing at rest and ridden. The tag and the seat are set before wake(),
    // so both are in place when the controller starts. The 50 steps are 1 s of physics; without
    // them the suspension would still be moving the body while a test measures positions.
    BikeControl& ready() {
        MotorbikeRig::floor(world);
        rig.build();
        rig.bike->tag = "Player";  // as the missions tag every player vehicle
        seat = &world.object("Seat", rig.bike).transform();
        rig.control->bikeSetting.bikerMan = seat;
        rig.wake();
        rig.steps(50);  // settle on the suspension
        return *rig.control;
    }
    // The holder stays inactive while its components are added and the dashboard is wired, so the
    // camera is enabled just once, with everything it needs. Call it after ready() when the camera
    // should find the motorbike at once. The zero-length frame lets the camera update without time
    // passing.
    BikeCamera& mountCamera() {
        engine::GameObject& holder = world.object("BikeCamera");
        holder.SetActive(false);
        camera = &world.add<engine::Camera>(holder);
        view = &world.add<BikeCamera>(holder);
        view->BikeUI.speedText = &world.make<engine::Text>("Speed");
        view->BikeUI.GearText = &world.make<engine::Text>("Gear");
        view->BikeUI.tachometerNeedle = &world.make<engine::Image>("Needle");
        view->BikeUI.barShiftGUI = &world.make<engine::Image>("Nitro");
        holder.SetActive(true);
        world.frame(0.0f);
        return *view;
    }
    // Adds a fixed camera position to the controller's settings. The position and rotation are set
    // after parenting and are in world space, while the object still rides along as a child of the
    // motorbike. Its place in the list decides its number: the first one added is Switch 1,
    // because 0 is the chase view.
    engine::Transform& fixedView(const std::string& name, Vector3 at, Quaternion rotation) {
        engine::Transform& made = world.object(name, rig.bike).transform();
        made.setPosition(at);
        made.setRotation(rotation);
        rig.control->bikeSetting.cameraSwitchView.push_back(&made);
        return made;
    }
    // Holds the key for exactly one frame. With the default length of 0 the press is seen but no
    // time passes, so timers and smoothing stay where they were.
    void press(KeyCode key, float frame = 0.0f) {
        world.input().keyDown(key);
        world.frame(frame);
        world.input().keyUp(key);
    }
};

TEST_F(BikeCameraTest, EnablingFindsTheRiddenMotorbikeAndDisablingForgetsIt) {
    // A parked motorbike first in the scene: its controller is off, so it is not the ridden one.
    engine::GameObject& parked = world.object("Parked");
    parked.tag = "Player";
    world.add<BikeControl>(parked).setEnabled(false);
    BikeControl& bike = ready();
    BikeCamera& cam = mountCamera();
    EXPECT_EQ(cam.target.get(), &rig.bike->transform());
    EXPECT_EQ(cam.bikeScript.get(), &bike);
    EXPECT_EQ(cam.BikerMan.get(), seat);  // from the controller's settings

    cam.setEnabled(false);
    EXPECT_EQ(cam.target.get(), nullptr);
    EXPECT_EQ(cam.bikeScript.get(), nullptr);
    EXPECT_EQ(cam.BikerMan.get(), nullptr);
}

TEST_F(BikeCameraTest, AMotorbikeMountedJustAfterTheCameraIsPickedUpATenthLater) {
    BikeControl& bike = ready();
    // With its controller off the motorbike does not count as ridden, so the camera mounts without
    // a target and has to look again later.
    bike.setEnabled(false);
    engine::GameObject& rider = world.object("Rider2");
    rider.tag = "Bikerman";
    BikeCamera& cam = mountCamera();
    EXPECT_EQ(cam.target.get(), nullptr);
    bike.setEnabled(true);
    // Just over the tenth of a second after which the camera repeats its search.
    world.advance(0.12f);
    EXPECT_EQ(cam.target.get(), &rig.bike->transform());
    EXPECT_EQ(cam.bikeScript.get(), &bike);
}

TEST_F(BikeCameraTest, FieldOfViewWidensWithSpeedBetween60And90) {
    BikeControl& bike = ready();
    mountCamera();
    struct Case {
        float speed, fieldOfView;
    };
    // The angle grows by 1 degree per 10 units of speed: 60 + 150 / 10 = 75. At 450 the sum would
    // be 105, which is held at 90.
    for (const Case& c : {Case{0, 60}, Case{150, 75}, Case{300, 90}, Case{450, 90}}) {
        bike.speed = c.speed;
        world.frame(0.0f);  // no physics step: the speed stays as set
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.fieldOfView) << "speed " << c.speed;
    }
}

TEST_F(BikeCameraTest, SwitchCyclesChaseThenEachFixedViewAndAFixedViewHoldsItsPlace) {
    ready();
    fixedView("Front", {0, 2, 4}, Quaternion::Euler(0, 180, 0));
    fixedView("Side", {3, 1, 0}, Quaternion::Euler(0, -90, 0));
    BikeCamera& cam = mountCamera();
    // Two fixed views make three positions, so the third press wraps round to the chase view.
    for (int expected : {1, 2, 0}) {
        press(KeyCode::C);
        EXPECT_EQ(cam.Switch, expected);
    }
    // In the front view: at its position at once, turning toward its rotation by 5 x frame time
    // a frame.
    press(KeyCode::C, 0.02f);  // front view
    EXPECT_NEAR((view->transform().position() - Vector3(0, 2, 4)).magnitude(), 0, 0.01f);
    const Quaternion start = view->transform().rotation();
    world.frames(60, 0.02f);
    // Guards the last check: the camera must start far from the wanted rotation, or ending close
    // to it would prove nothing. At 0.02 s a frame a tenth of the gap closes each time, and 0.9 to
    // the power 60 leaves about 0.3 of 180 degrees.
    EXPECT_GT(Quaternion::Angle(start, Quaternion::Euler(0, 180, 0)), 90);
    EXPECT_NEAR((view->transform().position() - Vector3(0, 2, 4)).magnitude(), 0, 0.01f);
    EXPECT_LT(Quaternion::Angle(view->transform().rotation(), Quaternion::Euler(0, 180, 0)), 1);
}

TEST_F(BikeCameraTest, ChaseViewSitsBehindAndAboveAndIsDrawnInFrontOfAWall) {
    ready();
    // Facing +x puts the space behind the motorbike on the -x side, which is where the wall goes
    // later.
    rig.bike->transform().setRotation(Quaternion::Euler(0, 90, 0));
    BikeCamera& cam = mountCamera();
    world.frames(200, 0.02f);  // the yaw smoothing settles
    // The chase view aims 1 m above the motorbike's origin and sits 5 m back from there, looking
    // down at 20 degrees.
    const Vector3 lookPoint = rig.bike->transform().position() + Vector3(0, 1, 0);
    const Vector3 angles = view->transform().eulerAngles();
    EXPECT_NEAR(angles.x, 20, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(angles.y, rig.bike->transform().eulerAngles().y), 0, 0.5f);
    const Vector3 back = view->transform().rotation() * Vector3(0, 0, -1);
    EXPECT_NEAR((view->transform().position() - (lookPoint + back * 5)).magnitude(), 0, 0.05f);

    // A wall 3 m behind the look point on a layer the camera is told about.
    auto& wall = world.make<engine::BoxCollider>("Wall");
    wall.size = {0.2f, 10, 10};
    wall.gameObject().layer = 8;
    wall.transform().setPosition(lookPoint + Vector3(-3, 0, 0));
    world.frame(0.02f);
    EXPECT_NEAR((view->transform().position() - lookPoint).magnitude(), 5, 0.05f)
        << "walls on layers outside the mask do not block";
    // The mask has one bit per layer, so this selects layer 8 alone, the wall's layer.
    cam.lineOfSightMask = 1 << 8;
    world.frame(0.02f);
    const float drawnIn = (view->transform().position() - lookPoint).magnitude();
    // The line of sight slopes at 20 degrees, so it meets the wall's middle plane after 3 / cos
    // 20, about 3.19 m, and its near face at about 3.09 m. The camera must stop short of the
    // middle, yet not jump needlessly close to the motorbike.
    EXPECT_LT(drawnIn, 3.0f / std::cos(20 * Mathf::Deg2Rad));
    EXPECT_GT(drawnIn, 2.5f);
}

TEST_F(BikeCameraTest, DuringACrashTheCameraStaysAndTurnsToTheRider) {
    BikeControl& bike = ready();
    BikeCamera& cam = mountCamera();
    world.frames(20, 0.02f);
    engine::Transform& rider = world.object("Thrown").transform();
    rider.setPosition({6, 0.2f, 8});
    // Replaces the seat with a separate object, as the rider is no longer on the motorbike. It
    // lies well off to one side, so the camera has to turn to face it.
    cam.BikerMan = &rider;
    bike.crash = true;
    const Vector3 before = view->transform().position();
    world.frames(5, 0.02f);
    EXPECT_EQ(view->transform().position(), before);
    const Vector3 toRider = (rider.position() - before).normalized();
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(Vector3::Dot(view->transform().forward(), toRider), 0.9999f);
}

TEST_F(BikeCameraTest, DashboardShowsSpeedGearNeedleAndNitro) {
    BikeControl& bike = ready();
    BikeCamera& cam = mountCamera();
    const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
    struct Case {
        bool automatic, neutral;
        int gear;
        float speed;
        std::string label;
        engine::Color colour;
    };
    // With the automatic gearbox the label depends on speed as well: gear 3 at 0.5 shows N, and
    // gear 0 shows R only when moving. With the manual one NeutralGear decides and speed has no
    // say, so gear 2 at rest still shows 2. The speed text drops the fraction: 80.9 reads 80.
    const Case cases[] = {
        {true, false, 0, 0, "N", white},     {true, false, 0, 5, "R", red},
        {true, false, 3, 80.9f, "3", green}, {true, false, 3, 0.5f, "N", white},
        {false, true, 1, 0, "N", white},     {false, true, 0, 40, "N", white},
        {false, false, 0, 10, "R", red},     {false, false, 2, 0, "2", green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " at " + std::to_string(c.speed));
        bike.bikeSetting.automaticGear = c.automatic;
        bike.NeutralGear = c.neutral;
        bike.currentGear = c.gear;
        bike.speed = c.speed;
        world.frame(0.0f);
        EXPECT_EQ(cam.BikeUI.GearText->text, c.label);
        EXPECT_EQ(cam.BikeUI.GearText->color, c.colour);
        // gearst follows the real gear even while the label says N.
        EXPECT_EQ(cam.gearst, c.gear);
        EXPECT_EQ(cam.BikeUI.speedText->text, std::to_string(static_cast<int>(c.speed)));
    }

    // The needle stands at 175 degrees at rest, at -90 from 5300 on; the bar is the reserve.
    struct Needle {
        float rpm, angle;
    };
    // The needle sweeps 265 degrees over 5300 revolutions: at 2650 it stands at 175 - 132.5 =
    // 42.5. Beyond 5300 it stays at the end stop.
    for (const Needle& n :
         {Needle{0, 175}, Needle{2650, 42.5f}, Needle{5300, -90}, Needle{8000, -90}}) {
        bike.motorRPM = n.rpm;
        world.frame(0.0f);
        const float z = cam.BikeUI.tachometerNeedle->transform().eulerAngles().z;
        // Compared round the circle, so that 270 and -90 count as the same angle.
        EXPECT_NEAR(Mathf::DeltaAngle(z, n.angle), 0, 0.01f) << n.rpm << " rpm";
    }
    // The reserve is out of 100, so 35 scales the bar to 0.35 of its width.
    bike.powerShift = 35;
    world.frame(0.0f);
    EXPECT_EQ(cam.BikeUI.barShiftGUI->transform().localScale(), Vector3(0.35f, 1, 1));
}

// The dashboard buttons ride the motorbike in touch mode, through the commands a scene binds.
TEST_F(BikeCameraTest, DashboardButtonsDriveTheMotorbikeInTouchMode) {
    BikeControl& bike = ready();
    bike.controlMode = ControlMode::touch;
    BikeCamera& cam = mountCamera();
    ASSERT_TRUE(cam.runCommand("BikeAccelForward", 1.0f));
    ASSERT_TRUE(cam.runCommand("BikeSteer", 0.5f));
    // Steering moves toward the button's value a little each step, so it needs several steps to
    // reach 0.5; the 3 s also give the motorbike time to pick up speed.
    rig.steps(150);
    EXPECT_FLOAT_EQ(bike.accelFwd, 1);
    EXPECT_FLOAT_EQ(bike.steer, 0.5f);
    EXPECT_GT(rig.forwardSpeed(), 3);

    // Forward has to be released first: in touch mode it wins over the backward value while it is
    // not 0.
    ASSERT_TRUE(cam.runCommand("BikeAccelForward", 0.0f));
    ASSERT_TRUE(cam.runCommand("BikeAccelBack", -1.0f));
    ASSERT_TRUE(cam.runCommand("BikeHandBrake", true));
    ASSERT_TRUE(cam.runCommand("BikeShift", true));
    rig.steps(1);
    EXPECT_FLOAT_EQ(bike.accel, -1);
    EXPECT_TRUE(bike.brake);
    EXPECT_TRUE(bike.shift);
    EXPECT_GT(rig.brakeLight->intensity, 0);
}

TEST_F(BikeCameraTest, RightingHopsAsHighForAnyMassKeepsTheHeadingAndWaitsTwoSeconds) {
    BikeControl& bike = ready();
    BikeCamera& cam = mountCamera();
    for (const float mass : {200.0f, 800.0f}) {
        rig.body->mass = mass;
        // The extra pull in the air is a force, so its acceleration shrinks as mass grows. A hop
        // with one fixed launch speed would therefore rise to different heights, which the two
        // masses here would show.
        EXPECT_FLOAT_EQ(bike.airborneFall(), 9.81f + 2 * BikeControl::kAirbornePull / mass);
        rig.bike->transform().setRotation(Quaternion::Euler(0, 40, 0));
        rig.steps(50);
        const float resting = rig.bike->transform().position().y;
        const float heading = rig.bike->transform().eulerAngles().y;
        press(KeyCode::G, 0.02f);
        // The press starts the 2 s wait, and the same frame already takes its 0.02 s off.
        EXPECT_FLOAT_EQ(cam.restTime, 2 - 0.02f);
        float peak = resting;
        for (int i = 0; i < 50; ++i) {
            if (i == 5) {
                EXPECT_NEAR(Mathf::DeltaAngle(rig.bike->transform().eulerAngles().y, heading), 0,
                            1);
                cam.RestBike();  // too soon: nothing
            }
            rig.steps(1);
            peak = std::max(peak, rig.bike->transform().position().y);
        }
        EXPECT_GT(peak - resting, 0.6f * BikeCamera::kRightingHop) << "mass " << mass;
        // The wheels hang their suspension travel below the body before they leave the floor.
        const float travel = bike.bikeWheels.setting.Distance;
        EXPECT_LT(peak - resting, BikeCamera::kRightingHop + travel + 0.1f) << "mass " << mass;
        EXPECT_GT(rig.bike->transform().up().y, 0.99f);
        // Together with the 50 steps above this makes 2.5 s, enough to run out the wait so that
        // the next mass can be righted. The timer must stop at exactly 0.
        world.advance(1.5f, 0.02f);
        EXPECT_FLOAT_EQ(cam.restTime, 0);
    }
}

TEST_F(BikeCameraTest, PoliceLightSwitchTogglesOnlyAPoliceMotorbike) {
    ready();
    BikeCamera& cam = mountCamera();
    press(KeyCode::E);
    EXPECT_EQ(cam.PLValue, 0) << "no police lights: nothing changes";

    // Added after the camera was mounted, so the switch has to find the lights at the time of use.
    auto& lights = world.add<PoliceLights>(*rig.bike);
    lights.activeLight = false;
    press(KeyCode::E);
    EXPECT_EQ(cam.PLValue, 1);
    EXPECT_TRUE(lights.activeLight);
    cam.PoliceLightSwitch();
    EXPECT_EQ(cam.PLValue, 0);
    EXPECT_FALSE(lights.activeLight);
}

TEST_F(BikeCameraTest, BikeSwitchHandsCameraAndInputToTheChosenMotorbike) {
    BikeControl& first = ready();
    engine::Transform& view0 = fixedView("Front", {0, 2, 4}, Quaternion::identity());
    BikeCamera& cam = mountCamera();
    // Starts on a fixed view so that the return to the chase view can be seen after the handover.
    cam.Switch = 1;
    engine::GameObject& other = world.object("Other");
    other.tag = "Player";
    auto& second = world.add<BikeControl>(other);
    second.activeControl = true;
    engine::Transform& otherSeat = world.object("OtherSeat", &other).transform();
    second.bikeSetting.bikerMan = &otherSeat;

    auto& selector = world.make<BikeSwitch>("Selector");
    selector.Bikes = {&rig.bike->transform(), &other.transform()};
    selector.MyCamera = &cam.transform();
    // The argument is an index into Bikes. The other motorbike has no fixed views, so the camera's
    // list must end up empty instead of keeping those of the first.
    ASSERT_TRUE(selector.runCommand("CurrentBikeActive", 1));
    EXPECT_EQ(cam.target.get(), &other.transform());
    EXPECT_EQ(cam.Switch, 0);
    EXPECT_TRUE(cam.cameraSwitchView.empty());
    EXPECT_EQ(cam.BikerMan.get(), &otherSeat);
    EXPECT_TRUE(second.activeControl);
    EXPECT_FALSE(first.activeControl);

    // Handing back must restore the first motorbike's own view list and move the active control
    // over again.
    selector.CurrentBikeActive(0);
    EXPECT_EQ(cam.target.get(), &rig.bike->transform());
    ASSERT_EQ(cam.cameraSwitchView.size(), 1u);
    EXPECT_EQ(cam.cameraSwitchView[0].get(), &view0);
    EXPECT_TRUE(first.activeControl);
    EXPECT_FALSE(second.activeControl);
}

}  // namespace
