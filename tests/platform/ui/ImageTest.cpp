/*
 * Checks that an image's fill amount reads back between 0 and 1, whether it was set by the setter,
 * written straight into the field or lowered in small float steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(ImageTest, FillAmountStaysBetweenZeroAndOne) {
    TestWorld world;
    auto& image = world.make<Image>("Bar");
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    // Infinity ends at 1, while NaN, which compares false with both bounds, ends at 0.
    const struct {
        float given, kept;
    } cases[] = {
        {0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {INFINITY, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        image.setFillAmount(c.given);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.kept) << c.given;
    }
    // A scene file writes the field itself.
    *static_cast<float*>(ComponentType::of<Image>().field("fillAmount")->in(&image)) = 2.0f;
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST(ImageTest, TwentiethStepOfAFullBarEndsAtZero) {
    TestWorld world;
    auto& image = world.make<Image>("DamageBar");
    for (int hit = 1; hit <= 20; ++hit) {
        // After 19 hits about 0.05 is left. The last result is compared exactly, because a tiny
        // positive remainder would still leave a sliver of bar.
        image.setFillAmount(image.fillAmount() - 0.05f);
        if (hit == 19) {
            EXPECT_GT(image.fillAmount(), 0.0f);
        }
    }
    EXPECT_EQ(image.fillAmount(), 0.0f) << "single-precision steps pass below 0 and clamp";
}

}  // namespace
