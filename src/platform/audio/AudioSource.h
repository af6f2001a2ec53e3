#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

template <class T>
class Describe;

// Plays a clip from an object: its own looping or one-off clip, plus one-shots laid over
// it. Playback time runs on scaled game time (a paused game holds its sounds), at the
// source's pitch, and the clip stops at its end unless it loops.
//
// Needs an AudioSystem in the engine once anything plays (SilentAudio in tests).
class AudioSource : public Behaviour {
public:
    AudioClip clip;
    bool mute = false;
    bool playOnAwake = true;
    bool loop = false;

    float volume() const;          // 0..1
    void setVolume(float volume);  // clamped to 0..1
    float pitch() const;           // 0..3; playback runs pitch times as fast
    void setPitch(float pitch);    // clamped to 0..3
    float time() const { return time_; }
    void setTime(float seconds);  // clamped to the clip

    // Its own clip or a one-shot is sounding (not while paused).
    bool isPlaying() const { return sounding() && !paused_; }

    // Starts the clip from the beginning.
    void Play();
    // Lays clip over whatever plays, at volumeScale times the source's volume.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void describe(Describe<AudioSource>& d);

private:
    bool sounding() const { return playing_ || !oneShots_.empty(); }
    bool mayPlay(const char* operation);
    void report(const char* operation);
    void endAll();

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;  // its own clip
    bool paused_ = false;
    std::vector<float> oneShots_;  // seconds left of each one-shot
};

}  // namespace engine
