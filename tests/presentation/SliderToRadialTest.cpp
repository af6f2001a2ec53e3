/*
 * Checks that a radial image's fill follows a slider, as the value divided by the maximum. The
 * dial wires the two together in a world of its own, and each test sets the slider, runs a frame
 * and reads the fill.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "presentation/SliderToRadial.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// A slider driving a radial image, as the volume dial is wired.
struct Dial {
    Dial() {
        auto& radial = world.make<SliderToRadial>("VolumeDial");
        radial.slider = &slider;
        radial.radialImage = &image;
    }

    TestWorld world;
    engine::Slider& slider = world.make<engine::Slider>("Volume");
    engine::Image& image = world.make<engine::Image>("Dial");
};

TEST(SliderToRadialTest, FillIsTheValueOverTheMaximumIgnoringTheMinimum) {
    struct Case {
        float minimum, maximum, value, fill;
    };
    // In the first case 0.5 / 1 gives 0.5, where counting from the minimum would give 0.375. In
    // the last two a negative value is held at 0, and a maximum of 0 gives 0 instead of a division
    // by zero.
    const Case cases[] = {
        {0.2f, 1, 0.5f, 0.5f}, {0, 10, 2.5f, 0.25f}, {0, 4, 4, 1}, {-1, 1, -0.5f, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        // A new dial for each case, so no range or fill carries over.
        Dial dial;
        dial.slider.minValue = c.minimum;
        dial.slider.maxValue = c.maximum;
        dial.slider.setValue(c.value);
        dial.world.frame();
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(dial.image.fillAmount(), c.fill);
    }
}

TEST(SliderToRadialTest, FollowsTheSliderEachFrame) {
    Dial dial;
    dial.slider.setValue(0.3f);
    dial.world.frame();
    EXPECT_FLOAT_EQ(dial.image.fillAmount(), 0.3f);
    dial.slider.setValue(0.9f);
    dial.world.frame();
    EXPECT_FLOAT_EQ(dial.image.fillAmount(), 0.9f);
}

}  // namespace
