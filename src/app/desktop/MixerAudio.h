#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

struct Mix_Chunk;

namespace app::desktop {

// Audio heard through SDL2_mixer. Each sound is made by the Synthesizer from its clip's
// description (once per description and length) and played on a mixer channel of its own,
// resampled in the channel's effect so that the source's pitch can change while it sounds.
// After each frame (followSources) the voices follow their sources: volume times the listener's
// volume (zero when muted), pitch, looping; a source that is gone takes its voices with it. While
// the game's time scale is 0 every voice holds, as the sources' playback clocks do.
class MixerAudio final : public engine::AudioSystem {
public:
    // Opens the audio device and installs the mixer in the engine, which owns it. Without a
    // device nothing changes (the engine keeps the audio it has) and null comes back:
    // silence, not a failure.
    static MixerAudio* install(engine::Engine& engine);
    ~MixerAudio() override;

    void sourceStarted(engine::AudioSource& source, const engine::AudioClip& clip, Start start,
                       float volumeScale) override;
    void sourceStopped(engine::AudioSource& source) override;
    void sourcePaused(engine::AudioSource& source, bool paused) override;

    // Once a frame, after the engine's frame.
    void followSources();

    // Voices now sounding (for tests and the frame statistics).
    int activeVoices() const;

    static constexpr int kVoices = 32;

protected:
    void listenerChanged() override;

private:
    struct Sound {
        std::vector<std::int16_t> samples;
    };
    // What the audio thread reads; guarded by lock_.
    struct Voice {
        std::shared_ptr<const Sound> sound;
        double position = 0;  // in samples of the sound
        float rate = 1;
        bool loop = false;
        bool finished = false;
    };
    // What the game thread keeps about each voice.
    struct Slot {
        engine::Ref<engine::AudioSource> source;
        bool busy = false;
        bool ownClip = false;  // the source's own clip, not a one-shot
        float volumeScale = 1;
        bool held = false;  // paused by its source
    };

    explicit MixerAudio(engine::Engine& engine);
    static void fill(int channel, void* stream, int length, void* mixer);
    std::shared_ptr<const Sound> soundFor(const engine::AudioClip& clip);
    int freeSlot();
    void stopSlot(int index);
    void follow(int index);
    bool gameHeld() const;

    engine::Engine& engine_;
    Mix_Chunk* silence_ = nullptr;
    std::vector<std::uint8_t> silenceBytes_;
    std::map<std::string, std::shared_ptr<const Sound>> sounds_;
    std::array<Voice, kVoices> voices_{};
    std::array<Slot, kVoices> slots_{};
    mutable std::mutex lock_;
    bool wasHeld_ = false;
};

}  // namespace app::desktop
