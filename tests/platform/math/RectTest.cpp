/*
 * Pins down a rectangle given by a corner and a size of either sign: its edges, its centre and
 * which points lie inside.
 */
#include <gtest/gtest.h>

#include "platform/math/Rect.h"

namespace engine {
namespace {

TEST(RectTest, EdgesCentreAndContains) {
    const Rect rect{10, 20, 100, 50};
    EXPECT_EQ(rect.xMin(), 10.0f);
    EXPECT_EQ(rect.xMax(), 110.0f);
    EXPECT_EQ(rect.yMin(), 20.0f);
    EXPECT_EQ(rect.yMax(), 70.0f);
    EXPECT_EQ(rect.center(), Vector2(60, 45));

    struct Case {
        Vector2 point;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum ones do not: (10, 20) is in, x 110
    // and y 70 are out.
    const Case cases[] = {{{60, 45}, true},  {{10, 20}, true},    {{110, 45}, false},
                          {{60, 70}, false}, {{9.9f, 45}, false}, {{109.9f, 69.9f}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // Size counted the other way: the same area.
    const Rect flipped{110, 70, -100, -50};
    // 110 - 100 = 10: the smaller end is the minimum.
    EXPECT_EQ(flipped.xMin(), 10.0f);
    EXPECT_TRUE(flipped.Contains({60, 45}));
}

}  // namespace
}  // namespace engine
