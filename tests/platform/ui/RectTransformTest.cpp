/*
 * Checks the rectangles computed from anchors, pivot, position and size, first directly under a
 * canvas, then inside a parent, under scale and on other screen sizes. The place helper writes a
 * layout row into an object's RectTransform, and the expected numbers are in screen pixels with
 * the origin at the bottom left. The fixture's canvas has one unit per pixel at 1280 x 720, so
 * results there need no conversion.
 */
#include <gtest/gtest.h>

#include "UiTestParts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// The anchors are fractions of the parent's rectangle. The position runs from the anchor to the
// pivot, and the size is added to the span between the anchors.
struct Layout {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // on a 1280 x 720 screen
};

class RectTransformTest : public ::testing::Test {
protected:
    // Reuses a RectTransform the object already has, and adds one otherwise. The name and the
    // expected rectangle are not read here, so callers may leave them empty.
    RectTransform& place(GameObject& object, const Layout& layout) {
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) rect = object.AddComponent<RectTransform>();
        rect->anchorMin = layout.anchorMin;
        rect->anchorMax = layout.anchorMax;
        rect->pivot = layout.pivot;
        rect->sizeDelta = layout.size;
        rect->setAnchoredPosition(layout.position);
        return *rect;
    }

    UiWorld ui;
    const Vector2 screen{1280, 720};
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveTheScreenRectangle) {
    const Vector2 centre{0.5f, 0.5f};
    // Centred: 1280 / 2 - 100 / 2 = 590 and 720 / 2 - 50 / 2 = 335; moving by 100, -35 gives 690,
    // 300. With stretched anchors the size is a difference: 1280 - 20 = 1260 wide, leaving 10 on
    // both sides.
    const Layout layouts[] = {
        {"centred", centre, centre, centre, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"moved from the centre",
         centre,
         centre,
         centre,
         {100, -35},
         {100, 50},
         {690, 300, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1220, 660, 50, 50}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         centre,
         {0, 0},
         {-20, -20},
         {10, 10, 1260, 700}},
        {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {0, 5, 1280, 40}},
    };
    for (const Layout& layout : layouts) {
        GameObject& object = ui.world.object(layout.what, &ui.canvasObject);
        const RectTransform& rect = place(object, layout);
        EXPECT_EQ(rect.screenRect(screen), layout.expected) << layout.what;
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInsideTheirParent) {
    const Vector2 centre{0.5f, 0.5f};
    GameObject& panel = ui.world.object("Panel", &ui.canvasObject);
    // The panel starts at 640 - 200 = 440 and 360 - 100 = 260, so its top-right corner is 840,
    // 460. The 50-unit child hangs from that corner and starts at 790, 410.
    place(panel, {"", centre, centre, centre, {0, 0}, {400, 200}, {}});
    GameObject& corner = ui.world.object("Close", &panel);
    place(corner, {"", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {}});
    EXPECT_EQ(RectTransform::screenRectOf(panel, screen), Rect(440, 260, 400, 200));
    EXPECT_EQ(RectTransform::screenRectOf(corner, screen), Rect(790, 410, 50, 50));

    // An object without a RectTransform covers its parent, offset by its local position.
    GameObject& cover = ui.world.object("Cover", &panel);
    EXPECT_EQ(RectTransform::screenRectOf(cover, screen), Rect(440, 260, 400, 200));

    // Scale works about the pivot and carries down to the children.
    panel.transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(RectTransform::screenRectOf(panel, screen), Rect(240, 160, 800, 400));
    EXPECT_EQ(RectTransform::screenRectOf(corner, screen), Rect(940, 460, 100, 100));
    EXPECT_EQ(corner.GetComponent<RectTransform>()->rect(screen), Rect(-50, -50, 50, 50))
        << "its own rectangle is around its pivot and unscaled";
}

TEST_F(RectTransformTest, CanvasScalesReferenceUnitsToTheScreen) {
    const Vector2 centre{0.5f, 0.5f};
    GameObject& box = ui.world.object("Box", &ui.canvasObject);
    place(box, {"", centre, centre, centre, {0, 0}, {100, 50}, {}});
    // Both sides of the screen double, so the factor is 2: the box becomes 200 x 100 around the
    // centre 1280, 720.
    EXPECT_EQ(RectTransform::screenRectOf(box, {2560, 1440}), Rect(1180, 670, 200, 100));
    // The ratios are 2 and 0.5, whose product is 1. A plain average would give 1.25 instead.
    EXPECT_FLOAT_EQ(ui.canvasObject.GetComponent<Canvas>()->scaleFactor({2560, 360}), 1.0f)
        << "twice as wide and half as high balance out";
}

TEST_F(RectTransformTest, ObjectsOffAnyCanvasHaveNoRectangle) {
    GameObject& loose = ui.world.object("Loose");
    // Having the component is not enough: with no canvas above it the result is an empty
    // rectangle.
    loose.AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::screenRectOf(loose, screen), Rect());
}

TEST_F(RectTransformTest, AnchoredPositionIsTheLocalPosition) {
    GameObject& icon = ui.world.object("Icon", &ui.canvasObject);
    auto* rect = icon.AddComponent<RectTransform>();
    // Both accessors work on the same stored position. The depth of 3 is there to show that
    // setting the anchored position leaves z alone.
    icon.transform().setLocalPosition({12, -7, 3});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(12, -7));
    rect->setAnchoredPosition({0, 150});
    EXPECT_EQ(icon.transform().localPosition(), Vector3(0, 150, 3));
}

}  // namespace
