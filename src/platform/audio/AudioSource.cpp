/*
 * Keeps the playback state of one source and tells the engine's AudioSystem about each change
 * after making it. Play and PlayOneShot start sounds, Update runs their clocks down, and Stop,
 * disabling or running out ends them. The source's own clip counts up in time_, while each
 * one-shot counts down in oneShots_. Both share one paused_ flag, so pausing holds them together.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {

constexpr float kMaximumPitch = 3.0f;

}  // namespace

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .command("Play", &AudioSource::Play)
        .command("Stop", &AudioSource::Stop)
        .command("Pause", &AudioSource::Pause)
        .command("UnPause", &AudioSource::UnPause);
}

// Scene files write the raw fields, so the limits hold on reading too.
float AudioSource::volume() const {
    // NaN compares false with everything, so it is tested before clamping; such a volume reads as
    // silence.
    return std::isnan(volume_) ? 0.0f : Mathf::Clamp01(volume_);
}

void AudioSource::setVolume(float volume) {
    if (!std::isnan(volume)) volume_ = Mathf::Clamp01(volume);
}

float AudioSource::pitch() const {
    return std::isnan(pitch_) ? 1.0f : Mathf::Clamp(pitch_, 0.0f, kMaximumPitch);
}

// NaN leaves the old pitch. A pitch of 0 is allowed and makes Update's step 0, so the sound stands
// still while still counting as playing.
void AudioSource::setPitch(float pitch) {
    if (!std::isnan(pitch)) pitch_ = Mathf::Clamp(pitch, 0.0f, kMaximumPitch);
}

void AudioSource::setTime(float seconds) {
    // A negative clip length counts as 0, which keeps the upper bound from falling below the lower
    // one.
    if (std::isfinite(seconds)) time_ = Mathf::Clamp(seconds, 0.0f, Mathf::Max(clip.length, 0.0f));
}

bool AudioSource::mayPlay(const char* operation) {
    if (isActiveAndEnabled()) return true;
    engine().log().warning(std::string(operation) + ": the audio source on " + gameObject().path() +
                           " is disabled or inactive");
    return false;
}

void AudioSource::report(const char* operation) {
    if (auto* events = engine().events()) events->sound(gameObject(), operation);
}

void AudioSource::Play() {
    if (!mayPlay("Play") || clip.empty()) return;
    // Play on a source already playing restarts its clip at 0 and lifts a pause, but leaves
    // running one-shots in the list.
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    report("play");
    engine().audio().sourceStarted(*this, clip, AudioSystem::Start::Play, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!mayPlay("PlayOneShot")) return;
    if (oneShot.empty()) {
        engine().log().warning("PlayOneShot on " + gameObject().path() + " was given no clip");
        return;
    }
    // Only the length is kept here, as the seconds left. A length of 0 or less is dropped by the
    // next Update that runs.
    oneShots_.push_back(Mathf::Max(oneShot.length, 0.0f));
    report("oneshot");
    const float scale = std::isfinite(volumeScale) ? Mathf::Max(volumeScale, 0.0f) : 1.0f;
    engine().audio().sourceStarted(*this, oneShot, AudioSystem::Start::OneShot, scale);
}

// Clears all state before calling the output, so sounding() is already false inside sourceStopped.
void AudioSource::endAll() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
    engine().audio().sourceStopped(*this);
}

void AudioSource::Stop() {
    // Reports only when something sounds, paused sounds included. Disabling and running out go
    // past this method and so report no "stop".
    if (!sounding()) return;
    report("stop");
    endAll();
}

void AudioSource::Pause() {
    if (!sounding() || paused_) return;
    paused_ = true;
    engine().audio().sourcePaused(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    engine().audio().sourcePaused(*this, false);
}

void AudioSource::OnEnable() {
    // This runs on every enable, not just the first, so a source switched off and on again starts
    // its clip from the beginning.
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    if (sounding()) endAll();
}

void AudioSource::Update() {
    if (!sounding() || paused_ || engine().audio().paused()) return;
    // Pitch scales the clock of clip and one-shots alike: 0.1 seconds at pitch 2 uses up 0.2
    // seconds of sound.
    const float step = engine().time().deltaTime() * pitch();
    for (float& left : oneShots_) left -= step;
    std::erase_if(oneShots_, [](float left) { return left <= 0.0f; });
    if (playing_) {
        time_ += step;
        const float length = Mathf::Max(clip.length, 0.0f);
        if (time_ >= length) {
            if (loop && length > 0.0f) {
                // The overshoot is carried into the next round to keep the loop in time: 1.35 in a
                // clip of 1.2 becomes 0.15. A length of 0 takes the other branch, as fmod by 0
                // gives NaN.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    // The output hears of the end only once the clip and the last one-shot are both done. The
    // early return above keeps this from repeating on later frames.
    if (!sounding()) engine().audio().sourceStopped(*this);
}

}  // namespace engine
