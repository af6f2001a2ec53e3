/*
 * Pushes raw SDL mouse, touch, text and key events and checks what reaches the widgets and what
 * reaches the game's input. The fixture builds the showcase scene, counts clicks on its play
 * button and runs one frame before a test begins. A test then queues events, steps a frame and
 * looks: held keys and the pointer are read through input() afterwards, while key releases and
 * mouse movement are gathered by the probe during its Update. Several tests also check that input
 * taken by a widget does not reach the game as well.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app/desktop/UiStyle.h"
#include "desktop/DesktopFixture.h"
#include "desktop/ShowcaseScene.h"

namespace desktop_test {
namespace {

using engine::KeyCode;

// What game code saw of this frame's edges and movement, which end with the frame.
class InputProbe : public engine::Behaviour {
public:
    bool escapeUp = false;
    float mouseX = 0, mouseY = 0;
    void Update() override {
        const engine::Input& input = engine().input();
        // Once seen, the release stays noted, so a test can ask after the frame in which it
        // happened.
        escapeUp = escapeUp || input.GetKeyUp(KeyCode::Escape);
        // Movement adds up over frames; a test that wants the movement of one frame sets the sums
        // to zero first.
        mouseX += input.GetAxis("Mouse X");
        mouseY += input.GetAxis("Mouse Y");
    }
};

class DesktopInputTest : public DesktopTest {
protected:
    // The scene is declared before the probe and is therefore built first. The base class has
    // already made the world and the front end by then.
    DesktopInputTest() : scene(build(world.scene())), probe(world.make<InputProbe>("Probe")) {
        scene.play->onClick.AddListener([this] { ++playClicks; });
        frames(1);
    }

    engine::Vector2 centreOf(const engine::Component& widget) {
        return screenRectOf(widget.gameObject()).center();
    }

    void typeText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event starts zeroed and the last byte is never written, so the text stays
        // terminated; anything longer than the buffer is cut.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }

    const engine::Input& input() { return world.engine().input(); }

    Showcase scene;
    InputProbe& probe;
    int playClicks = 0;
};

TEST_F(DesktopInputTest, AClickOnAButtonPressesItAndAClickBesideItDoesNot) {
    click(centreOf(*scene.play));
    EXPECT_EQ(playClicks, 1);
    click({640, 400});  // the street
    EXPECT_EQ(playClicks, 1);
}

TEST_F(DesktopInputTest, AButtonUnderThePointerLightensAndDarkensWhilePressed) {
    const engine::Rect area = screenRectOf(scene.settingsButton->gameObject());
    // A tenth of the way in from the left, to sample the button's face and not its label.
    const engine::Vector2 beside{area.x + area.width * 0.1f, area.center().y};
    moveMouse(beside);
    frames(1);
    const engine::Color hovered = screenshot("hover").at(beside.x, beside.y);
    // Pushed by hand because click() would also release the button, and the picture has to be
    // taken while it is held.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = static_cast<Sint32>(beside.x);
    press.button.y = static_cast<Sint32>(static_cast<float>(desktop->height()) - beside.y);
    SDL_PushEvent(&press);
    frames(1);
    const engine::Color pressed = screenshot("pressed").at(beside.x, beside.y);

    EXPECT_GT(hovered.r, kSettingsColour.r + 0.03f);
    EXPECT_GT(hovered.g, kSettingsColour.g + 0.02f);
    EXPECT_LT(pressed.g, kSettingsColour.g - 0.05f);
    EXPECT_LT(pressed.b, kSettingsColour.b - 0.05f);
}

TEST_F(DesktopInputTest, DraggingTheSliderSetsItsValue) {
    const engine::Rect area = screenRectOf(scene.volume->gameObject());
    // Sends a press or release at the slider's middle height and runs a frame, so that each step
    // of the drag is handled by itself.
    const auto button = [&](Uint32 type, float x) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(x);
        event.button.y =
            static_cast<Sint32>(static_cast<float>(desktop->height()) - area.center().y);
        SDL_PushEvent(&event);
        frames(1);
    };
    moveMouse({area.x + area.width * 0.5f, area.center().y});
    button(SDL_MOUSEBUTTONDOWN, area.x + area.width * 0.5f);
    // The last share lies past the slider's right end: the drag must go on outside the widget, and
    // the value must stop at 1 instead of reaching 1.2.
    for (const float share : {0.6f, 0.8f, 1.2f}) {
        moveMouse({area.x + area.width * share, area.center().y});
        frames(1);
    }
    button(SDL_MOUSEBUTTONUP, area.xMax() + 20);
    EXPECT_FLOAT_EQ(scene.volume->value(), 1.0f);
}

TEST_F(DesktopInputTest, TypingGoesIntoThePressedFieldAndNotToTheGame) {
    click(centreOf(*scene.name));
    typeText("Ann");
    // A real keystroke sends both a key event and its text. The key stays down here, so the false
    // GetKey below means that the field kept it from the game, not that it was released.
    pushKey(SDL_SCANCODE_A, true);
    frames(2);
    EXPECT_EQ(scene.name->text(), "Ann");
    EXPECT_FALSE(input().GetKey(KeyCode::A));
    // The field being edited shows it by its accent border.
    const engine::Rect field = screenRectOf(scene.name->gameObject());
    // One pixel left of the field's rectangle, where its border is drawn.
    const engine::Vector2 border{field.x - 1, field.center().y};
    EXPECT_TRUE(
        near(screenshot("typing").at(border.x, border.y), app::desktop::UiStyle::kAccent, 8));

    // Both keys arrive in one frame and must be handled in order: Backspace turns "Ann" into "An",
    // then Return ends the editing.
    pushKey(SDL_SCANCODE_BACKSPACE, true);
    pushKey(SDL_SCANCODE_RETURN, true);
    frames(1);
    EXPECT_EQ(scene.name->text(), "An");
    EXPECT_EQ(ui.focusedInputField(), nullptr);
    EXPECT_FALSE(
        near(screenshot("typed").at(border.x, border.y), app::desktop::UiStyle::kAccent, 8));
    // With no field focused, a letter key belongs to the game again.
    pushKey(SDL_SCANCODE_D, true);
    frames(1);
    EXPECT_TRUE(input().GetKey(KeyCode::D));
}

TEST_F(DesktopInputTest, KeysFeedTheAxesButtonsAndKeys) {
    struct Case {
        SDL_Scancode key;
        const char* axis;
        float value;
    };
    const Case cases[] = {{SDL_SCANCODE_D, "Horizontal", 1},
                          {SDL_SCANCODE_LEFT, "Horizontal", -1},
                          {SDL_SCANCODE_W, "Vertical", 1},
                          {SDL_SCANCODE_DOWN, "Vertical", -1}};
    for (const Case& c : cases) {
        pushKey(c.key, true);
        frames(1);
        EXPECT_EQ(input().GetAxisRaw(c.axis), c.value)
            << c.axis << " " << SDL_GetScancodeName(c.key);
        // Released before the next case, since D and Left drive the same axis in opposite
        // directions and would otherwise be held together.
        pushKey(c.key, false);
        frames(1);
        EXPECT_EQ(input().GetAxisRaw(c.axis), 0.0f);
    }
    pushKey(SDL_SCANCODE_SPACE, true);
    pushKey(SDL_SCANCODE_PAGEUP, true);
    pushKey(SDL_SCANCODE_LSHIFT, true);
    frames(1);
    EXPECT_TRUE(input().GetButton("Jump"));
    EXPECT_TRUE(input().GetKey(KeyCode::PageUp));
    EXPECT_TRUE(input().GetKey(KeyCode::LeftShift));
}

TEST_F(DesktopInputTest, EscapePausesWithThePauseButtonAndResumesWithTheResumeButton) {
    // Press and release fall within a single frame, and the release must still be seen by game
    // code in that frame.
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushKey(SDL_SCANCODE_ESCAPE, false);
    frames(1);
    EXPECT_TRUE(probe.escapeUp);  // no pause button yet: a plain key

    engine::Button& pause =
        button(world.scene(), *scene.canvas, "PauseButton", "II", kBarColour, {-40, -640});
    int paused = 0;
    pause.onClick.AddListener([&] { ++paused; });
    pushKey(SDL_SCANCODE_ESCAPE, true);
    frames(1);
    EXPECT_EQ(paused, 1);
    // The key is still down, but the pause button used it up, so the game must not see it as well.
    EXPECT_FALSE(input().GetKey(KeyCode::Escape));

    // Paused, the panel's resume button is what Escape presses.
    engine::Button& resume =
        button(world.scene(), *scene.canvas, "ResumeButton", "Resume", kBarColour, {0, 0});
    int resumed = 0;
    resume.onClick.AddListener([&] { ++resumed; });
    // The key is still held from the pause, so it is let go first to make the next event a fresh
    // press.
    pushKey(SDL_SCANCODE_ESCAPE, false);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    frames(1);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(paused, 1) << "not paused again behind the panel";
}

TEST_F(DesktopInputTest, MouseMovementFeedsThePointerAndItsAxes) {
    moveMouse({300, 300});
    frames(1);
    // Clears what the jump to the starting point added, leaving the next move alone to be
    // measured.
    probe.mouseX = probe.mouseY = 0;
    moveMouse({320, 290});
    frames(1);
    EXPECT_EQ(input().mousePosition(), engine::Vector2(320, 290));
    EXPECT_FLOAT_EQ(probe.mouseX, 20 * engine::Input::kMouseAxisPerPixel);
    // Engine y points up: going from 300 to 290 is a move down and gives -10, although SDL's own y
    // grows from 420 to 430.
    EXPECT_FLOAT_EQ(probe.mouseY, -10 * engine::Input::kMouseAxisPerPixel);
}

TEST_F(DesktopInputTest, TouchesArePointersToo) {
    const engine::Vector2 at = centreOf(*scene.play);
    for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event event{};
        event.type = type;
        // The same finger number on both events ties the release to its press.
        event.tfinger.fingerId = 7;
        event.tfinger.x = at.x / static_cast<float>(desktop->width());
        // SDL gives touches as shares of the window from its top-left: a point at height 180 of
        // 720 becomes 0.75.
        event.tfinger.y = 1 - at.y / static_cast<float>(desktop->height());
        SDL_PushEvent(&event);
        frames(1);
    }
    EXPECT_EQ(playClicks, 1);
}

}  // namespace
}  // namespace desktop_test
