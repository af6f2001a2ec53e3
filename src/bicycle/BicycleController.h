#pragma once

#include <string_view>

#include "bicycle/AirTimeSettings.h"
#include "bicycle/BicycleSettings.h"
#include "bicycle/CycleGeometry.h"
#include "bicycle/MobileControls.h"
#include "bicycle/PedalAdjustments.h"
#include "bicycle/WayPointSystem.h"
#include "bicycle/WheelFrictionSettings.h"
#include "platform/core/Core.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

// The rigid-body bicycle: a frame with two jointed wheels. While enabled it reads the rider's
// input each frame and, each physics step, drives, steers and poses the bicycle, keeps it
// upright with its lean and sway, and handles landings, air time, stunts and wheelies. The
// rider pose, camera and sounds read its state directly. Nothing is reset on disable. The
// scene fills the object references and the settings records; the rest is running state.
class BicycleController : public engine::Behaviour {
public:
    // What every stage of one physics step sees: read once at its start.
    struct StepValues {
        float speed = 0;  // length of the frame body's velocity
        float dt = 0;     // the fixed step
        float pitch = 0;  // the frame's Euler x, in [0, 360)
        float yaw = 0;    // the frame's heading, Euler y, in [0, 360)
    };

    engine::Ref<engine::GameObject> Cyclist;
    CycleGeometry cycleGeometry;
    engine::Ref<engine::GameObject> fPhysicsWheel;
    engine::Ref<engine::GameObject> rPhysicsWheel;
    WheelFrictionSettings wheelFrictionSettings;
    BicycleDriveSettings drive;
    BicycleSteerSettings steering;
    BicycleStuntSettings stunts;
    bool isReversing = false;
    bool isAirborne = false;
    bool stuntMode = false;
    float oscillationSteerEffect = 0;
    float cycleOscillation = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Rigidbody> fWheelRb;
    engine::Ref<engine::Rigidbody> rWheelRb;
    float xQuat = 0;       // sine of the heading
    float zQuat = 0;       // cosine of the heading
    float crankSpeed = 0;  // the crank's angle, not a rate
    float crankCurrentQuat = 0;
    float crankLastQuat = 0;
    float restingCrank = 0;
    PedalAdjustments pedalAdjustments;
    float turnLeanAmount = 0;
    engine::RaycastHit hit;  // the last downward probe
    float customSteerAxis = 0;
    float customLeanAxis = 0;
    float customAccelerationAxis = 0;
    float rawCustomAccelerationAxis = 0;  // keys -1, 0, 1; on-screen buttons -2, 0, 2
    bool sprint = false;
    bool wheelieInput = false;
    float wheeliePower = 0;
    int bunnyHopInputState = 0;  // 1 held, -1 in the frame of release, 0 otherwise
    float currentTopSpeed = 0;
    float pickUpSpeed = 0;  // effort, 0.1..1
    engine::Quaternion initialLowerForkLocalRotaion;
    engine::Quaternion initialHandlesRotation;
    engine::Ref<engine::ConfigurableJoint> fPhysicsWheelConfigJoint;
    engine::Ref<engine::ConfigurableJoint> rPhysicsWheelConfigJoint;
    float groundZ = 0;
    engine::Vector3 lastVelocity;
    engine::Vector3 deceleration;
    engine::Vector3 lastDeceleration;
    int impactFrames = 0;
    bool isBunnyHopping = false;
    float bunnyHopAmount = 0;
    WayPointSystem wayPointSystem;
    AirTimeSettings airTimeSettings;
    MobileControls mobileControls;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    // The roll the attitude control builds on: the frame's current roll when toggle is on
    // (kept in groundZ), else the roll kept last time.
    float GroundConformity(bool toggle);

    // Gathers this frame's input from the keys and on-screen buttons, or from the recording.
    void ApplyCustomInput();
    // One smoothing rule over three sources of raw input r: a key axis by name, an on-screen
    // instruction (r = 2 × instruction) and a recorded one (r = instruction).
    float CustomInput(std::string_view name, float& axis, float sensitivity, float gravity,
                      bool isRaw);
    float MobileInput(float instruction, float& axis, float sensitivity, float gravity, bool isRaw);
    float WayPointInput(float instruction, float& axis, float sensitivity, float gravity,
                        bool isRaw);
    // Ends a hop half a second after its release.
    engine::Sequence DelayBunnyHop();

    static void describe(engine::Describe<BicycleController>& d);

    // The bicycle being ridden: the first controller of the scene that is enabled on an active
    // object, or null.
    static BicycleController* ridden(const engine::Scene& scene);

private:
    void park();
    void handleBunnyHop();
    bool assembled();
    float smoothAxis(float raw, float& axis, float sensitivity, float gravity, bool isRaw) const;

    engine::Ref<engine::BoxCollider> frameBox_;  // the stunt centre of mass
    bool reportedIncomplete_ = false;
};
