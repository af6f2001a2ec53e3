#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/ConfigurableJoint.h"

class BicycleController;

// The bicycle's sound: a pedalling loop and a free-wheel loop that follow the speed and the
// throttle, and tyre and body knocks set off by the force in the wheel joints, each held back
// by its own cool-down. It only reads the bicycle.
class BicycleSounds : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> pedallingAudioSource;  // a playing loop
    engine::Ref<engine::AudioSource> freeWheelAudioSource;  // a playing loop
    engine::Ref<engine::AudioSource> bodyHitAudioSource;
    engine::Ref<engine::AudioSource> tyreHitFAudioSource;
    engine::Ref<engine::AudioSource> tyreHitRAudioSource;
    float fHitCoolDown = 0;  // seconds, 0..1
    float rHitCoolDown = 0;
    float bHitCoolDown = 0;
    float hopCoolDown = 0;  // 0..1: tyre knocks wait while a hop is charged and shortly after
    engine::Ref<BicycleController> bicycleController;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void describe(engine::Describe<BicycleSounds>& d);

private:
    engine::Sequence listenToRiddenBicycle();
    void rollingLoops(float speed, float dt);
    void tyreHit(const engine::Ref<engine::ConfigurableJoint>& joint,
                 const engine::Ref<engine::AudioSource>& source, float& coolDown, float dt);
    void bodyHit(float dt);

    engine::SequenceHandle search_;
};
