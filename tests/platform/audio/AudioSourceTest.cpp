/*
 * Plays clips through AudioSource components and compares three views of the result: the source's
 * own state, the calls an output device would get, and the sound events the engine reports. The
 * fixture puts a recording audio system and an event recorder into the engine, and both write
 * short lines that the tests compare as whole lists. Clips advance as play() steps the world in
 * quarter seconds, which keeps the expected times exact. The two lists differ on purpose: a clip
 * that runs out reaches the device as a stop but is no event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentType.h"
#include "support/RecordedEvents.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Hears what an output device would be told.
class RecordingAudio final : public AudioSystem {
public:
    using AudioSystem::AudioSystem;
    std::vector<std::string> heard;

    void sourceStarted(AudioSource&, const AudioClip& clip, Start start, float scale) override {
        // to_string gives six decimals and the cut keeps four characters, so 0.5 is heard as 0.50.
        heard.push_back((start == Start::Play ? "play " : "oneshot ") + clip.name + " " +
                        std::to_string(scale).substr(0, 4));
    }
    void sourceStopped(AudioSource&) override { heard.push_back("stopped"); }
    void sourcePaused(AudioSource&, bool paused) override {
        heard.push_back(paused ? "paused" : "resumed");
    }
};

// Only the sounds: the tests switch objects and the time scale too.
class SoundEvents : public testing_support::RecordedEvents {
public:
    void sound(const GameObject& source, std::string_view op) override {
        lines.push_back("sound " + source.path() + " " + std::string(op));
    }
    // Empty, so that switching objects or the time scale adds no lines to the lists that are
    // compared whole.
    void activeChanged(const GameObject&, bool) override {}
    void timeScaleChanged(float) override {}
};

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto made = std::make_unique<RecordingAudio>(world.engine().diagnostics());
        // Taken before the move gives the object to the engine; the pointer is good for as long as
        // the engine keeps this audio system.
        audio = made.get();
        world.engine().setAudio(std::move(made));
        world.engine().setEvents(&events);
        // One second long, the length that the expected times in the tests are worked out from.
        source.clip = {"engine", 1.0f, "saw 110"};
    }
    // Detaches the recorder while it and the world both still exist, so nothing is reported to it
    // during the teardown that follows.
    ~AudioSourceTest() override { world.engine().setEvents(nullptr); }

    // Quarter seconds add up exactly in float.
    void play(float seconds) { world.advance(seconds, 0.25f); }

    // Declared before world and so destroyed after it, because the engine holds a pointer to it.
    SoundEvents events;
    TestWorld world;
    RecordingAudio* audio = nullptr;
    // Made before the constructor body installs the recording audio, so the source has to reach
    // the engine's current audio system when it plays, not one remembered from its creation.
    AudioSource& source = world.make<AudioSource>("Car");
};

TEST_F(AudioSourceTest, VolumeAndPitchStayInRangeHoweverTheyAreSet) {
    // Volume is held to 0..1 and pitch to 0..3, so 7 becomes 1 and 3.
    const struct {
        float given, volume, pitch;
    } cases[] = {{-1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {2.0f, 1.0f, 2.0f}, {7.0f, 1.0f, 3.0f}};
    for (const auto& c : cases) {
        source.setVolume(c.given);
        source.setPitch(c.given);
        EXPECT_FLOAT_EQ(source.volume(), c.volume) << c.given;
        EXPECT_FLOAT_EQ(source.pitch(), c.pitch) << c.given;
    }
    // NaN compares false with everything, so an ordinary range check can let it through. The last
    // case left the volume at 1, which has to survive.
    source.setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source.volume(), 1.0f) << "not a number keeps the volume";

    // A scene file writes the field itself.
    const FieldInfo* field = source.type().field("volume");
    ASSERT_NE(field, nullptr);
    *static_cast<float*>(field->in(&source)) = 4.0f;
    // The write through the field pointer went past setVolume, so the limit has to hold on reading
    // too: 4 is stored and 1 is read.
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioSourceTest, ClipPlaysOnScaledTimeAtItsPitchAndStopsAtItsEnd) {
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    play(0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);

    world.engine().setTimeScale(0.0f);
    play(1.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.25f) << "a paused game holds its sounds";

    world.engine().setTimeScale(1.0f);
    // At pitch 2 a quarter second moves the clip by 0.5, from 0.25 to 0.75. The next quarter would
    // reach 1.25, past the end, so the source stops and its time goes back to 0.
    source.setPitch(2.0f);
    play(0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    EXPECT_TRUE(source.isPlaying());
    play(0.25f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(audio->heard, (std::vector<std::string>{"play engine 1.00", "stopped"}));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"sound Test/Car play"}))
        << "running out is no stop call";
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
    source.loop = true;
    source.Play();
    // Two full rounds of the 1 s clip and 0.5 s of the third.
    play(2.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

TEST_F(AudioSourceTest, OneShotSoundsOverTheSourceUntilItsOwnEnd) {
    source.PlayOneShot({"horn", 0.5f, "square 440"}, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f) << "the source's own clip is not started";
    // Half of the 0.5 s horn; the second quarter brings it to its end.
    play(0.25f);
    EXPECT_TRUE(source.isPlaying());
    play(0.25f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio->heard, (std::vector<std::string>{"oneshot horn 0.50", "stopped"}));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"sound Test/Car oneshot"}));

    world.log().clear();
    // A one-shot with an empty clip is refused with a warning.
    source.PlayOneShot({});
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(world.log().count(LogLevel::Warning, "no clip"), 1);
}

TEST_F(AudioSourceTest, StopEndsEverythingAndIsReportedOnlyWhenSomethingPlayed) {
    // Nothing sounds yet, so this call leaves no event; the single stop line below comes from the
    // second Stop.
    source.Stop();
    source.Play();
    // At 5 s the horn would still be sounding after the second played below if Stop had ended only
    // the source's clip.
    source.PlayOneShot({"horn", 5.0f, ""});
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    play(1.0f);
    EXPECT_FALSE(source.isPlaying()) << "the one-shot went with the stop";
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"sound Test/Car play", "sound Test/Car oneshot",
                                        "sound Test/Car stop"}));
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source.Play();
    play(0.25f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    play(1.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.UnPause();
    play(0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);

    // Pausing the whole audio system is not pausing the source: its time stands still, yet
    // isPlaying stays true and the device gets no further paused line.
    audio->setPaused(true);
    play(0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f) << "the paused listener holds every source";
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio->heard, (std::vector<std::string>{"play engine 1.00", "paused", "resumed"}));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesOnAndStopsQuietlyWhenItGoesOff) {
    GameObject& object = world.object("Music");
    // Switched off before the source is added, so there is time to set the clip; playback starts
    // when the object comes on.
    object.SetActive(false);
    auto& music = world.add<AudioSource>(object);
    music.clip = {"theme", 30.0f, ""};
    EXPECT_FALSE(music.isPlaying());

    object.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    // The device hears the stop, but no stop event is reported because nobody called Stop.
    object.SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(events.lines, (std::vector<std::string>{"sound Test/Music play"}));
    EXPECT_EQ(audio->heard, (std::vector<std::string>{"play theme 1.00", "stopped"}));

    world.log().clear();
    // The object is still off, so Play is refused with a warning.
    music.Play();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(world.log().count(LogLevel::Warning, "disabled or inactive"), 1);
}

TEST_F(AudioSourceTest, SourceWithoutClipPlaysNothing) {
    auto& silent = world.make<AudioSource>("Empty");
    silent.Play();
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_TRUE(audio->heard.empty());
}

TEST_F(AudioSourceTest, SceneBindingsReachThePlaybackCommands) {
    // Finds the method by its name, which is all that a scene binding holds of it.
    EXPECT_TRUE(source.runCommand("Play"));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.runCommand("Stop"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NE(source.type().field("clip"), nullptr);
    // The clip is a record with fields of its own, not a single value.
    EXPECT_EQ(source.type().field("clip")->type->kind, ValueKind::Record);
}

}  // namespace
