#pragma once

#include "platform/core/Diagnostics.h"

namespace engine {

class AudioSource;
struct AudioClip;

// The audio service: the global listener (master volume, pause) and the hooks an output
// device implements. Sources keep their own playback state; an output only follows it.
class AudioSystem {
public:
    explicit AudioSystem(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
    virtual ~AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The listener's volume, 0..1, applied over every source. Reported to the event trace.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    // Pausing the listener holds every source where it is.
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    // --- output hooks, called by sources after their state has changed ----------------

    enum class Start { Play, OneShot };
    // Play (re)starts the source's own clip from its current time; OneShot adds clip on top
    // at volumeScale times the source's volume.
    virtual void sourceStarted(AudioSource& source, const AudioClip& clip, Start start,
                               float volumeScale) = 0;
    // Everything the source plays ends (stopped, ran out, disabled or destroyed).
    virtual void sourceStopped(AudioSource& source) = 0;
    virtual void sourcePaused(AudioSource& source, bool paused) = 0;

protected:
    // The listener's volume or pause changed.
    virtual void listenerChanged() {}

private:
    Diagnostics& diagnostics_;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
