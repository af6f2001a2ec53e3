/*
 * Turns a text description into 16-bit mono samples. make cuts the text at each "+", parseLayer
 * reads a part into a Layer, and addLayer adds that layer's wave to a shared buffer of doubles.
 * Once all layers are in, the buffer is scaled by its peak and rounded to integers. Mistakes in
 * the text are collected as problems and do not stop the sound.
 */
#include "app/desktop/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app::desktop {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDefaultAttack = 0.004;
constexpr float kDefaultLength = 0.5f;
constexpr float kLongest = 30.0f;  // seconds; a longer sound is meant to loop

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Layer {
    Wave wave = Wave::Sine;
    double frequency = 440;
    // Negative means no glide, since 0 is a target one can ask for. In the same way, 0 for attack,
    // decay, release or tremolo turns that effect off.
    double glideTo = -1;
    std::vector<double> notes;
    double attack = kDefaultAttack, decay = 0, release = 0, gain = 0.5, tremolo = 0;
};

bool waveNamed(const std::string& word, Wave& wave) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                          {"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"triangle", Wave::Triangle},
                                                          {"noise", Wave::Noise}};
    for (const auto& [name, kind] : kWaves)
        if (word == name) {
            wave = kind;
            return true;
        }
    return false;
}

// The whole word must be a finite number: "440hz", "inf" and "nan" are refused. value is
// overwritten even on failure, so callers pass a scratch variable and copy from it on success.
bool number(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(value);
}

Layer parseLayer(const std::string& text, std::vector<std::string>& problems) {
    Layer layer;
    std::istringstream words(text);
    std::string word;
    if (!(words >> word) || !waveNamed(word, layer.wave)) {
        problems.push_back(
            "a layer must start with a wave (sine, square, saw, triangle, noise): \"" + text +
            "\"");
        // The layer is still mixed in, but at gain 0 it adds silence.
        layer.gain = 0;
        return layer;
    }
    std::vector<std::string> rest;
    while (words >> word) rest.push_back(word);
    std::size_t at = 0;
    double value = 0;
    // The frequency may be left out; the layer then keeps 440.
    if (at < rest.size() && number(rest[at], value)) layer.frequency = value, ++at;
    while (at < rest.size()) {
        const std::string option = rest[at++];
        // Takes every number up to the next word that is not one, so "notes 262 330 gain 0.3"
        // reads two notes and then the gain.
        if (option == "notes") {
            while (at < rest.size() && number(rest[at], value)) layer.notes.push_back(value), ++at;
            continue;
        }
        double* target = option == "to"        ? &layer.glideTo
                         : option == "attack"  ? &layer.attack
                         : option == "decay"   ? &layer.decay
                         : option == "release" ? &layer.release
                         : option == "gain"    ? &layer.gain
                         : option == "tremolo" ? &layer.tremolo
                                               : nullptr;
        // An option without a number is reported alone and the next word is read as an option in
        // turn, so "gain loud" yields two problems, one for each word.
        if (target && at < rest.size() && number(rest[at], value)) {
            *target = value;
            ++at;
        } else {
            problems.push_back("\"" + option + "\" means nothing here");
        }
    }
    layer.gain = std::clamp(layer.gain, 0.0, 1.0);
    return layer;
}

// phase counts cycles, not radians, and just its fraction matters. Each wave stays within -1 to 1;
// the triangle, for example, starts at -1, peaks at 1 in mid-cycle and falls back.
double waveAt(Wave wave, double phase, std::uint32_t& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * cycle);
        case Wave::Square:
            return cycle < 0.5 ? 0.8 : -0.8;  // squares sound louder: level them
        case Wave::Saw:
            return 2 * cycle - 1;
        case Wave::Triangle:
            return 1 - 4 * std::abs(cycle - 0.5);
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // a fixed sequence: the same shot every time
            // The shift leaves 24 bits, 0 to 2^24 - 1, so dividing by 2^23 and subtracting 1 gives
            // -1 up to just under 1.
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
    }
    return 0;
}

void addLayer(const Layer& layer, std::vector<double>& mix) {
    const double length = static_cast<double>(mix.size()) / Synthesizer::kSampleRate;
    double phase = 0;
    std::uint32_t noise = 22222u;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / Synthesizer::kSampleRate;
        double frequency = layer.frequency;
        if (!layer.notes.empty()) {
            // Equal steps over the clip: with 8 notes in 4 seconds, t = 1.2 gives 1.2 / 4 * 8 =
            // 2.4, so the third note. The min guards against rounding past the last note.
            const auto step = std::min(layer.notes.size() - 1,
                                       static_cast<std::size_t>(t / length * layer.notes.size()));
            frequency = layer.notes[step];
            // A rest adds nothing and leaves the phase where it was.
            if (frequency <= 0) continue;
        } else if (layer.glideTo >= 0) {
            frequency += (layer.glideTo - layer.frequency) * (t / length);
        }
        // Adding up the phase step by step keeps the wave continuous when the frequency changes;
        // computing frequency * t would make it jump at each new note.
        phase += frequency / Synthesizer::kSampleRate;
        double level = layer.gain;
        // The effects multiply, so they can be combined freely. The default attack of 0.004
        // seconds spans about 176 samples. With a decay of 0.25 the level at half a second is
        // 2^-2, a quarter. Tremolo swings the level between half and full.
        if (layer.attack > 0) level *= std::min(1.0, t / layer.attack);
        if (layer.decay > 0) level *= std::exp2(-t / layer.decay);
        if (layer.release > 0) level *= std::clamp((length - t) / layer.release, 0.0, 1.0);
        if (layer.tremolo > 0) level *= 0.75 + 0.25 * std::sin(2 * kPi * layer.tremolo * t);
        mix[i] += level * waveAt(layer.wave, phase, noise);
    }
}

}  // namespace

Synthesizer::Result Synthesizer::make(std::string_view description, float lengthSeconds) {
    Result result;
    // Written as a negation so that NaN also gets the default length.
    if (!(lengthSeconds > 0)) lengthSeconds = kDefaultLength;
    lengthSeconds = std::min(lengthSeconds, kLongest);
    std::vector<double> mix(static_cast<std::size_t>(lengthSeconds * kSampleRate), 0.0);
    std::string text(description);
    std::size_t start = 0;
    // Without a further "+", plus becomes the text's size and start moves one past it, which ends
    // the loop. Blank parts, as in an empty description, are skipped without a problem and leave
    // silence.
    while (start <= text.size()) {
        const std::size_t plus = std::min(text.find('+', start), text.size());
        const std::string part = text.substr(start, plus - start);
        if (part.find_first_not_of(" \t") != std::string::npos)
            addLayer(parseLayer(part, result.problems), mix);
        start = plus + 1;
    }
    // A loud mix is softened rather than clipped.
    double peak = 1;
    // The peak starts at 1, so a quiet mix is not made louder. A mix that reaches 1.6 is divided
    // by 1.6 and then peaks at 32000, within the 16-bit limit of 32767.
    for (const double value : mix) peak = std::max(peak, std::abs(value));
    result.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        result.samples[i] = static_cast<std::int16_t>(std::lround(mix[i] / peak * 32000.0));
    return result;
}

}  // namespace app::desktop
