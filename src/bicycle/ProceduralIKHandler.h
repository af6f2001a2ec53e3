#pragma once

#include "bicycle/BodyDampingProperties.h"
#include "bicycle/NoiseProperties.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/core/Core.h"

class BicycleController;
class CyclistAnimController;

// The rider's procedural pose: each frame it moves and turns the targets of the rider's IK
// constraints so that the body bobs with the pedals, leans, follows the frame's roll and pitch,
// soaks up bumps, is thrown by hard stops, springs on a hop, leans back on a wheelie and looks
// along the flight path. It only reads the bicycle.
class ProceduralIKHandler : public engine::Behaviour {
public:
    engine::Ref<BicycleController> bicycleController;
    engine::Ref<CyclistAnimController> cyclistAnimController;
    engine::Ref<engine::GameObject> hipIKTarget, chestIKTarget, headIKTarget;
    engine::Ref<engine::GameObject> leftFootIKTarget, rightFootIKTarget;
    engine::Vector2 chestIKRange, hipIKRange, headIKRange;  // lowest and highest weight
    engine::Ref<engine::TwoBoneIKConstraint> chestRange;
    engine::Ref<engine::MultiParentConstraint> hipRange;
    engine::Ref<engine::MultiAimConstraint> headRange;
    float hipVerticalOscillation = 0;  // rewritten each frame from its start value by the pitch
    float hipMovementAggression = 0;
    float hipHorizontalCounterRotation = 0;
    float chestVerticalOscillation = 0;
    float chestHorizontalCounterRotation = 0;
    float chestMovementAggression = 0;
    float hVOsc = 0, hHCOsc = 0, cHCOsc = 0, cVOsc = 0;
    engine::Vector3 hipOffset, chestOffset, headOffset;
    float centered = 0;
    NoiseProperties noiseProperties;
    float perlinNoise = 0;
    float animatedNoise = 0;
    float snapTime = 0;
    float randomTime = 0;
    int returnToOrg = 0;
    BodyDampingProperties bodyDampingProperties;
    float yLastPosChest = 0, yDampChestCurrent = 0, yDampChest = 0;
    float yLastPosHip = 0, yDampHipCurrent = 0, yDampHip = 0;
    float xCycleAngle = 0;  // degrees, [-180, 180)
    float initialHipVerticalOscillation = 0;
    float turnAngleX = 0, turnAngleZ = 0;
    float distanceToAlignmentX = 0, distanceToAlignmentZ = 0;
    float initialChestRotationX = 0, initialHipRotationX = 0;
    float bunnyHopCounterWeight = 0;
    float delayBunnyHopCounterWeight = 0;
    float stuntModeBody = 0;
    float stuntModeRotation = 0;
    engine::Vector3 stuntModeHead;
    engine::Vector3 impact;
    engine::Vector3 impactDirection;
    engine::Vector3 velocity;
    float wheelieFactor = 0;
    engine::Quaternion initialLeftFootRot, initialRightFootRot;

    void Start() override;
    void Update() override;

    static void describe(engine::Describe<ProceduralIKHandler>& d);

private:
    // The frame's Euler angles, each in [0, 360), and this frame's time.
    struct FrameAngles {
        float pitch, yaw, roll, dt;
    };
    bool partnersFound() const;
    void setWeights();
    void animateNoise(float dt);
    void dampBody(float dt);
    void align(const FrameAngles& frame);
    void blendAir(float dt);
    void poseChest(const FrameAngles& frame);
    void poseHips(const FrameAngles& frame);
    void poseHead(float dt);
    void poseFeet();
    void bobHipsByPitch(const FrameAngles& frame);
    void springAfterHop(float dt);
};
