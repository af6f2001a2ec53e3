#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app::desktop {

// Makes a clip's sound from its short description, since the game ships no recordings.
//
// A description is one or more layers joined by "+", each a wave and a frequency in hertz
// followed by options in any order:
//
//   sine | square | saw | triangle | noise  FREQUENCY
//   to HZ           the frequency glides to HZ over the clip (a siren, a falling shot)
//   notes HZ HZ ... a melody of equal steps over the clip instead of one frequency (0 rests)
//   attack S        seconds to fade in (default a few milliseconds, against clicks)
//   decay S         the level halves every S seconds (a struck or fired sound)
//   release S       seconds to fade out at the end
//   gain G          the layer's level, 0..1 (default 0.5)
//   tremolo HZ      the level wobbles at HZ (an engine's beat)
//
//   "square 90 tremolo 14 gain 0.35"                         an engine hum (loop it)
//   "square 440 + square 554 decay 0.6"                      a horn
//   "noise 0 decay 0.05 + sine 120 to 40 decay 0.08"         a gunshot
//   "sine 1046 decay 0.25 + sine 1568 decay 0.3 gain 0.3"    a chime
//   "triangle 0 notes 262 330 392 330 294 349 440 349 gain 0.3"  a music loop
//
// Words that mean nothing are skipped and named in problems(); the rest still sounds.
class Synthesizer {
public:
    static constexpr int kSampleRate = 44100;

    struct Result {
        std::vector<std::int16_t> samples;  // mono
        std::vector<std::string> problems;
    };

    // lengthSeconds <= 0 gives half a second.
    static Result make(std::string_view description, float lengthSeconds);
};

}  // namespace app::desktop
