/*
 * Stores the global volume and pause, then calls listenerChanged so that an output can read the
 * new values.
 */
#include "platform/audio/AudioSystem.h"

#include <cmath>
#include <string>

#include "platform/math/Mathf.h"

namespace engine {

void AudioSystem::setListenerVolume(float volume) {
    if (!std::isfinite(volume)) {
        diagnostics_.log.warning("listener volume must be a number; kept " +
                                 std::to_string(listenerVolume_));
        return;
    }
    listenerVolume_ = Mathf::Clamp01(volume);
    if (diagnostics_.events) diagnostics_.events->volumeChanged(listenerVolume_);
    listenerChanged();
}

void AudioSystem::setPaused(bool paused) {
    // Repeating the current pause state notifies nobody, whereas setListenerVolume notifies even
    // when the volume is unchanged.
    if (paused_ == paused) return;
    paused_ = paused;
    listenerChanged();
}

}  // namespace engine
