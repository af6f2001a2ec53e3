#include "bicycle/BicycleSounds.h"

#include "bicycle/BicycleController.h"

using engine::AudioSource;
using engine::Mathf;
using engine::Ref;

namespace {

constexpr float kRollingSpeed = 2;
constexpr float kTyreHitForce = 500;
constexpr float kBodyHitForce = 1000;

void useOwnObjectsSource(Ref<AudioSource>& source) {
    if (source) source = source->GetComponent<AudioSource>();
}

float reactionForce(const Ref<engine::ConfigurableJoint>& joint) {
    return joint ? joint->currentForce().magnitude() : 0.0f;
}

}  // namespace

void BicycleSounds::Start() {
    useOwnObjectsSource(pedallingAudioSource);
    useOwnObjectsSource(freeWheelAudioSource);
    useOwnObjectsSource(tyreHitFAudioSource);
    bicycleController = FindObjectOfType<BicycleController>();
}

// With two bicycles in the city the first one is not necessarily the one ridden. The sounds
// come on with the bicycle's controls, a moment before the bicycle itself is switched on, so
// the ridden one is looked for a frame later, and again each time the sounds come on.
void BicycleSounds::OnEnable() {
    StopCoroutine(search_);
    search_ = StartCoroutine(listenToRiddenBicycle());
}

engine::Sequence BicycleSounds::listenToRiddenBicycle() {
    co_await engine::nextFrame();
    if (BicycleController* ridden = BicycleController::ridden(scene())) bicycleController = ridden;
}

// Without a bicycle, or before it has found its bodies, there is nothing to listen to.
void BicycleSounds::Update() {
    if (!bicycleController || !bicycleController->rb) return;
    const float dt = engine().time().deltaTime();
    // The rolling loops.
    rollingLoops(bicycleController->rb->velocity().magnitude(), dt);
    // A charged hop holds the tyre knocks back.
    if (bicycleController->bunnyHopInputState == 1) hopCoolDown = 1;
    hopCoolDown = Mathf::Clamp01(hopCoolDown - 5 * dt);
    // The knocks.
    tyreHit(bicycleController->fPhysicsWheelConfigJoint, tyreHitFAudioSource, fHitCoolDown, dt);
    tyreHit(bicycleController->rPhysicsWheelConfigJoint, tyreHitRAudioSource, rHitCoolDown, dt);
    bodyHit(dt);
}

void BicycleSounds::rollingLoops(float speed, float dt) {
    AudioSource* pedalling = pedallingAudioSource.get();
    AudioSource* freeWheel = freeWheelAudioSource.get();
    if (!pedalling || !freeWheel) return;
    if (!(speed > kRollingSpeed)) {
        pedalling->setVolume(0.25f * speed);
        freeWheel->setVolume(0.25f * speed);
        return;
    }
    const BicycleController& bicycle = *bicycleController;
    const float pitch = Mathf::Clamp(1 + 0.05f * speed, 1.0f, 3.0f);
    if (bicycle.rawCustomAccelerationAxis > 0 && !bicycle.isAirborne) {
        pedalling->setPitch(pitch);
        pedalling->setVolume(bicycle.customAccelerationAxis + 0.5f);
    } else {
        // Coasting fades the pedalling down to a murmur and holds it there.
        pedalling->setVolume(pedalling->volume() - dt);
        pedalling->setVolume(Mathf::Clamp(pedalling->volume(), 0.2f, 1.0f));
    }
    if (bicycle.rawCustomAccelerationAxis < 1 || bicycle.isAirborne) {
        freeWheel->setPitch(pitch);
        freeWheel->setVolume(freeWheel->volume() + 2 * dt);
    } else {
        freeWheel->setVolume(freeWheel->volume() - 2 * dt);
    }
}

void BicycleSounds::tyreHit(const Ref<engine::ConfigurableJoint>& joint,
                            const Ref<AudioSource>& source, float& coolDown, float dt) {
    const float force = reactionForce(joint);
    if (force > kTyreHitForce && coolDown == 0 && hopCoolDown == 0 && source) {
        source->setPitch(Mathf::Clamp(force / 1000, 0.75f, 1.5f));
        source->setVolume(Mathf::Min(force / 5000, 0.2f));
        source->PlayOneShot(source->clip);
        coolDown = 1;
    }
    coolDown = Mathf::Clamp01(coolDown - dt);
}

// Read from the front joint: a hard knock there shakes the whole frame.
void BicycleSounds::bodyHit(float dt) {
    const float force = reactionForce(bicycleController->fPhysicsWheelConfigJoint);
    if (force > kBodyHitForce && bHitCoolDown == 0 && bodyHitAudioSource) {
        bodyHitAudioSource->setPitch(force / 1000);
        bodyHitAudioSource->setVolume(force / 1000);
        bodyHitAudioSource->PlayOneShot(bodyHitAudioSource->clip);
        bHitCoolDown = 1;
    }
    bHitCoolDown = Mathf::Clamp01(bHitCoolDown - dt);
}

void BicycleSounds::describe(engine::Describe<BicycleSounds>& d) {
    using S = BicycleSounds;
    d.field("pedallingAudioSource", &S::pedallingAudioSource)
        .field("freeWheelAudioSource", &S::freeWheelAudioSource)
        .field("bodyHitAudioSource", &S::bodyHitAudioSource)
        .field("tyreHitFAudioSource", &S::tyreHitFAudioSource)
        .field("tyreHitRAudioSource", &S::tyreHitRAudioSource)
        .field("fHitCoolDown", &S::fHitCoolDown)
        .field("rHitCoolDown", &S::rHitCoolDown)
        .field("bHitCoolDown", &S::bHitCoolDown)
        .field("hopCoolDown", &S::hopCoolDown)
        .field("bicycleController", &S::bicycleController);
}

ENGINE_REGISTER_COMPONENT(BicycleSounds);
