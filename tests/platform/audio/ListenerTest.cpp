/*
 * Checks the listener volume of the audio system: its limits of 0 and 1, the event sent for each
 * accepted value and the refusal of NaN. Both tests install SilentAudio into the engine of a fresh
 * world, and the first also attaches an event recorder, which it detaches before either is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/SilentAudio.h"
#include "support/RecordedEvents.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class VolumeEvents : public testing_support::RecordedEvents {
public:
    void volumeChanged(float value) override { lines.push_back("volume " + std::to_string(value)); }
};

TEST(ListenerTest, VolumeIsClampedAndReportedAsSet) {
    VolumeEvents events;
    TestWorld world;
    SilentAudio& audio = SilentAudio::install(world.engine());
    world.engine().setEvents(&events);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);

    const struct {
        float given, kept;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}};
    for (const auto& c : cases) {
        audio.setListenerVolume(c.given);
        EXPECT_FLOAT_EQ(audio.listenerVolume(), c.kept) << c.given;
        // The event carries the kept value, not the given one: 1.5 is reported as 1.
        EXPECT_EQ(events.lines.back(), "volume " + std::to_string(c.kept));
    }
    EXPECT_EQ(events.lines.size(), std::size(cases));

    audio.setListenerVolume(std::nanf(""));
    // The last case, -2, left the volume at 0, and the refused value must not change that.
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.0f);
    EXPECT_EQ(events.lines.size(), std::size(cases)) << "a refused value is not reported";
    EXPECT_EQ(world.log().count(LogLevel::Warning, "listener volume"), 1);
    world.engine().setEvents(nullptr);
}

TEST(ListenerTest, ReachableThroughTheEngine) {
    TestWorld world;
    SilentAudio::install(world.engine());
    // Goes through the engine's own audio access, not the reference that install returns.
    world.engine().audio().setListenerVolume(0.0f);
    world.engine().audio().setPaused(true);
    EXPECT_FLOAT_EQ(world.engine().audio().listenerVolume(), 0.0f);
    EXPECT_TRUE(world.engine().audio().paused());
}

}  // namespace
