#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MotorbikeRig.h"
#include "motorbike/BikeControl.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"

using engine::KeyCode;
using engine::Quaternion;
using engine::Vector3;

namespace {

class BikeControlTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    MotorbikeRig rig{world};

    BikeControl& ready(bool withFloor = true) {
        if (withFloor) MotorbikeRig::floor(world);
        rig.build();
        BikeControl& bike = rig.wake();
        rig.steps(50);  // settle on the suspension
        return bike;
    }
    void press(KeyCode key) {
        world.input().keyDown(key);
        rig.steps(1);
        world.input().keyUp(key);
    }
    // Full throttle until the motorbike is faster than the given speed (at most 10 s).
    void driveTo(float wanted) {
        rig.throttle(1);
        for (int i = 0; i < 500 && rig.control->speed <= wanted; ++i) rig.steps(1);
        ASSERT_GT(rig.control->speed, wanted);
    }
};

TEST_F(BikeControlTest, CreationBuildsCentredWheelCollidersFromTheSettings) {
    MotorbikeRig::floor(world);
    BikeControl& bike = rig.build();
    bike.bikeWheels.wheels.AxleFront->setLocalPosition({0.1f, -0.1f, 0.65f});
    rig.wake();

    ASSERT_EQ(bike.wheels.size(), 2u);
    EXPECT_FALSE(bike.NeutralGear);  // automatic gearbox
    EXPECT_EQ(bike.myRigidbody.get(), rig.body);
    const struct {
        const char* name;
        bool drive;
        float maxSteer;
        float along;
    } expected[] = {{"FrontWheelWheelCollider", false, 30, 0.65f},
                    {"RearWheelWheelCollider", true, 0, -0.65f}};
    for (std::size_t i = 0; i < 2; ++i) {
        const WheelComponent& wheel = bike.wheels[i];
        const engine::WheelCollider& collider = *wheel.collider;
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(collider.gameObject().name, expected[i].name);
        EXPECT_EQ(collider.transform().parent(), &rig.bike->transform());
        EXPECT_FLOAT_EQ(collider.transform().localPosition().x, 0);  // on the centre line
        EXPECT_NEAR(collider.transform().localPosition().z, expected[i].along, 1e-5f);
        EXPECT_EQ(wheel.drive, expected[i].drive);
        EXPECT_FLOAT_EQ(wheel.maxSteer, expected[i].maxSteer);
        EXPECT_NEAR(wheel.startPos.y, -0.1f, 1e-6f);
        EXPECT_FLOAT_EQ(collider.radius, 0.3f);
        EXPECT_FLOAT_EQ(collider.mass, 15);
        EXPECT_FLOAT_EQ(collider.suspensionDistance, 0.2f);
        EXPECT_FLOAT_EQ(collider.suspensionSpring.spring, 35000);
        EXPECT_FLOAT_EQ(collider.suspensionSpring.damper, 4500);
        EXPECT_FLOAT_EQ(collider.suspensionSpring.targetPosition, 0.5f);  // kept
        EXPECT_FLOAT_EQ(collider.forwardFriction.asymptoteValue, 0.5f);
        EXPECT_FLOAT_EQ(collider.forwardFriction.extremumSlip, 0.4f);
        EXPECT_FLOAT_EQ(collider.forwardFriction.asymptoteSlip, 0.8f);
        EXPECT_FLOAT_EQ(collider.sidewaysFriction.asymptoteValue, 0.75f);
        EXPECT_FLOAT_EQ(collider.sidewaysFriction.extremumSlip, 0.2f);
        EXPECT_FLOAT_EQ(collider.sidewaysFriction.asymptoteSlip, 0.5f);
        EXPECT_FLOAT_EQ(collider.sidewaysFriction.stiffness, 2);
    }
}

TEST_F(BikeControlTest, EnablingShowsTheRiderAndFreesTheBody) {
    BikeControl& bike = ready();
    EXPECT_TRUE(rig.rider->activeSelf());
    EXPECT_FALSE(rig.body->isKinematic);
    bike.setEnabled(false);
    EXPECT_FALSE(rig.rider->activeSelf());
    EXPECT_TRUE(rig.body->isKinematic);
    bike.setEnabled(true);
    EXPECT_TRUE(rig.rider->activeSelf());
    EXPECT_FALSE(rig.body->isKinematic);
}

// As the level code builds a motorbike: the controller first, nothing configured.
TEST_F(BikeControlTest, AnUnconfiguredMotorbikeIsSwitchedWithoutWheels) {
    engine::GameObject& parked = world.object("Parked");
    auto& bike = world.add<BikeControl>(parked);
    auto& body = world.add<engine::Rigidbody>(parked);
    bike.setEnabled(false);
    EXPECT_TRUE(body.isKinematic);
    bike.setEnabled(true);
    EXPECT_FALSE(body.isKinematic);
    world.frames(5, 0.02f);
    EXPECT_TRUE(bike.wheels.empty());
}

// Full throttle on a long straight road: the automatic box goes up one gear at a time, each
// time the engine passes its shift-up revolutions, and the road speed at each shift follows the
// gearing (out of first gear the rear wheel still spins faster than the road, so the ratios are
// compared from second gear on).
TEST_F(BikeControlTest, ShiftsUpEachGearInTurnAtTheShiftPointUpToTheTopGear) {
    auto& road = world.make<engine::BoxCollider>("road");
    road.size = {20, 1, 1200};
    road.transform().setPosition({0, -0.5f, 580});
    BikeControl& bike = ready(false);
    const BikeSetting& setting = bike.bikeSetting;
    const int topGear = static_cast<int>(setting.gears.size()) - 1;
    rig.throttle(1);
    struct Shift {
        int to;
        float rpmBefore;
        float speed;
    };
    std::vector<Shift> shifts;
    for (int i = 0; i < 750 && bike.currentGear < topGear; ++i) {
        const int gear = bike.currentGear;
        const float rpm = bike.motorRPM;
        rig.steps(1);
        if (bike.currentGear != gear) shifts.push_back({bike.currentGear, rpm, bike.speed});
    }
    ASSERT_EQ(bike.currentGear, topGear) << "the top gear within 15 s";
    ASSERT_EQ(shifts.size(), static_cast<std::size_t>(topGear));
    for (std::size_t k = 0; k < shifts.size(); ++k) {
        const Shift& shift = shifts[k];
        SCOPED_TRACE(testing::Message() << "shift to gear " << shift.to);
        EXPECT_EQ(shift.to, static_cast<int>(k) + 1) << "one gear up at a time";
        if (shift.to == 1) continue;  // away from rest
        EXPECT_GE(shift.rpmBefore, setting.shiftUpRPM);
        EXPECT_LT(shift.rpmBefore, setting.shiftUpRPM + 100) << "as soon as it passes";
        EXPECT_GT(shift.speed, shifts[k - 1].speed);
        if (shift.to >= 4) {
            // Speed times the ratio of the gear left is the engine's pace at the shift point.
            const float pace = shift.speed * setting.gears[shift.to - 1];
            const float reference = shifts[2].speed * setting.gears[2];
            EXPECT_NEAR(pace / reference, 1, 0.05f) << "road speed at the shift follows the ratio";
        }
    }
    EXPECT_NEAR(rig.bike->transform().position().x, 0, 0.1f);
    EXPECT_GT(rig.bike->transform().up().y, 0.98f);
    EXPECT_LT(rig.brakeLight->intensity, 0.01f);  // off while accelerating
}

TEST_F(BikeControlTest, BrakesToAStopWithTheLightsOnThenReverses) {
    BikeControl& bike = ready();
    driveTo(40);
    rig.throttle(-1);
    int step = 0;
    for (; step < 300 && bike.speed >= 1; ++step) rig.steps(1);
    EXPECT_LT(bike.speed, 1) << "still rolling after " << step << " steps of braking";
    EXPECT_GT(rig.brakeLight->intensity, 7);

    rig.steps(150);
    EXPECT_EQ(bike.currentGear, 0);
    EXPECT_TRUE(bike.Backward);
    EXPECT_LT(rig.forwardSpeed(), -1);  // rolling backwards under power
    EXPECT_GT(rig.brakeLight->intensity, 7);
}

TEST_F(BikeControlTest, AboveTheForwardLimitTheRearWheelBrakesInsteadOfDriving) {
    BikeControl& bike = ready();
    bike.bikeSetting.LimitForwardSpeed = 30;
    rig.throttle(1);
    bool limited = false;
    float fastest = 0;
    for (int i = 0; i < 300; ++i) {
        rig.steps(1);
        fastest = std::max(fastest, bike.speed);
        // speed is the value this step was driven with
        if (bike.speed >= 30 && bike.currentGear > 0) {
            limited = true;
            EXPECT_FLOAT_EQ(rig.rear().brakeTorque, 2000);
            EXPECT_FLOAT_EQ(rig.rear().motorTorque, 0);
        }
    }
    EXPECT_TRUE(limited);
    EXPECT_LT(fastest, 32);
}

TEST_F(BikeControlTest, ReleasedThrottleHoldsBothWheelsWith3000) {
    BikeControl& bike = ready();
    driveTo(20);
    rig.throttle(0);
    rig.steps(1);
    EXPECT_FLOAT_EQ(bike.accel, 0);
    EXPECT_FLOAT_EQ(rig.front().brakeTorque, 3000);
    EXPECT_FLOAT_EQ(rig.rear().brakeTorque, 3000);
    EXPECT_FLOAT_EQ(rig.rear().motorTorque, 0);
}

TEST_F(BikeControlTest, NitroBurnsTheReserveLiftsTheFrontAndRefills) {
    BikeControl& bike = ready();
    auto& flame = world.make<engine::ParticleSystem>("Flame", rig.bike);
    flame.emission.rateOverTime = 0;
    bike.bikeParticles.shiftParticle1 = &flame;
    driveTo(55);
    ASSERT_GE(bike.currentGear, 2);

    world.input().keyDown(KeyCode::LeftShift);
    rig.steps(10);
    EXPECT_TRUE(bike.shifting);
    EXPECT_NEAR(bike.powerShift, 96, 1e-3f);  // 10 x frame time, once per wheel
    EXPECT_FLOAT_EQ(bike.curTorque, bike.bikeSetting.shiftPower);
    EXPECT_GT(bike.Wheelie, 0);
    EXPECT_TRUE(bike.bikeSounds.nitro->isPlaying());
    EXPECT_GT(bike.bikeSounds.nitro->volume(), 0.5f);
    EXPECT_GT(flame.emission.rateOverTime, 30);

    world.input().keyUp(KeyCode::LeftShift);
    rig.steps(10);
    EXPECT_FALSE(bike.shifting);
    EXPECT_NEAR(bike.powerShift, 98, 1e-3f);  // refills at 5 x frame time, once per wheel
    EXPECT_FLOAT_EQ(bike.curTorque, bike.bikeSetting.bikePower);
    EXPECT_LT(flame.emission.rateOverTime, 30);
}

TEST_F(BikeControlTest, AnEmptyReserveWaitsUntilItHasRefilledPast20) {
    BikeControl& bike = ready();
    bike.bikeSetting.LimitForwardSpeed = 1000;
    driveTo(55);
    world.input().keyDown(KeyCode::LeftShift);
    rig.steps(1);
    ASSERT_TRUE(bike.shifting);
    bike.powerShift = 0.3f;
    rig.steps(2);  // burns out, then the empty reserve switches the nitro off
    EXPECT_FALSE(bike.shifmotor);
    EXPECT_FALSE(bike.shifting);
    EXPECT_FLOAT_EQ(bike.curTorque, bike.bikeSetting.bikePower);
    rig.steps(90);  // 0.2 a step: still below 20
    EXPECT_FALSE(bike.shifting);
    EXPECT_LT(bike.powerShift, 20);
    rig.steps(20);
    EXPECT_TRUE(bike.shifting);
}

// The manual gearbox in neutral takes its revolutions from the throttle: twice the idle
// revolutions through the reverse ratio -10, so 14000 a step, 5 % of it at a time. The step
// that would pass 5500 drops to 5200.
TEST_F(BikeControlTest, NeutralRevolutionsFollowTheThrottleUpToTheLimiter) {
    MotorbikeRig::floor(world);
    rig.build().bikeSetting.automaticGear = false;
    BikeControl& bike = rig.wake();
    ASSERT_TRUE(bike.NeutralGear);
    rig.throttle(1);
    const float expected[] = {700,        1365,       1996.75f,   2596.9125f,
                              3167.0669f, 3708.7135f, 4223.2778f, 4712.1140f,
                              5176.5083f, 5200,       5200};
    for (float rpm : expected) {
        rig.steps(1);
        EXPECT_NEAR(bike.motorRPM, rpm, 0.01f);
    }
}

// One step from rest in first gear (ratio 9, power 10): the engine revolutions fall by 5 %
// toward the still wheel and pick the band of the torque table.
TEST_F(BikeControlTest, FirstGearTorqueComesFromTheBandOfTheRevolutions) {
    const struct {
        float rpmBefore;
        float torque;  // 9 x 10 x table entry
    } cases[] = {
        {100, 54},     // 95: band 0, 0.6
        {2000, 90},    // 1900: band 7, 1.0
        {4000, 36},    // 3800: band 15, 0.4
        {5780, 4.5f},  // 5491: band 21, 0.05
        {6000, 9},     // 5700 drops to 5200: band 20, 0.1
    };
    for (const auto& c : cases) {
        testing_support::TestWorld air;  // no ground: the wheels spin freely
        MotorbikeRig bikeInAir(air);
        bikeInAir.build().bikeSetting.automaticGear = false;
        BikeControl& bike = bikeInAir.wake();
        bike.ShiftUp();
        ASSERT_EQ(bike.currentGear, 1);
        bikeInAir.throttle(1);
        bike.motorRPM = c.rpmBefore;
        bikeInAir.steps(1);
        EXPECT_FLOAT_EQ(bikeInAir.rear().motorTorque, c.torque) << "from " << c.rpmBefore;
        EXPECT_FLOAT_EQ(bikeInAir.front().motorTorque, 0);
    }
}

TEST_F(BikeControlTest, ManualGearKeysStepThroughNeutralAndReverse) {
    MotorbikeRig::floor(world);
    rig.build().bikeSetting.automaticGear = false;
    BikeControl& bike = rig.wake();
    rig.steps(10);
    struct Gear {
        int gear;
        bool neutral;
    };
    auto gear = [&] { return Gear{bike.currentGear, bike.NeutralGear}; };
    auto expectGear = [&](Gear wanted, const char* when) {
        EXPECT_EQ(gear().gear, wanted.gear) << when;
        EXPECT_EQ(gear().neutral, wanted.neutral) << when;
    };
    press(KeyCode::PageUp);
    expectGear({1, false}, "page up leaves neutral for first");
    press(KeyCode::PageUp);
    expectGear({1, false}, "a second press within 1 s does nothing");
    rig.steps(50);
    press(KeyCode::PageUp);
    expectGear({2, false}, "after 1 s the next gear");
    rig.steps(50);
    press(KeyCode::PageDown);
    expectGear({1, false}, "down to first");
    rig.steps(10);
    press(KeyCode::PageDown);
    expectGear({0, true}, "down from first is neutral");
    rig.steps(10);
    press(KeyCode::PageDown);
    expectGear({0, false}, "down from neutral is reverse");
    rig.steps(10);
    press(KeyCode::PageDown);
    expectGear({0, false}, "nothing below reverse");
    press(KeyCode::PageUp);
    expectGear({0, true}, "up from reverse is neutral");
    EXPECT_TRUE(bike.bikeSounds.switchGear->isPlaying());
}

TEST_F(BikeControlTest, TouchInputTakesTheDashboardValues) {
    BikeControl& bike = ready();
    bike.controlMode = ControlMode::touch;
    bike.accelFwd = 0.8f;
    bike.accelBack = -0.5f;
    bike.steerAmount = 1;
    bike.brake = true;
    rig.steps(1);
    EXPECT_FLOAT_EQ(bike.accel, 0.8f);  // forward wins while it is not 0
    EXPECT_FLOAT_EQ(bike.steer, 0.07f);
    EXPECT_TRUE(bike.brake);
    bike.accelFwd = 0;
    rig.steps(1);
    EXPECT_FLOAT_EQ(bike.accel, -0.5f);
    EXPECT_FLOAT_EQ(bike.steer, 0.14f);

    bike.activeControl = false;
    rig.steps(1);
    EXPECT_FLOAT_EQ(bike.accel, 0);
    EXPECT_FLOAT_EQ(bike.steer, 0);
    EXPECT_FALSE(bike.brake);
}

TEST_F(BikeControlTest, SteeringTurnsTheFrontColliderAndHandlebarAndLeansTheBody) {
    BikeControl& bike = ready();
    driveTo(30);
    world.input().setAxisOverride("Horizontal", 1);
    rig.steps(20);
    EXPECT_FLOAT_EQ(bike.steer, 1);
    const float divisor = std::clamp(bike.speed / 30, 1.0f, 30.0f);
    EXPECT_GT(rig.front().steerAngle, 0);
    EXPECT_LT(rig.front().steerAngle, 30 / divisor + 1);
    EXPECT_FLOAT_EQ(rig.rear().steerAngle, 0);
    EXPECT_LT(bike.steer2, 0);  // the handlebar's smoothed angle is the mirror of the input
    EXPECT_LT(bike.MotorRotation, 0);
    EXPECT_GT(rig.bike->transform().eulerAngles().y, 1);  // turned right
}

// Whatever the roll, the body ends the frame upright with its heading and pitch kept;
// flipRotate still tells a motorbike that was lying past 90 degrees.
TEST_F(BikeControlTest, AnyRollIsTurnedBackUprightKeepingHeadingAndPitch) {
    BikeControl& bike = ready();
    struct Case {
        float roll;
        float flipRotate;
    };
    for (const Case& c :
         {Case{30, 0}, Case{89, 0}, Case{100, 180}, Case{180, 180}, Case{260, 180}, Case{330, 0}}) {
        SCOPED_TRACE(c.roll);
        rig.bike->transform().setRotation(Quaternion::Euler(10, 40, c.roll));
        world.frame(0.0f);  // a frame without a physics step
        EXPECT_FLOAT_EQ(bike.flipRotate, c.flipRotate);
        const Vector3 angles = rig.bike->transform().eulerAngles();
        EXPECT_NEAR(engine::Mathf::DeltaAngle(angles.z, 0), 0, 0.01f);
        EXPECT_GT(rig.bike->transform().up().y, 0.9f);  // on its wheels, not wheels up
        EXPECT_NEAR(engine::Mathf::DeltaAngle(angles.y, 40), 0, 0.01f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(angles.x, 10), 0, 0.01f);
    }
}

TEST_F(BikeControlTest, AThrownRiderFreesTheBodyAndUnposesTheMainBody) {
    BikeControl& bike = ready();
    bike.Wheelie = 10;
    bike.crash = true;
    rig.steps(1);
    EXPECT_EQ(rig.body->constraints, engine::RigidbodyConstraints::None);
    EXPECT_FALSE(rig.front().enabled());
    EXPECT_FALSE(rig.rear().enabled());
    EXPECT_FLOAT_EQ(bike.Wheelie, 0);
    const Quaternion pose = bike.bikeSetting.MainBody->localRotation();
    EXPECT_FLOAT_EQ(pose.w, 1);
    // With its wheel colliders off the body counts as airborne: low drag, centre raised.
    EXPECT_FLOAT_EQ(rig.body->angularDrag, 1);
    EXPECT_EQ(rig.body->centerOfMass(), Vector3(0, 0.2f, 0));

    bike.crash = false;
    rig.steps(1);
    EXPECT_EQ(rig.body->constraints, engine::RigidbodyConstraints::FreezeRotationZ);
    EXPECT_TRUE(rig.rear().enabled());
}

TEST_F(BikeControlTest, AHitPlaysTheCrashSound) {
    MotorbikeRig::floor(world);
    rig.build({0, 2, 0});
    rig.control->bikeWheels.wheels = {};  // no wheels: the body lands on its box
    rig.wake();
    rig.steps(60);
    EXPECT_TRUE(rig.control->bikeSounds.lowCrash->isPlaying());
}

}  // namespace
