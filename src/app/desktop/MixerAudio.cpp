/*
 * Plays synthesized sounds by letting SDL_mixer loop a silent chunk on each channel while an
 * effect writes the real samples over it. A started source claims a slot, its sound is made or
 * found in the cache, and the voice with the same index is set up for the audio thread. That
 * thread advances the voice and marks it finished; followSources, on the game thread, then frees
 * the slot and passes on changes of volume, pitch and pause. Slots belong to the game thread
 * alone, while voices are shared under lock_.
 */
#include "app/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/Synthesizer.h"
#include "platform/core/Log.h"

namespace app::desktop {
namespace {

constexpr int kOutputChannels = 2;
// Holds 1024 frames of 16-bit stereo, at 4 bytes a frame.
constexpr int kChunkBytes = 4096;  // the silent loop every voice's effect writes over
constexpr int kBufferFrames = 1024;

}  // namespace

// The device must be open before the constructor runs, since the chunk is loaded there. A failed
// step undoes the one before it. The returned pointer is borrowed; the engine owns the object.
MixerAudio* MixerAudio::install(engine::Engine& engine) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine.log().info(std::string("no audio device, the game is silent: ") + SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts, so the effects always see 16-bit stereo.
    if (Mix_OpenAudioDevice(Synthesizer::kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames,
                            nullptr, 0) != 0) {
        engine.log().info(std::string("no audio device, the game is silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    auto made = std::unique_ptr<MixerAudio>(new MixerAudio(engine));
    MixerAudio* mixer = made.get();
    engine.setAudio(std::move(made));
    return mixer;
}

MixerAudio::MixerAudio(engine::Engine& engine)
    : AudioSystem(engine.diagnostics()), engine_(engine), silenceBytes_(kChunkBytes, 0) {
    // The chunk points into silenceBytes_ without copying it, so that vector must keep its storage
    // for as long as the chunk is in use.
    silence_ = Mix_QuickLoad_RAW(silenceBytes_.data(), static_cast<Uint32>(silenceBytes_.size()));
}

// Halting every channel comes first, as the effect uses this object and the channels play the
// chunk freed next.
MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_FreeChunk(silence_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the audio thread: writes the channel's stretch of output from its sound, resampled at
// its rate, over the silent chunk the channel plays.
void MixerAudio::fill(int channel, void* stream, int length, void* mixer) {
    auto* self = static_cast<MixerAudio*>(mixer);
    auto* out = static_cast<std::int16_t*>(stream);
    const int frames = length / static_cast<int>(sizeof(std::int16_t) * kOutputChannels);
    // Held for the whole stretch, so the game thread can't swap the voice halfway through it.
    std::lock_guard guard(self->lock_);
    Voice& voice = self->voices_[static_cast<std::size_t>(channel)];
    for (int i = 0; i < frames; ++i) {
        std::int16_t value = 0;
        if (voice.sound && !voice.finished) {
            const auto& samples = voice.sound->samples;
            const auto size = static_cast<double>(samples.size());
            // A loop keeps its fraction: at 101.5 in a sound of 100 samples, it goes on from 1.5.
            // An empty sound finishes even when looping, so samples[at] is never read from it.
            if (voice.position >= size) {
                if (voice.loop && size > 0)
                    voice.position = std::fmod(voice.position, size);
                else
                    voice.finished = true;
            }
            if (!voice.finished) {
                const auto at = static_cast<std::size_t>(voice.position);
                const double between = voice.position - static_cast<double>(at);
                // Position 1.5 mixes samples 1 and 2 equally. Past the last sample a loop blends
                // into its first, and a one-time sound repeats its last.
                const std::size_t next = at + 1 < samples.size() ? at + 1 : (voice.loop ? 0 : at);
                value = static_cast<std::int16_t>(samples[at] * (1 - between) +
                                                  samples[next] * between);
                voice.position += voice.rate;
            }
        }
        out[i * 2] = out[i * 2 + 1] = value;
    }
}

// The clip's name is not in the key, so clips with equal length and description share one sound,
// and problems are logged only when it is first made.
std::shared_ptr<const MixerAudio::Sound> MixerAudio::soundFor(const engine::AudioClip& clip) {
    const std::string key = std::to_string(clip.length) + "|" + clip.synth;
    if (auto found = sounds_.find(key); found != sounds_.end()) return found->second;
    Synthesizer::Result made = Synthesizer::make(clip.synth, clip.length);
    for (const std::string& problem : made.problems)
        engine_.log().warning("sound \"" + clip.name + "\": " + problem);
    auto sound = std::make_shared<Sound>();
    sound->samples = std::move(made.samples);
    sounds_[key] = sound;
    return sound;
}

// Returns -1 when every voice plays a source's own clip; the caller then drops the new sound. A
// slot taken from a one-shot is stopped before it is handed out.
int MixerAudio::freeSlot() {
    for (int i = 0; i < kVoices; ++i)
        if (!slots_[i].busy) return i;
    // Every voice busy: the oldest one-shot makes way.
    for (int i = 0; i < kVoices; ++i)
        if (!slots_[i].ownClip) {
            stopSlot(i);
            return i;
        }
    return -1;
}

void MixerAudio::stopSlot(int index) {
    // Halted before lock_ is taken: SDL_mixer holds its own lock while fill waits for lock_, so
    // halting under lock_ could deadlock.
    Mix_HaltChannel(index);
    {
        std::lock_guard guard(lock_);
        voices_[index] = Voice{};
    }
    slots_[index] = Slot{};
}

void MixerAudio::sourceStarted(engine::AudioSource& source, const engine::AudioClip& clip,
                               Start start, float volumeScale) {
    // Play replaces the source's own clip but leaves its one-shots sounding. It comes before the
    // check for an empty description, so such a clip still silences the former one.
    if (start == Start::Play)
        for (int i = 0; i < kVoices; ++i)
            if (slots_[i].busy && slots_[i].ownClip && slots_[i].source.get() == &source)
                stopSlot(i);
    if (clip.synth.empty()) return;  // a clip without a description makes no sound
    const int index = freeSlot();
    if (index < 0) return;
    // Made before locking, so the audio thread doesn't wait for the synthesis.
    const std::shared_ptr<const Sound> sound = soundFor(clip);
    {
        std::lock_guard guard(lock_);
        Voice& voice = voices_[index];
        voice.sound = sound;
        voice.position = start == Start::Play ? source.time() * Synthesizer::kSampleRate : 0;
        voice.rate = source.pitch();
        voice.loop = start == Start::Play && source.loop;
        voice.finished = false;
    }
    // Must be filled before follow, which reads the source and volume scale from it. The lock
    // above is released by then, because follow takes it again.
    slots_[index] = {&source, true, start == Start::Play, volumeScale, false};
    follow(index);
    // Looping forever, the channel never ends by itself; the end of the sound shows only in
    // voice.finished.
    Mix_PlayChannel(index, silence_, -1);
    // Registered at every start, because SDL_mixer drops a channel's effects when it halts.
    Mix_RegisterEffect(index, &MixerAudio::fill, nullptr, this);
    // followSources acts only when the hold changes, so a voice started during one must be paused
    // here.
    if (paused() || gameHeld()) Mix_Pause(index);
}

void MixerAudio::sourceStopped(engine::AudioSource& source) {
    for (int i = 0; i < kVoices; ++i)
        if (slots_[i].busy && slots_[i].source.get() == &source) stopSlot(i);
}

void MixerAudio::sourcePaused(engine::AudioSource& source, bool paused) {
    for (int i = 0; i < kVoices; ++i) {
        if (!slots_[i].busy || slots_[i].source.get() != &source) continue;
        slots_[i].held = paused;
        // The source's own pause and the game-wide hold are separate; a voice resumes only when
        // neither applies. If the game is still held, followSources resumes it later.
        if (paused)
            Mix_Pause(i);
        else if (!this->paused() && !gameHeld())
            Mix_Resume(i);
    }
}

bool MixerAudio::gameHeld() const {
    return engine_.time().timeScale() == 0;
}

void MixerAudio::follow(int index) {
    const Slot& slot = slots_[index];
    const engine::AudioSource* source = slot.source.get();
    if (!source) return;
    const float volume =
        source->mute ? 0.0f : source->volume() * slot.volumeScale * listenerVolume();
    // Source volume 0.5, scale 1 and listener 0.5 make 0.25, or 32 of the mixer's 128.
    Mix_Volume(index,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    std::lock_guard guard(lock_);
    voices_[index].rate = source->pitch();
    // A one-shot never takes on its source's looping, or it would not end.
    if (slot.ownClip) voices_[index].loop = source->loop;
}

void MixerAudio::followSources() {
    const bool held = gameHeld() || paused();
    for (int i = 0; i < kVoices; ++i) {
        if (!slots_[i].busy) continue;
        bool finished = false;
        {
            // The flag is copied and the lock released first, as stopSlot locks the same
            // non-recursive mutex.
            std::lock_guard guard(lock_);
            finished = voices_[i].finished;
        }
        if (finished || !slots_[i].source) {
            stopSlot(i);
            continue;
        }
        follow(i);
        if (held != wasHeld_ && !slots_[i].held) held ? Mix_Pause(i) : Mix_Resume(i);
    }
    // Stored after the loop, so that every voice in it sees the same change.
    wasHeld_ = held;
}

void MixerAudio::listenerChanged() {
    // Applies the new volume at once instead of at the next followSources.
    for (int i = 0; i < kVoices; ++i)
        if (slots_[i].busy) follow(i);
}

// Paused voices count too, as do finished ones until followSources clears them.
int MixerAudio::activeVoices() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.busy; }));
}

}  // namespace app::desktop
