/*
 * Feeds key, pointer, touch and sensor events straight into an Input installed in a test world and
 * checks what its queries answer. An event shows in the queries at once, without waiting for a
 * frame. A call to world.frame() closes the current frame: it lets components update, then drops
 * edges, mouse movement and ended touches, and it also moves the smoothed axes. The order of
 * events, frames and reads therefore decides each expected value. Refused input is checked through
 * the warnings in the world's log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// What a component sees of one key in each of its updates.
class KeyWatcher : public Behaviour {
public:
    KeyCode key = KeyCode::W;
    // One entry per Update, so the index is the frame since the watcher was made; an empty string
    // is a frame in which no query was true.
    std::vector<std::string> seen;

    // Queries are appended in the fixed order down, held, up, each with a trailing space, so the
    // expected strings must keep both.
    void Update() override {
        const Input& input = engine().input();
        std::string state;
        if (input.GetKeyDown(key)) state += "down ";
        if (input.GetKey(key)) state += "held ";
        if (input.GetKeyUp(key)) state += "up ";
        seen.push_back(state);
    }
};

class InputTest : public ::testing::Test {
protected:
    // Must stay above input: members are initialised in declaration order, and install needs the
    // world's engine.
    TestWorld world;
    Input& input = Input::install(world.engine());
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    auto& watcher = world.make<KeyWatcher>("Watcher");
    // A frame without events comes first and gives the leading empty entry.
    world.frame();
    input.keyDown(KeyCode::W);
    // The first of these frames sees the down edge and the held key, the second only the held key.
    world.frames(2);
    input.keyUp(KeyCode::W);
    world.frames(2);
    // Pressed and released between two frames: both edges, never held.
    input.keyDown(KeyCode::W);
    input.keyUp(KeyCode::W);
    world.frame();
    // Six entries for the 1 + 2 + 2 + 1 frames. In the last, the release cleared the held state
    // but left the down edge in place.
    EXPECT_EQ(watcher.seen,
              (std::vector<std::string>{"", "down held ", "held ", "up ", "", "down up "}));
}

TEST_F(InputTest, RawAxesFollowTheirKeys) {
    const struct {
        std::initializer_list<KeyCode> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
        {{KeyCode::DownArrow}, 0, -1},
    };
    // Opposite keys add up, so A and D together give -1 + 1 = 0. No frame runs here, because raw
    // axes follow the held keys directly.
    for (const auto& c : cases) {
        for (KeyCode key : c.held) input.keyDown(key);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
        // Without the release, the keys of one row would leak into the next.
        for (KeyCode key : c.held) input.keyUp(key);
    }
}

TEST_F(InputTest, SmoothedAxisEasesInOutAndSnapsOnReversal) {
    const float step = 0.1f;
    input.keyDown(KeyCode::D);
    std::vector<float> values;
    // The axis moves 3 units per second, so steps of 0.1 s give 0.3, 0.6 and 0.9; the fourth would
    // reach 1.2 and stops at 1.
    for (int i = 0; i < 4; ++i) {
        world.frame(step);
        values.push_back(input.GetAxis("Horizontal"));
    }
    EXPECT_NEAR(values[0], 0.3f, 1e-5f);
    EXPECT_NEAR(values[1], 0.6f, 1e-5f);
    EXPECT_NEAR(values[2], 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(values[3], 1.0f);

    // With no key held the axis falls back at the same rate: 1 - 0.3 = 0.7.
    input.keyUp(KeyCode::D);
    world.frame(step);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7f, 1e-5f);

    // Reversing drops the old value first: 0 - 0.3 = -0.3, where easing from 0.7 would give 0.4.
    input.keyDown(KeyCode::A);
    world.frame(step);
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f) << "from 0, not from 0.7";
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, SmoothingRunsOnUnscaledTime) {
    // At time scale 0 the scaled frame time is 0, so reaching 0.1 * 3 = 0.3 shows that the real
    // frame time is used.
    world.engine().setTimeScale(0.0f);
    input.keyDown(KeyCode::W);
    world.frame(0.1f);
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.3f, 1e-5f);
}

TEST_F(InputTest, MouseAxesArePointerMovementOfTheFrame) {
    input.pointerMove(100, 100);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "the first position is no movement";
    input.pointerMove(130, 90);
    input.addMouseDelta(10, 0);
    // Movement within a frame adds up and is scaled by 0.1: (30 + 10) * 0.1 = 4 across, and (90 -
    // 100) * 0.1 = -1 for y.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), -1.0f);
    // The added delta counts as movement only; the position stays where the pointer was last
    // reported.
    EXPECT_EQ(input.mousePosition(), Vector2(130, 90));
    world.frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.mousePosition(), Vector2(130, 90));
}

TEST_F(InputTest, HeldAxisOverridesTheKeysUntilCleared) {
    input.keyDown(KeyCode::A);
    input.setAxisOverride("Horizontal", 0.5f);
    // A is held throughout, so without the override both reads would be negative. Several frames
    // show that the override does not expire.
    world.frames(3);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.5f);
    // Key axes are bounded to 1, even when overridden.
    input.setAxisOverride("Horizontal", 3.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.setAxisOverride("Mouse X", 3.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f) << "mouse axes are not bounded";

    // NaN is refused and the earlier override stays, still read as 1.
    input.setAxisOverride("Horizontal", std::nanf(""));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    // A is still down, so the raw axis returns to -1 at once.
    input.clearAxisOverride("Horizontal");
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, UnknownAxesAndButtonsReadZeroAndAreReportedOnce) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.GetAxis("Throttle"), 0.0f);
        EXPECT_FALSE(input.GetButton("Fire"));
    }
    // Overriding an unknown axis stores nothing, and it shares the one warning already given for
    // that name.
    input.setAxisOverride("Throttle", 1.0f);
    EXPECT_EQ(input.GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(world.log().count(LogLevel::Warning, "\"Throttle\""), 1);
    EXPECT_EQ(world.log().count(LogLevel::Warning, "\"Fire\""), 1);
}

TEST_F(InputTest, JumpIsTheSpaceKey) {
    input.keyDown(KeyCode::Space);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    world.frame();
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    // Releasing ends the held state immediately, while the up edge stays readable for the rest of
    // the frame.
    input.keyUp(KeyCode::Space);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
}

TEST_F(InputTest, MouseButtons) {
    // Pressing the pointer sets the position and also presses button 0.
    input.pointerDown(40, 50);
    input.mouseButtonDown(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_EQ(input.mousePosition(), Vector2(40, 50));
    // Button numbers outside the known range, negative ones included, read as not pressed.
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButton(-1));
    world.frame();
    input.pointerUp(60, 50);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheFirstActsAsTheMouse) {
    // The first argument is the finger id, while GetTouch takes a position in the list: finger 4
    // is touch 1 here.
    input.touchDown(3, 10, 20);
    input.touchDown(4, 500, 20);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vector2(10, 20)) << "the second finger is no mouse";
    world.frame();
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);

    input.touchMove(4, 520, 30);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vector2(20, 10));
    EXPECT_EQ(input.mousePosition(), Vector2(10, 20));
    world.frame();

    // The ended touch keeps its place until the frame closes, so finger 4 moves to index 0 only
    // afterwards.
    input.touchUp(3, 12, 20);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    world.frame();
    ASSERT_EQ(input.touchCount(), 1) << "an ended touch is gone after its frame";
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_FALSE(input.GetMouseButton(0)) << "a later finger does not take over the mouse";
}

TEST_F(InputTest, ScreenSizeRefusesNonsense) {
    input.setScreenSize({1920, 1080});
    // One zero side rejects the whole size, so the previous one is kept.
    input.setScreenSize({0, 1080});
    EXPECT_EQ(input.screenSize(), Vector2(1920, 1080));
    EXPECT_EQ(world.log().count(LogLevel::Warning, "screen size"), 1);
}

TEST_F(InputTest, TheAccelerometerIsThereFromItsFirstReadingAndIgnoresNonsense) {
    EXPECT_FALSE(input.hasAccelerometer());
    input.accelerometer({0.3f, -0.9f, -0.1f});
    EXPECT_TRUE(input.hasAccelerometer());
    // A NaN or infinity in one component discards the whole reading, leaving the last good one.
    input.accelerometer({std::nanf(""), 0, -1});
    input.accelerometer({0, INFINITY, -1});
    EXPECT_EQ(input.acceleration(), Vector3(0.3f, -0.9f, -0.1f));
}

}  // namespace
