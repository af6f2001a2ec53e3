/*
 * Drives two on-screen hold buttons with simulated touches and pointer events and checks the
 * number each one reports: its direction while held, 0 otherwise. The fixture lays the buttons out
 * so that a press at (50, 50) lands on forward and one at (250, 50) on backward. A press or
 * release is followed by a frame before its effect is checked.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"
#include "touch/MobileButtonHandler.h"

using engine::Vector2;
using testing_support::TestWorld;

namespace {

// Two hold buttons on a canvas over the whole 1280 x 720 screen, pressed through the UI.
class MobileButtonHandlerTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so both buttons already exist as children of the canvas.
    MobileButtonHandlerTest() {
        canvas.AddComponent<engine::Canvas>();
        forward.direction = 1;
        backward.direction = -1;
    }

    // With anchors and pivot at zero, corner is the button's own zero corner: {200, 0} covers x
    // 200 to 300 and y 0 to 100.
    MobileButtonHandler& button(const char* name, Vector2 corner) {
        engine::GameObject& made = world.object(name, &canvas);
        auto* rect = made.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::zero();
        rect->sizeDelta = {100, 100};
        rect->setAnchoredPosition(corner);
        made.AddComponent<engine::Image>();
        return *made.AddComponent<MobileButtonHandler>();
    }

    // Declaration order matters: button() uses world and canvas, so both must be initialised
    // before forward and backward.
    TestWorld world;
    engine::UiSystem ui{world.engine(), world.input()};
    engine::GameObject& canvas = world.object("Canvas");
    MobileButtonHandler& forward = button("Forward", {0, 0});
    MobileButtonHandler& backward = button("Backward", {200, 0});
};

TEST_F(MobileButtonHandlerTest, ReportsItsDirectionWhileHeld) {
    world.frame();
    EXPECT_EQ(forward.buttonPressed, 0);
    world.input().touchDown(1, 50, 50);
    world.frames(3);
    EXPECT_EQ(forward.buttonPressed, 1) << "held: no repeat, no timing";
    world.input().touchUp(1, 50, 50);
    world.frame();
    EXPECT_EQ(forward.buttonPressed, 0);
}

TEST_F(MobileButtonHandlerTest, TwoFingersHoldTwoButtonsThatCancelOut) {
    world.input().touchDown(1, 50, 50);
    world.input().touchDown(2, 250, 50);
    world.frame();
    EXPECT_EQ(forward.buttonPressed, 1);
    EXPECT_EQ(backward.buttonPressed, -1);
    EXPECT_EQ(forward.buttonPressed + backward.buttonPressed, 0);
    world.input().touchUp(2, 250, 50);
    world.frame();
    // Backward is back at 0, so forward's 1 is what remains of the sum.
    EXPECT_EQ(forward.buttonPressed + backward.buttonPressed, 1);
}

TEST_F(MobileButtonHandlerTest, ReleaseGoesToThePressedButtonWhereverThePointerIs) {
    world.input().pointerDown(250, 50);
    world.frame();
    EXPECT_EQ(backward.buttonPressed, -1);
    // (900, 600) is outside both buttons, so the release cannot be matched by position.
    world.input().pointerMove(900, 600);
    world.input().pointerUp(900, 600);
    world.frame();
    EXPECT_EQ(backward.buttonPressed, 0);
}

TEST_F(MobileButtonHandlerTest, TwoFingersOnOneButtonHoldItUntilTheLastLifts) {
    // Both points lie within forward's 0 to 100 range.
    world.input().touchDown(1, 30, 50);
    world.input().touchDown(2, 70, 50);
    world.frame();
    world.input().touchUp(1, 30, 50);
    world.frame();
    EXPECT_TRUE(forward.held());
    EXPECT_EQ(forward.buttonPressed, 1);
    world.input().touchUp(2, 70, 50);
    world.frame();
    EXPECT_FALSE(forward.held());
    EXPECT_EQ(forward.buttonPressed, 0);
}

TEST_F(MobileButtonHandlerTest, AButtonHiddenWhileHeldIsLetGo) {
    world.input().pointerDown(50, 50);
    world.frame();
    ASSERT_TRUE(forward.held());
    // Checked without a frame in between: hiding must clear the hold at once.
    forward.gameObject().SetActive(false);
    EXPECT_FALSE(forward.held());
    EXPECT_EQ(forward.buttonPressed, 0);
    world.input().pointerUp(50, 50);
    world.frame();
    forward.gameObject().SetActive(true);
    world.frame();
    EXPECT_FALSE(forward.held()) << "the late release does not leave it held";
}

}  // namespace
