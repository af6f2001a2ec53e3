/*
 * Builds a complete motorbike inside a test world and gives tests short calls to drive and measure
 * it. A test calls build, changes the configuration if it needs to, then calls wake and advances
 * the world with steps. The object pointers stay null until build has run, and the wheel accessors
 * work after wake, when the controller has filled its wheel list. The objects are made through the
 * world, which the rig holds by reference, so the world must outlive the rig.
 */
#pragma once

#include <string>

#include "motorbike/BikeControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/TestWorld.h"

// A motorbike as a scene would hold one: a 200 kg body with its visual main body, handlebar,
// two axles with their wheel meshes, brake light and sounds, built inactive, configured, then
// woken so that the controller makes its wheel colliders from the configuration.
struct MotorbikeRig {
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    testing_support::TestWorld& world;
    engine::GameObject* bike = nullptr;
    BikeControl* control = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::GameObject* rider = nullptr;
    engine::Light* brakeLight = nullptr;

    explicit MotorbikeRig(testing_support::TestWorld& w) : world(w) {}

    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0. The world is a
    // parameter, so a floor can be laid without a rig.
    static void floor(testing_support::TestWorld& world, std::string tag = "Untagged") {
        auto& ground = world.make<engine::BoxCollider>("floor");
        ground.size = {400, 1, 400};
        ground.transform().setPosition({0, -0.5f, 0});
        ground.gameObject().tag = std::move(tag);
    }

    // Builds the motorbike; call wake() after changing the configuration.
    BikeControl& build(engine::Vector3 at = {0, 0.55f, 0}) {
        bike = &world.object("Motorbike");
        // This comes before the first component is added; on an active object the controller would
        // wake while its wheels, sounds and settings were still unset.
        bike->SetActive(false);
        bike->transform().setPosition(at);
        world.add<engine::BoxCollider>(*bike).size = {0.3f, 0.4f, 1.6f};
        body = &world.add<engine::Rigidbody>(*bike);
        body->mass = 200;
        control = &world.add<BikeControl>(*bike);
        BikeControl& c = *control;
        c.activeControl = true;
        c.bikeSetting.MainBody = &world.object("MainBody", bike).transform();
        c.bikeSetting.bikeSteer = &world.object("Handlebar", bike).transform();
        // The axles sit 0.65 ahead of and behind the body's origin, which gives a wheelbase of
        // 1.3.
        c.bikeWheels.wheels.AxleFront = &axle("FrontAxle", 0.65f);
        c.bikeWheels.wheels.wheelFront = &child("FrontWheel", *c.bikeWheels.wheels.AxleFront);
        c.bikeWheels.wheels.AxleBack = &axle("RearAxle", -0.65f);
        c.bikeWheels.wheels.wheelBack = &child("RearWheel", *c.bikeWheels.wheels.AxleBack);
        c.bikeWheels.setting = {0.3f, 15, 0.2f};
        c.bikeSetting.springs = 35000;
        c.bikeSetting.dampers = 4500;
        c.bikeSetting.shiftCentre = {0, -0.2f, 0};
        c.bikeSetting.stiffness = 2;
        c.bikeSetting.bikePower = 10;
        c.bikeSetting.shiftPower = 15;
        c.bikeSetting.brakePower = 400;
        // The rider has no parent, so waking the motorbike leaves it inactive.
        rider = &world.object("Rider");
        rider->SetActive(false);
        c.BikerMan = rider;
        brakeLight = &world.make<engine::Light>("BrakeLight", bike);
        // Starting dark means that any brightness read later was set after the build.
        brakeLight->intensity = 0;
        c.bikeLights.brakeLights = {brakeLight};
        c.bikeSounds.IdleEngine = &sound("Idle");
        c.bikeSounds.LowEngine = &sound("Low");
        c.bikeSounds.HighEngine = &sound("High");
        c.bikeSounds.nitro = &sound("Nitro");
        c.bikeSounds.switchGear = &sound("Gear");
        c.bikeSounds.lowCrash = &sound("Crash");
        return c;
    }
    BikeControl& wake() {
        bike->SetActive(true);
        return *control;
    }

    // Needs wake first. Index 0 is the front wheel and index 1 the rear.
    engine::WheelCollider& front() const { return *control->wheels.at(0).collider; }
    engine::WheelCollider& rear() const { return *control->wheels.at(1).collider; }
    // The speed is signed: it is negative in reverse, and a purely sideways slide counts as 0.
    float forwardSpeed() const {
        return engine::Vector3::Dot(body->velocity(), bike->transform().forward());
    }
    // Each frame lasts 0.02 s, so 50 steps simulate one second.
    void steps(int count) {
        for (int i = 0; i < count; ++i) world.frame(kStep);
    }
    // Throttle on the "Vertical" axis: 1 full, -1 brake and reverse, 0 released.
    void throttle(float value) { world.input().setAxisOverride("Vertical", value); }

private:
    engine::Transform& child(const std::string& name, engine::Transform& parent) {
        return world.object(name, &parent.gameObject()).transform();
    }
    // Uses bike as the parent, so build must have made it already. At the default build height of
    // 0.55 the axles start at y = 0.45.
    engine::Transform& axle(const std::string& name, float along) {
        engine::GameObject& made = world.object(name, bike);
        made.transform().setLocalPosition({0, -0.1f, along});
        return made.transform();
    }
    engine::AudioSource& sound(const std::string& name) {
        auto& source = world.make<engine::AudioSource>(name, bike);
        source.clip = {name, 2.0f, ""};
        // With this off, a source that is heard playing was started by code, not by waking the
        // motorbike.
        source.playOnAwake = false;
        source.loop = true;
        return source;
    }
};
