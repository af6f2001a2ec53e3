/*
 * Steps a light bar with a siren through time and checks which lights burn, which pattern step is
 * current and what the siren does. Each test builds its own bar, may switch it off through
 * activeLight, and then advances the world by frames of zero length or of one flash step. Because
 * a frame matches one step, a check after each frame sees each step of the pattern once.
 */
#include <gtest/gtest.h>

#include <string>

#include "motorbike/PoliceLights.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "support/TestWorld.h"

namespace {

// A police motorbike's light bar: two red and two blue lights and a siren with two clips.
class PoliceLightsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.05f;  // one flash step at the default 20 steps a second

    testing_support::TestWorld world;
    engine::GameObject* bar = nullptr;
    engine::AudioSource* siren = nullptr;

    PoliceLights& build(bool withClips = true) {
        bar = &world.object("LightBar");
        // The bar stays inactive until its siren, clips and lights are assigned, so the start code
        // finds them all in place.
        bar->SetActive(false);
        auto& lights = world.add<PoliceLights>(*bar);
        siren = &world.make<engine::AudioSource>("Siren", bar);
        siren->playOnAwake = false;
        siren->loop = true;
        lights.policeAudioSource = siren;
        if (withClips) lights.policeAudioClips = {{"wail", 3, ""}, {"yelp", 2, ""}};
        for (const char* name : {"Red1", "Red2"})
            lights.RedLights.push_back(&world.make<engine::Light>(name, bar));
        for (const char* name : {"Blue1", "Blue2"})
            lights.BlueLights.push_back(&world.make<engine::Light>(name, bar));
        bar->SetActive(true);
        return lights;
    }
    // An empty list counts as a match, so this proves something only because build has filled both
    // lists.
    static bool all(const std::vector<engine::Ref<engine::Light>>& lights, bool on) {
        for (const auto& light : lights)
            if (light->enabled() != on) return false;
        return true;
    }
    // Either name passes, so the tests do not depend on which clip is chosen.
    static bool isOneOfTheClips(const engine::AudioClip& clip) {
        return clip.name == "wail" || clip.name == "yelp";
    }
};

// Switched off from the first frame, only the start can have set the siren going.
TEST_F(PoliceLightsTest, TheSirenStartsWithOneOfItsClips) {
    build().activeLight = false;
    // A frame of zero length runs the start code and the first update without letting time pass.
    world.frame(0.0f);
    EXPECT_TRUE(isOneOfTheClips(siren->clip));
    EXPECT_TRUE(siren->isPlaying());
}

TEST_F(PoliceLightsTest, WithoutClipsTheSirenIsNotStartedAtCreation) {
    build(false).activeLight = false;
    world.frame(0.0f);
    EXPECT_FALSE(siren->isPlaying());
}

// Red, dark, red, dark, blue, dark, blue, dark, then four steps dark: a cycle of 0.6 s.
TEST_F(PoliceLightsTest, FlashPatternRunsTwelveStepsOfAPointZeroFiveSecondEach) {
    PoliceLights& lights = build();
    struct Step {
        bool red, blue;
    };
    const Step pattern[12] = {{true, false},  {false, false}, {true, false},  {false, false},
                              {false, true},  {false, false}, {false, true},  {false, false},
                              {false, false}, {false, false}, {false, false}, {false, false}};
    world.frame(0.0f);  // the timer starts at 0: the first frame enters step 1
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int step = 0; step < 12; ++step) {
            SCOPED_TRACE("cycle " + std::to_string(cycle) + " step " + std::to_string(step + 1));
            // The zero-length frame has already entered step 1, so the very first check must not
            // advance. The two cycles therefore take 23 frames, and the one that opens the second
            // cycle proves the wrap from step 12 back to 1.
            if (cycle > 0 || step > 0) world.frame(kStep);
            EXPECT_EQ(lights.lightNum, step + 1);
            EXPECT_TRUE(all(lights.RedLights, pattern[step].red));
            EXPECT_TRUE(all(lights.BlueLights, pattern[step].blue));
        }
    }
}

TEST_F(PoliceLightsTest, SwitchedOffTheLightsGoDarkAndTheSirenIsMutedUntilSwitchedOn) {
    PoliceLights& lights = build();
    world.frame(0.0f);
    ASSERT_TRUE(all(lights.RedLights, true));
    lights.activeLight = false;
    // Three steps' worth of time, so a pattern that was still running would have left step 1.
    world.frames(3, kStep);
    EXPECT_TRUE(all(lights.RedLights, false));
    EXPECT_TRUE(all(lights.BlueLights, false));
    EXPECT_TRUE(siren->mute);
    EXPECT_TRUE(isOneOfTheClips(siren->clip));
    const int heldStep = lights.lightNum;
    EXPECT_EQ(heldStep, 1) << "the pattern does not run while switched off";

    // Stopped by hand, so that playing afterwards shows a restart and not just the mute being
    // lifted.
    siren->Stop();
    lights.activeLight = true;
    world.frame(kStep);
    EXPECT_FALSE(siren->mute);
    EXPECT_TRUE(siren->isPlaying());
    // The pattern goes on from the held step 1 to 2 instead of starting over.
    EXPECT_EQ(lights.lightNum, 2);
}

}  // namespace
