/*
 * Follows pointer input from the input queue through the UI system to the handlers on scene
 * objects. A raycast picks the topmost graphic under the point, and the event goes to the nearest
 * object from there upwards that handles it. Tests feed presses, moves and releases, run a frame
 * so the UI system processes them, then compare the text lines the handlers recorded. Because
 * whole lists are compared, an extra, missing or reordered event fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;
using ui_test::CommandLog;
using ui_test::PointerRecorder;
using ui_test::UiWorld;

namespace {

using Heard = std::vector<std::string>;

// A drag area and nothing else (drag-to-look behind the on-screen buttons).
class DragArea : public Behaviour,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    Heard heard;
    void OnBeginDrag(const PointerEvent& e) override { note("begin", e); }
    void OnDrag(const PointerEvent& e) override { note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { note("end", e); }

private:
    // Adds the horizontal delta to the line, so a test sees the movement an event reports as well
    // as its position. The casts to int drop fractions.
    void note(const char* what, const PointerEvent& e) {
        heard.push_back(std::string(what) + " " + std::to_string(int(e.position.x)) + "," +
                        std::to_string(int(e.position.y)) + " moved " +
                        std::to_string(int(e.delta.x)));
    }
};

class PointerEventsTest : public ::testing::Test {
protected:
    // An element that is hit (an image) and records its events.
    PointerRecorder& recorder(std::string name, Rect area, GameObject* parent = nullptr) {
        GameObject& object = ui.element(std::move(name), area, parent);
        // Without a graphic the raycast would have nothing to hit, and the recorder would get no
        // events.
        object.AddComponent<Image>();
        return *object.AddComponent<PointerRecorder>();
    }

    UiWorld ui;
};

TEST_F(PointerEventsTest, TopmostGraphicIsHit) {
    Image& back = ui.element<Image>("Back", {0, 0, 400, 400});
    Image& front = ui.element<Image>("Front", {100, 100, 100, 100});
    // Inside both images, as Front covers 100 to 200 on both axes. The point 50,50 is in Back
    // alone and 700,50 is outside both.
    const Vector2 point{150, 150};
    EXPECT_EQ(ui.ui.Raycast(ui.world.scene(), point), &front) << "later siblings are on top";
    EXPECT_EQ(ui.ui.Raycast(ui.world.scene(), {50, 50}), &back);
    EXPECT_EQ(ui.ui.Raycast(ui.world.scene(), {700, 50}), nullptr);

    front.raycastTarget = false;
    EXPECT_EQ(ui.ui.Raycast(ui.world.scene(), point), &back);
    // Restored so that the inactive object is tested on its own, not together with the cleared
    // flag.
    front.raycastTarget = true;
    front.gameObject().SetActive(false);
    EXPECT_EQ(ui.ui.Raycast(ui.world.scene(), point), &back);

    // A second canvas draws over the first when its sorting order is higher.
    GameObject& overlay = ui.world.object("Overlay");
    auto* canvas = overlay.AddComponent<Canvas>();
    Image& popup = ui.element<Image>("Popup", {0, 0, 300, 300}, &overlay);
    // The popup contains the point in the three checks that follow, so the result depends on the
    // canvas alone: order -1 puts it below the first canvas, 1 above it, and a disabled canvas
    // takes its graphics out of the raycast.
    canvas->sortingOrder = -1;
    EXPECT_EQ(ui.ui.Raycast(ui.world.scene(), point), &back);
    canvas->sortingOrder = 1;
    EXPECT_EQ(ui.ui.Raycast(ui.world.scene(), point), &popup);
    canvas->setEnabled(false);
    EXPECT_EQ(ui.ui.Raycast(ui.world.scene(), point), &back);
}

TEST_F(PointerEventsTest, ClickNeedsPressAndReleaseOverTheSameObject) {
    PointerRecorder& a = recorder("A", {0, 0, 100, 100});
    PointerRecorder& b = recorder("B", {200, 0, 100, 100});
    ui.click(50, 50);
    EXPECT_EQ(a.heard, (Heard{"down 50,50", "up 50,50", "click 50,50"}));

    a.heard.clear();
    ui.press(50, 50);
    // This point is over B. A still gets the release, with the position where it happened, but no
    // click; B gets nothing because the press did not start there.
    ui.release(250, 50);
    EXPECT_EQ(a.heard, (Heard{"down 50,50", "up 250,50"})) << "up goes to the pressed object";
    EXPECT_TRUE(b.heard.empty());
}

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerAbove) {
    auto& menu = ui.world.make<CommandLog>("Menu");
    Button& play = ui.element<Button>("Play", {0, 0, 200, 80});
    play.gameObject().AddComponent<Image>();
    play.onClick.calls = {{&menu, "ping", ""}};
    // The label covers 10 to 110 by 10 to 50 of the button and is drawn over it, but has no click
    // handler, so the click climbs to the parent.
    ui.element<Text>("Label", {10, 10, 100, 40}, &play.gameObject());
    ui.click(20, 20);  // over the label
    EXPECT_EQ(menu.heard, (Heard{"ping"}));
}

TEST_F(PointerEventsTest, InactiveAndNonInteractableButtonsAreNotPressed) {
    // Made before the button, so it lies underneath as an earlier sibling.
    PointerRecorder& behind = recorder("Behind", {0, 0, 400, 400});
    auto& menu = ui.world.make<CommandLog>("Menu");
    Button& play = ui.element<Button>("Play", {0, 0, 200, 80});
    play.gameObject().AddComponent<Image>();
    play.onClick.calls = {{&menu, "ping", ""}};

    // The button's image still takes the hit while the button refuses the click, and the event is
    // not passed on to the object behind.
    play.interactable = false;
    ui.click(20, 20);
    EXPECT_TRUE(menu.heard.empty());
    EXPECT_TRUE(behind.heard.empty()) << "a disabled button still covers what is behind it";

    // An inactive object is no longer hit, so the same click now reaches the recorder.
    play.gameObject().SetActive(false);
    ui.click(20, 20);
    EXPECT_TRUE(menu.heard.empty());
    EXPECT_EQ(behind.heard, (Heard{"down 20,20", "up 20,20", "click 20,20"}));
}

TEST_F(PointerEventsTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    PointerRecorder& area = recorder("Area", {0, 0, 600, 600});
    ui.press(100, 100);
    // A move of 5 pixels produces no event. The next one, 20 pixels from the press, gives both a
    // begin and a drag at the same position.
    ui.drag(105, 100);  // under the threshold
    ui.drag(120, 100);
    ui.drag(130, 90);
    // The click is still sent after the drag because one object handles both press and drag. The
    // order is up, click, end.
    ui.release(130, 90);
    EXPECT_EQ(area.heard, (Heard{"down 100,100", "begin 120,100", "drag 120,100", "drag 130,90",
                                 "up 130,90", "click 130,90", "end 130,90"}));
}

TEST_F(PointerEventsTest, DragTakenByAnotherObjectCancelsTheClick) {
    GameObject& panelObject = ui.element("Panel", {0, 0, 600, 600});
    panelObject.AddComponent<Image>();
    auto& panel = *panelObject.AddComponent<DragArea>();
    auto& menu = ui.world.make<CommandLog>("Menu");
    // The button handles presses but not drags, so a drag that starts on it goes to the panel, its
    // parent.
    Button& play = ui.element<Button>("Play", {0, 0, 200, 80}, &panelObject);
    play.gameObject().AddComponent<Image>();
    play.onClick.calls = {{&menu, "ping", ""}};

    ui.press(50, 50);
    // Deltas run from the previous position: 100 - 50 = 50 for both begin and drag, then 60 - 100
    // = -40 on release.
    ui.drag(100, 50);
    ui.release(60, 50);  // back over the button
    EXPECT_TRUE(menu.heard.empty());
    EXPECT_EQ(panel.heard,
              (Heard{"begin 100,50 moved 50", "drag 100,50 moved 50", "end 60,50 moved -40"}));
}

TEST_F(PointerEventsTest, TapBetweenTwoFramesStillClicks) {
    PointerRecorder& a = recorder("A", {0, 0, 100, 100});
    // Both changes are queued before a single frame runs. Looking only at the button state at
    // frame time would miss the tap.
    ui.input.pointerDown(10, 10);
    ui.input.pointerUp(10, 10);
    ui.world.frame();
    EXPECT_EQ(a.heard, (Heard{"down 10,10", "up 10,10", "click 10,10"}));
}

TEST_F(PointerEventsTest, EachFingerHoldsItsOwnButton) {
    PointerRecorder& forward = recorder("Forward", {0, 0, 100, 100});
    PointerRecorder& left = recorder("Left", {200, 0, 100, 100});
    // The first argument identifies the finger. Lifting finger 1 completes the click on Forward
    // while Left, held by finger 2, has heard nothing but its press.
    ui.input.touchDown(1, 50, 50);
    ui.world.frame();
    ui.input.touchDown(2, 250, 50);
    ui.world.frame();
    ui.input.touchUp(1, 50, 50);
    ui.world.frame();
    EXPECT_EQ(forward.heard, (Heard{"down 50,50", "up 50,50", "click 50,50"}));
    EXPECT_EQ(left.heard, (Heard{"down 250,50"}));
    ui.input.touchUp(2, 250, 50);
    ui.world.frame();
    EXPECT_EQ(left.heard, (Heard{"down 250,50", "up 250,50", "click 250,50"}));
}

TEST_F(PointerEventsTest, HoldButtonRunsItsCommandsOnPressAndRelease) {
    auto& bike = ui.world.make<CommandLog>("Bike");
    auto& throttle = ui.element<EventTrigger>("Throttle", {0, 0, 100, 100});
    throttle.gameObject().AddComponent<Image>();
    throttle.pointerDown.calls = {{&bike, "add", "1"}};
    throttle.pointerUp.calls = {{&bike, "add", "0"}};
    ui.press(50, 50);
    EXPECT_EQ(bike.heard, (Heard{"add 1"}));
    // Far outside the element, yet the release reaches the object that was pressed. Otherwise a
    // finger sliding off would leave the throttle at 1.
    ui.release(500, 500);
    EXPECT_EQ(bike.heard, (Heard{"add 1", "add 0"}));
}

TEST_F(PointerEventsTest, UiKeepsWorkingWhileTheGameIsPaused) {
    PointerRecorder& resume = recorder("Resume", {0, 0, 100, 100});
    // Scaled time stands still, but frames still run and pointer input is still handled, giving
    // down, up and click.
    ui.world.engine().setTimeScale(0.0f);
    ui.click(10, 10);
    EXPECT_EQ(resume.heard.size(), 3u);
}

}  // namespace
