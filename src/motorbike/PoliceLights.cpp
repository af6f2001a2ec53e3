/*
 * Runs a police motorbike's lamps and siren from one switch, activeLight, read every frame. While
 * it is set, flash advances a step counter, unmutes the siren and sets the lamps for the current
 * step. Otherwise quiet mutes the siren and darkens both groups. The siren's mute flag also serves
 * as the memory of whether the switch-off has already been handled.
 */
#include "motorbike/PoliceLights.h"

#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"

ENGINE_REGISTER_COMPONENT(PoliceLights);

namespace {

// Empty references in a list are passed over, so one missing lamp doesn't stop the rest.
void switchAll(const std::vector<engine::Ref<engine::Light>>& lights, bool on) {
    for (const auto& light : lights)
        if (engine::Light* lamp = light.get()) lamp->setEnabled(on);
}

}  // namespace

// At start rather than on creation: a siren on a child object is not live yet while its
// parent is being woken, and would refuse to play.
void PoliceLights::Start() {
    engine::AudioSource* siren = policeAudioSource.get();
    // Without clips nothing is picked or started here, but flash can still play whatever clip the
    // source already holds.
    if (!siren || policeAudioClips.empty()) return;
    pickClip(*siren);
    siren->Play();
}

void PoliceLights::Update() {
    if (activeLight)
        flash(engine().time().deltaTime());
    else
        quiet();
}

void PoliceLights::pickClip(engine::AudioSource& siren) {
    if (policeAudioClips.empty()) return;
    // With three clips the index drawn is 0, 1 or 2; an empty list has returned above.
    const int pick = engine().random().Range(0, static_cast<int>(policeAudioClips.size()));
    siren.clip = policeAudioClips[static_cast<std::size_t>(pick)];
}

void PoliceLights::flash(float dt) {
    // 1. The pattern's clock.
    timer = engine::Mathf::MoveTowards(timer, 0, time * dt);
    // MoveTowards stops exactly at its goal, so comparing with 0 is reliable. At 20 steps per
    // second a step lasts 0.05 s and the whole cycle 0.6 s. At most one step passes per frame, so
    // long frames slow the pattern instead of skipping flashes.
    if (timer == 0) {
        lightNum = lightNum >= kPatternSteps ? 1 : lightNum + 1;
        timer = 1;
    }
    // 2. Siren.
    if (engine::AudioSource* siren = policeAudioSource.get()) {
        siren->mute = false;
        // Play is called only on a stopped source; calling it each frame would keep restarting the
        // sound.
        if (!siren->isPlaying()) siren->Play();
    }
    // 3. Lights; steps 9 to 12 keep the dark of step 8.
    switch (lightNum) {
        case 1:
        case 3:
            switchAll(RedLights, true);
            switchAll(BlueLights, false);
            break;
        case 5:
        case 7:
            switchAll(BlueLights, true);
            switchAll(RedLights, false);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            switchAll(RedLights, false);
            switchAll(BlueLights, false);
            break;
        default:
            break;
    }
}

// The next switch-on sounds a fresh siren.
void PoliceLights::quiet() {
    // The mute test lets this run once per switch-off; otherwise a new clip would be picked every
    // frame.
    if (engine::AudioSource* siren = policeAudioSource.get(); siren && !siren->mute) {
        pickClip(*siren);
        siren->mute = true;
    }
    // The step and timer are left alone, so the pattern resumes from where it was interrupted.
    switchAll(RedLights, false);
    switchAll(BlueLights, false);
}

void PoliceLights::describe(engine::Describe<PoliceLights>& d) {
    using P = PoliceLights;
    d.field("activeLight", &P::activeLight)
        .field("time", &P::time)
        .field("policeAudioSource", &P::policeAudioSource)
        .field("policeAudioClips", &P::policeAudioClips)
        .field("RedLights", &P::RedLights)
        .field("BlueLights", &P::BlueLights)
        .field("timer", &P::timer)
        .field("lightNum", &P::lightNum);
}
