/*
 * Checks that dragging turns a character camera, with horizontal movement changing yaw and
 * vertical movement changing pitch. Most tests call the drag handlers directly with made-up
 * events; the last sends pointer input through the UI system. A begin must come before the moves,
 * because it starts the drag and sets the position they are measured from.
 */
#include <gtest/gtest.h>

#include "packages/character/CharacterCamera.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "presentation/CameraDrag.h"
#include "support/TestWorld.h"

using engine::PointerEvent;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// Fills in the position alone. The turn is worked out from the last drag position, so these tests
// need no delta.
PointerEvent at(float x, float y) {
    PointerEvent event;
    event.position = {x, y};
    return event;
}

class CameraDragTest : public ::testing::Test {
protected:
    CameraDragTest() {
        // Wide limits keep the camera's pitch clamp from affecting the expected numbers.
        camera.minimumPitch = -1000;
        camera.maximumPitch = 1000;
        drag.characterCamera = &camera;
    }

    TestWorld world;
    packages::CharacterCamera& camera = world.make<packages::CharacterCamera>("ManCamera");
    CameraDrag& drag = world.make<CameraDrag>("DragArea");
};

TEST_F(CameraDragTest, DragTurnsTheCameraBySpeedWithUpwardsGivingNegativePitch) {
    drag.OnBeginDrag(at(100, 100));
    // Three pixels right and two up at the default speed of 5 give 15 degrees of yaw and -10 of
    // pitch.
    drag.OnDrag(at(103, 102));
    EXPECT_FLOAT_EQ(camera.yaw, 15);
    EXPECT_FLOAT_EQ(camera.pitch, -10);
    EXPECT_EQ(drag.lastDragPosition, Vector2(103, 102));
    drag.OnEndDrag(at(103, 102));
    EXPECT_FALSE(drag.isDragging);
}

TEST_F(CameraDragTest, InvertFlagsAndSpeedsApplyPerAxis) {
    struct Case {
        bool invertHorizontal, invertVertical;
        float yaw, pitch;
    };
    // Two pixels at speeds 10 and 3 give 20 and 6. An inverted yaw of -20 is stored as 340, while
    // pitch keeps its sign.
    for (const Case& c : {Case{false, false, 20, -6}, Case{true, false, 340, -6},
                          Case{false, true, 20, 6}, Case{true, true, 340, 6}}) {
        // The cases share one camera, and turns add to its angles, so it has to start from zero
        // again.
        camera.yaw = camera.pitch = 0;
        drag.horizontalSpeed = 10;
        drag.verticalSpeed = 3;
        drag.invertHorizontal = c.invertHorizontal;
        drag.invertVertical = c.invertVertical;
        drag.OnBeginDrag(at(0, 0));
        drag.OnDrag(at(2, 2));
        SCOPED_TRACE(::testing::Message() << c.invertHorizontal << c.invertVertical);
        EXPECT_FLOAT_EQ(camera.yaw, c.yaw);
        EXPECT_FLOAT_EQ(camera.pitch, c.pitch);
    }
}

TEST_F(CameraDragTest, SmallMovesAddUpUntilTheyPassHalfAPixel) {
    drag.OnBeginDrag(at(100, 100));
    drag.OnDrag(at(100.3f, 100));
    // Still measured from 100, because the move of 0.3 was too small to update the last position.
    drag.OnDrag(at(100.5f, 100));
    EXPECT_FLOAT_EQ(camera.yaw, 0) << "exactly 0.5 is not past the threshold";
    EXPECT_EQ(drag.lastDragPosition, Vector2(100, 100));
    // The whole 0.75 since the last accepted position counts, not just the part beyond the
    // threshold.
    drag.OnDrag(at(100.75f, 100));
    EXPECT_FLOAT_EQ(camera.yaw, 0.75f * 5);
    EXPECT_EQ(drag.lastDragPosition, Vector2(100.75f, 100));
}

TEST_F(CameraDragTest, MovesWithoutABeginAreIgnored) {
    drag.OnDrag(at(300, 300));
    EXPECT_FLOAT_EQ(camera.yaw, 0);
    EXPECT_FLOAT_EQ(camera.pitch, 0);
    drag.OnBeginDrag(at(0, 0));
    // Ends the drag at once, so the move that follows is ignored like the one before the begin.
    drag.OnEndDrag(at(0, 0));
    drag.OnDrag(at(300, 300));
    EXPECT_FLOAT_EQ(camera.yaw, 0);
}

TEST_F(CameraDragTest, ReceivesDragsThroughTheUi) {
    engine::UiSystem ui{world.engine(), world.input()};
    engine::GameObject& canvas = world.object("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& area = world.object("LookArea", &canvas);
    auto* rect = area.AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with no extra size make the area fill the canvas, so the
    // pointer positions below fall inside it.
    rect->anchorMin = Vector2::zero();
    rect->anchorMax = Vector2::one();
    rect->sizeDelta = Vector2::zero();
    area.AddComponent<engine::Image>();
    auto& look = world.add<CameraDrag>(area);
    look.characterCamera = &camera;
    world.input().pointerDown(600, 300);
    world.frame();
    world.input().pointerMove(640, 300);  // past the UI's drag threshold: the drag begins
    world.frame();
    // The drag began at 640, so 10 pixels count and 10 x 5 = 50. Measured from the press at 600 it
    // would be 250.
    world.input().pointerMove(650, 300);
    world.frame();
    EXPECT_FLOAT_EQ(camera.yaw, 50);
    world.input().pointerUp(650, 300);
    world.frame();
    EXPECT_FALSE(look.isDragging);
}

}  // namespace
