#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "presentation/SliderToRadial.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

TEST(SliderToRadialTest, FillIsTheValueOverTheMaximumIgnoringTheMinimum) {
    struct Case {
        float minimum, maximum, value, fill;
    };
    const Case cases[] = {
        {0.2f, 1, 0.5f, 0.5f}, {0, 10, 2.5f, 0.25f}, {0, 4, 4, 1}, {-1, 1, -0.5f, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        TestWorld world;
        auto& slider = world.make<engine::Slider>("Volume");
        auto& image = world.make<engine::Image>("Dial");
        auto& radial = world.make<SliderToRadial>("VolumeDial");
        radial.slider = &slider;
        radial.radialImage = &image;
        slider.minValue = c.minimum;
        slider.maxValue = c.maximum;
        slider.setValue(c.value);
        world.frame();
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.fill);
    }
}

TEST(SliderToRadialTest, FollowsTheSliderEachFrame) {
    TestWorld world;
    auto& slider = world.make<engine::Slider>("Volume");
    auto& image = world.make<engine::Image>("Dial");
    auto& radial = world.make<SliderToRadial>("VolumeDial");
    radial.slider = &slider;
    radial.radialImage = &image;
    slider.setValue(0.3f);
    world.frame();
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);
    slider.setValue(0.9f);
    world.frame();
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.9f);
}

}  // namespace
