/*
 * Checks the named colours, blending between them, and the component-wise product.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.h"

namespace engine {
namespace {

TEST(ColorTest, NamedColoursAndLerp) {
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::red(), Color(1, 0, 0, 1));
    EXPECT_EQ(Color::grey(), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    // Lerp clamps its factor to 0..1, so 3 gives the end colour and -1 the start colour.
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::blue(), 3), Color::blue());
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::green(), -1), Color::clear());
    EXPECT_EQ(Color(1, 0.5f, 0.2f) * Color::grey(), Color(0.5f, 0.25f, 0.1f, 1));
}

}  // namespace
}  // namespace engine
