#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/MixerAudio.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace desktop_test {
namespace {

using app::desktop::MixerAudio;

// SDL's dummy audio driver (as CTest sets it) stands in for a sound card.
class MixerAudioTest : public ::testing::Test {
protected:
    MixerAudioTest() : mixer(MixerAudio::install(world.engine())) {}

    engine::AudioSource& source(const char* synth, float length, bool loop) {
        auto& made = world.make<engine::AudioSource>("Speaker");
        made.clip = {"sound", length, synth};
        made.loop = loop;
        return made;
    }

    // Real time passes, since the device plays in real time; frames keep the voices in step.
    void waitReal(int milliseconds) {
        for (int waited = 0; waited < milliseconds; waited += 20) {
            SDL_Delay(20);
            world.frame();
            mixer->followSources();
        }
    }

    testing_support::TestWorld world;
    MixerAudio* mixer;
};

TEST_F(MixerAudioTest, SourcesTakeVoicesWhilePlayingAndGiveThemBack) {
    if (!mixer) GTEST_SKIP() << "no audio device";
    engine::AudioSource& hum = source("square 90 tremolo 14", 0.5f, true);
    hum.Play();
    hum.PlayOneShot({"horn", 0.05f, "square 440 + square 554 decay 0.6"});
    EXPECT_EQ(mixer->activeVoices(), 2);
    waitReal(400);
    EXPECT_EQ(mixer->activeVoices(), 1);  // the one-shot ran out; the loop goes on
    hum.Stop();
    EXPECT_EQ(mixer->activeVoices(), 0);
}

TEST_F(MixerAudioTest, AGoneSourceTakesItsVoicesWithIt) {
    if (!mixer) GTEST_SKIP() << "no audio device";
    engine::AudioSource& chime = source("sine 1046 decay 0.25", 2.0f, false);
    chime.Play();
    world.scene().Destroy(chime.gameObject());
    world.frame();
    mixer->followSources();
    EXPECT_EQ(mixer->activeVoices(), 0);
}

TEST_F(MixerAudioTest, AClipWithoutADescriptionIsSilentAndTheListenerStillCounts) {
    if (!mixer) GTEST_SKIP() << "no audio device";
    source("", 1.0f, false).Play();
    EXPECT_EQ(mixer->activeVoices(), 0);
    mixer->setListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(world.engine().audio().listenerVolume(), 0.25f);
    EXPECT_EQ(&world.engine().audio(), mixer);
}

}  // namespace
}  // namespace desktop_test
