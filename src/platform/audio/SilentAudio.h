#pragma once

#include "platform/audio/AudioSystem.h"

namespace engine {

class Engine;

// Audio for headless runs and tests: the listener and every source keep their full state;
// nothing is heard.
class SilentAudio final : public AudioSystem {
public:
    using AudioSystem::AudioSystem;

    // Makes one and installs it in the engine.
    static SilentAudio& install(Engine& engine);

    void sourceStarted(AudioSource&, const AudioClip&, Start, float) override {}
    void sourceStopped(AudioSource&) override {}
    void sourcePaused(AudioSource&, bool) override {}
};

}  // namespace engine
