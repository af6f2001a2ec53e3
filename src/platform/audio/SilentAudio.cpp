/*
 * Builds a silent audio service on the engine's diagnostics and moves it into the engine.
 */
#include "platform/audio/SilentAudio.h"

#include <memory>

#include "platform/core/Engine.h"

namespace engine {

SilentAudio& SilentAudio::install(Engine& engine) {
    auto made = std::make_unique<SilentAudio>(engine.diagnostics());
    // Taken before the move, which leaves the object itself where it is.
    SilentAudio& audio = *made;
    engine.setAudio(std::move(made));
    return audio;
}

}  // namespace engine
