#pragma once

#include <string>

#include "platform/core/Describe.h"

namespace engine {

// A sound as scene files give it, by value:
//   "clip": {"name": "horn", "length": 1.2, "synth": "square 440 decay 0.8"}
// The name identifies it in traces; the length (seconds) drives playback state everywhere;
// the synth text tells the desktop mixer how to make the sound, since the game ships no
// recordings. Headless runs never read it.
struct AudioClip {
    std::string name;
    float length = 0.0f;
    std::string synth;

    // No clip: a source without one plays nothing.
    bool empty() const { return name.empty(); }

    static void describe(Describe<AudioClip>& d) {
        d.field("name", &AudioClip::name)
            .field("length", &AudioClip::length)
            .field("synth", &AudioClip::synth);
    }
};

}  // namespace engine
