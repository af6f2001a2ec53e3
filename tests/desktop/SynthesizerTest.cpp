/*
 * Checks the samples and the list of problems that Synthesizer::make returns for a text
 * description and a length in seconds. Pitch is judged by counting sign changes and volume by the
 * mean absolute sample, each over a window of sample indexes written as a fraction of kSecond, so
 * the checks follow the sample rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/desktop/Synthesizer.h"

namespace desktop_test {
namespace {

using app::desktop::Synthesizer;

// Starts at from + 1 because each step looks back one sample. Zero counts as non-negative, so
// silence has no crossings and a plain tone has about two per cycle.
int zeroCrossings(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to && i < samples.size(); ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}

// The window must lie inside the clip and must not be empty: unlike zeroCrossings, the loop has no
// check against samples.size(), and the sum is divided by to - from.
double loudness(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += std::abs(static_cast<double>(samples[i]));
    return sum / static_cast<double>(to - from);
}

constexpr std::size_t kSecond = Synthesizer::kSampleRate;

TEST(Synthesizer, MakesAsManySamplesAsTheClipLasts) {
    struct Case {
        float length;
        std::size_t samples;
    };
    // Lengths of zero or below fall back to half a second, and 90 seconds is cut to 30.
    for (const Case c : {Case{1.0f, kSecond}, Case{0.25f, kSecond / 4}, Case{0.0f, kSecond / 2},
                         Case{-3.0f, kSecond / 2}, Case{90.0f, kSecond * 30}}) {
        EXPECT_EQ(Synthesizer::make("sine 440", c.length).samples.size(), c.samples) << c.length;
    }
}

TEST(Synthesizer, ATonePlaysAtItsFrequency) {
    const auto made = Synthesizer::make("sine 441", 1.0f);
    EXPECT_TRUE(made.problems.empty());
    EXPECT_NEAR(zeroCrossings(made.samples, 0, kSecond), 2 * 441, 4);
    const auto glide = Synthesizer::make("square 200 to 800", 1.0f).samples;
    EXPECT_LT(zeroCrossings(glide, 0, kSecond / 10),
              zeroCrossings(glide, kSecond * 9 / 10, kSecond));
}

TEST(Synthesizer, DecayFadesAndNotesRest) {
    const auto shot =
        Synthesizer::make("noise 0 decay 0.05 + sine 120 to 40 decay 0.08", 0.5f).samples;
    EXPECT_GT(loudness(shot, 0, kSecond / 20), 20 * loudness(shot, kSecond * 2 / 5, kSecond / 2));
    const auto melody = Synthesizer::make("triangle 0 notes 262 0 392 0", 1.0f).samples;
    EXPECT_GT(loudness(melody, 0, kSecond / 4), 1000);
    // Four notes share one second, so the first rest fills the second quarter; ten samples at
    // either edge are left out.
    EXPECT_EQ(loudness(melody, kSecond / 4 + 10, kSecond / 2 - 10), 0);
    // A quarter second of 392 Hz holds 98 cycles, hence 196 crossings.
    EXPECT_NEAR(zeroCrossings(melody, kSecond / 2, kSecond * 3 / 4), 2 * 392 / 4, 4);
}

TEST(Synthesizer, LayersAreMixedWithoutClipping) {
    const auto horn =
        Synthesizer::make("square 440 gain 1 + square 554 gain 1 + saw 660 gain 1", 0.5f);
    std::int16_t peak = 0;
    for (const std::int16_t sample : horn.samples)
        peak = std::max<std::int16_t>(peak, std::abs(sample));
    EXPECT_GT(peak, 20000);
    EXPECT_LE(peak, 32000);
}

TEST(Synthesizer, WordsThatMeanNothingAreReportedAndTheRestStillSounds) {
    const auto made = Synthesizer::make("sine 300 wobble 3 decay + kazoo 200", 0.5f);
    EXPECT_EQ(made.problems.size(), 4u);  // wobble, its 3, decay without a value, kazoo
    EXPECT_GT(loudness(made.samples, 0, kSecond / 4), 1000);
    EXPECT_EQ(loudness(Synthesizer::make("", 0.5f).samples, 0, kSecond / 2), 0);
}

TEST(Synthesizer, TheSameDescriptionMakesTheSameSound) {
    EXPECT_EQ(Synthesizer::make("noise 0 decay 0.1", 0.3f).samples,
              Synthesizer::make("noise 0 decay 0.1", 0.3f).samples);
}

}  // namespace
}  // namespace desktop_test
