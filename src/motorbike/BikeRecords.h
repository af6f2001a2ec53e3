/*
 * Groups the motorbike's settings by what they act on: wheels, lights, sounds, particles, ground,
 * handling and torque. Each record pairs its members with a describe function that binds a text
 * name to a member pointer, which is how values from the scene reach the members. Small records
 * nest in larger ones: BikeWheels holds a ConnectWheel and a WheelSetting, and BikeSetting holds a
 * list of HitGround. WheelComponent differs from the rest in that it carries running state, such
 * as the spin angle, besides references. The initial values here are what a record holds before
 * anything else is written to it.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

// The motorbike's tuning and scene records: plain data the scene file fills, read by
// BikeControl and, for the camera views and rider, by the motorbike's camera and rider code.

// Where the rider's input comes from: the virtual axes and keys, or the dashboard buttons.
enum class ControlMode { simple = 1, touch = 2 };

// A specialisation has to be declared before anything uses EnumNames for this type, so it sits
// right after the enum.
template <>
struct engine::EnumNames<ControlMode> {
    // Names stand at the index of their enum value: simple is 1 and touch is 2, and the first
    // entry fills index 0, which has no enumerator. Reordering either list alone would attach the
    // wrong name to a value.
    static inline const EnumInfo info{{"", "simple", "touch"}};
};

// The scene objects of exactly two wheels, front and back, each with a separate transform for the
// wheel and for its axle.
struct ConnectWheel {
    engine::Ref<engine::Transform> wheelFront;
    engine::Ref<engine::Transform> wheelBack;
    engine::Ref<engine::Transform> AxleFront;
    engine::Ref<engine::Transform> AxleBack;

    // The text names are the link to the scene data, so renaming a member is harmless as long as
    // its string stays, while changing the string breaks the match with scenes already written.
    static void describe(engine::Describe<ConnectWheel>& d) {
        d.field("wheelFront", &ConnectWheel::wheelFront)
            .field("wheelBack", &ConnectWheel::wheelBack)
            .field("AxleFront", &ConnectWheel::AxleFront)
            .field("AxleBack", &ConnectWheel::AxleBack);
    }
};

// Measurements shared by both wheels, since BikeWheels holds one of these beside the pair of
// transforms.
struct WheelSetting {
    float Radius = 0.3f;
    float Weight = 1000;
    float Distance = 0.2f;  // suspension travel

    static void describe(engine::Describe<WheelSetting>& d) {
        d.field("Radius", &WheelSetting::Radius)
            .field("Weight", &WheelSetting::Weight)
            .field("Distance", &WheelSetting::Distance);
    }
};

// Nested records are described as single fields, so each one's own describe names the values
// inside it.
struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;

    static void describe(engine::Describe<BikeWheels>& d) {
        d.field("wheels", &BikeWheels::wheels).field("setting", &BikeWheels::setting);
    }
};

// A list rather than a fixed number of lamps; it starts out empty.
struct BikeLights {
    std::vector<engine::Ref<engine::Light>> brakeLights;

    static void describe(engine::Describe<BikeLights>& d) {
        d.field("brakeLights", &BikeLights::brakeLights);
    }
};

// The engine sound is split over three sources, idle, low and high, each with its own volume
// below, so they can sound together at different levels.
struct BikeSounds {
    engine::Ref<engine::AudioSource> IdleEngine;
    engine::Ref<engine::AudioSource> LowEngine;
    engine::Ref<engine::AudioSource> HighEngine;
    engine::Ref<engine::AudioSource> lowCrash;
    engine::Ref<engine::AudioSource> nitro;
    engine::Ref<engine::AudioSource> switchGear;
    // A volume of 1 is full level, so by default none of the three engine sounds is held down.
    float idleVolume = 1;
    float lowEngineVolume = 1;
    float highEngineVolume = 1;

    static void describe(engine::Describe<BikeSounds>& d) {
        d.field("IdleEngine", &BikeSounds::IdleEngine)
            .field("LowEngine", &BikeSounds::LowEngine)
            .field("HighEngine", &BikeSounds::HighEngine)
            .field("lowCrash", &BikeSounds::lowCrash)
            .field("nitro", &BikeSounds::nitro)
            .field("switchGear", &BikeSounds::switchGear)
            .field("idleVolume", &BikeSounds::idleVolume)
            .field("lowEngineVolume", &BikeSounds::lowEngineVolume)
            .field("highEngineVolume", &BikeSounds::highEngineVolume);
    }
};

// The brake entry refers to a whole game object, while the two shift entries refer directly to
// particle systems.
struct BikeParticles {
    engine::Ref<engine::GameObject> brakeParticlePrefab;
    engine::Ref<engine::ParticleSystem> shiftParticle1;
    engine::Ref<engine::ParticleSystem> shiftParticle2;

    static void describe(engine::Describe<BikeParticles>& d) {
        d.field("brakeParticlePrefab", &BikeParticles::brakeParticlePrefab)
            .field("shiftParticle1", &BikeParticles::shiftParticle1)
            .field("shiftParticle2", &BikeParticles::shiftParticle2);
    }
};

// A kind of ground by its tag: the sounds and colour of the dust the wheels raise on it.
struct HitGround {
    // The key that tells one kind of ground from another; it is plain text, so it has to match the
    // tag in the scene letter for letter.
    std::string tag;
    bool grounded = false;  // soft ground: dust whenever ridden fast
    engine::AudioClip brakeSound;
    engine::AudioClip groundSound;
    // White is the neutral default, leaving a tinted texture as it is.
    engine::Color brakeColor = engine::Color::white();

    static void describe(engine::Describe<HitGround>& d) {
        d.field("tag", &HitGround::tag)
            .field("grounded", &HitGround::grounded)
            .field("brakeSound", &HitGround::brakeSound)
            .field("groundSound", &HitGround::groundSound)
            .field("brakeColor", &HitGround::brakeColor);
    }
};

// The main tuning record. BikeSwitch also reads it: when a motorbike is chosen, its
// cameraSwitchView and bikerMan are assigned to the camera.
struct BikeSetting {
    bool showNormalGizmos = false;
    std::vector<HitGround> hitGround;
    engine::Ref<engine::Transform> bikerMan;
    std::vector<engine::Ref<engine::Transform>> cameraSwitchView;
    engine::Ref<engine::Transform> MainBody;
    engine::Ref<engine::Transform> bikeSteer;
    float maxWheelie = 40;
    float speedWheelie = 30;
    float slipBrake = 3;
    float springs = 35000;
    float dampers = 4000;
    float bikePower = 120;
    float shiftPower = 150;
    float brakePower = 8000;
    // With y pointing up, the default is a shift of 0.6 downwards and none sideways or lengthways.
    engine::Vector3 shiftCentre{0, -0.6f, 0};
    float maxSteerAngle = 30;
    float maxTurn = 1.5f;
    // The two shift points must stay well apart, or a gear change would at once call for the
    // opposite one. With the default gears, shifting up at 4000 from ratio 9 to 6 at the same road
    // speed leaves about 2667, still above 1500.
    float shiftDownRPM = 1500;
    float shiftUpRPM = 4000;
    float idleRPM = 700;
    float stiffness = 1;
    bool automaticGear = true;
    // The sign gives the direction and the size gives the reduction: -10 turns the wheels
    // backwards, and the five forward ratios fall from 9 to 2.5. Entry 1 is therefore the lowest
    // forward gear, and inserting an entry at the front would displace reverse.
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};  // entry 0 is reverse
    // Stored as a positive size even though it applies to backward travel.
    float LimitBackwardSpeed = 60;
    float LimitForwardSpeed = 220;

    // A new setting needs an entry here as well as a member, or the scene has no name to set it
    // by.
    static void describe(engine::Describe<BikeSetting>& d) {
        using S = BikeSetting;
        // clang-format off
        d.field("showNormalGizmos", &S::showNormalGizmos).field("hitGround", &S::hitGround)
            .field("bikerMan", &S::bikerMan).field("cameraSwitchView", &S::cameraSwitchView)
            .field("MainBody", &S::MainBody).field("bikeSteer", &S::bikeSteer)
            .field("maxWheelie", &S::maxWheelie).field("speedWheelie", &S::speedWheelie)
            .field("slipBrake", &S::slipBrake).field("springs", &S::springs)
            .field("dampers", &S::dampers).field("bikePower", &S::bikePower)
            .field("shiftPower", &S::shiftPower).field("brakePower", &S::brakePower)
            .field("shiftCentre", &S::shiftCentre).field("maxSteerAngle", &S::maxSteerAngle)
            .field("maxTurn", &S::maxTurn).field("shiftDownRPM", &S::shiftDownRPM)
            .field("shiftUpRPM", &S::shiftUpRPM).field("idleRPM", &S::idleRPM)
            .field("stiffness", &S::stiffness).field("automaticGear", &S::automaticGear)
            .field("gears", &S::gears).field("LimitBackwardSpeed", &S::LimitBackwardSpeed)
            .field("LimitForwardSpeed", &S::LimitForwardSpeed);
        // clang-format on
    }
};

// How much of the engine's torque each band of revolutions gives. The scene file names these
// fields as the controller's own.
struct BikeTorqueCurve {
    // The 22 entries at 250 revolutions each span 5500. Counting bands from zero, the peak of 1.0
    // in entries 7 and 8 lies between 1750 and 2250. Adding or removing an entry moves every later
    // band, and changing the step stretches the whole curve.
    std::vector<float> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f,
                                       1.0f,  0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                       0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250;  // revolutions per minute a band spans
};

// One wheel as the controller drives it, made at start-up.
struct WheelComponent {
    engine::Ref<engine::Transform> wheel;  // the wheel mesh
    engine::Ref<engine::Transform> axle;
    engine::Ref<engine::WheelCollider> collider;
    // Kept as the fixed reference for suspension movement, since the axle's current position
    // changes while riding.
    engine::Vector3 startPos;  // the axle's local position at start-up
    float rotation = 0;        // spin angle, degrees
    // Zero here and false below describe a wheel that neither steers nor drives until it is set up
    // otherwise.
    float maxSteer = 0;
    bool drive = false;

    // Running values such as rotation are described along with the references, not just the
    // settings.
    static void describe(engine::Describe<WheelComponent>& d) {
        d.field("wheel", &WheelComponent::wheel)
            .field("axle", &WheelComponent::axle)
            .field("collider", &WheelComponent::collider)
            .field("startPos", &WheelComponent::startPos)
            .field("rotation", &WheelComponent::rotation)
            .field("maxSteer", &WheelComponent::maxSteer)
            .field("drive", &WheelComponent::drive);
    }
};
