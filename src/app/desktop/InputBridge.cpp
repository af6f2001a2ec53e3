/*
 * Routes SDL events to the adverts, the focused input field or the engine's input, and sets SDL's
 * text entry and cursor modes to match the engine's state. handle() takes one event at a time and
 * depends on the sizes last given to setSizes() to place pointers. Whoever takes a press also owns
 * its release: pointerFed_ remembers this for the left button and takenFingers_ for touches.
 * updateWindowState() works the other way, from engine to window.
 */
#include "app/desktop/InputBridge.h"

#include <algorithm>
#include <string>

#include "app/UiActions.h"
#include "app/desktop/AdvertOverlay.h"
#include "app/desktop/KeyMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace app::desktop {

// textEntry_ starts false and updateWindowState() acts only when it changes, so stopping text
// entry here makes SDL agree with the flag from the start.
InputBridge::InputBridge(engine::Engine& engine, engine::Input& input, engine::UiSystem& ui,
                         AdvertOverlay& adverts)
    : engine_(engine), input_(input), ui_(ui), adverts_(adverts) {
    SDL_StopTextInput();  // SDL starts with text entry on; it follows the focused field here
    openAccelerometer();
}

InputBridge::~InputBridge() {
    // Without an open sensor openAccelerometer() has already released the subsystem, so quitting
    // again here would unbalance SDL's count of its users.
    if (!accelerometer_) return;
    SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// Opens the first accelerometer that SDL can open and keeps the sensor subsystem running only in
// that case. On failure accelerometer_ stays null and the rest of the input works without tilt.
void InputBridge::openAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    if (!accelerometer_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// SDL reports the push that holds the device up, in m/s²; the game reads the pull of gravity
// in g, so a phone lying flat reads (0, 0, -1).
void InputBridge::accelerometer(const SDL_SensorEvent& event) {
    // Events carry the sensor's instance id, which is not the device index that SDL_SensorOpen
    // takes.
    if (!accelerometer_ || event.which != SDL_SensorGetInstanceID(accelerometer_)) return;
    input_.accelerometer({-event.data[0] / SDL_STANDARD_GRAVITY,
                          -event.data[1] / SDL_STANDARD_GRAVITY,
                          -event.data[2] / SDL_STANDARD_GRAVITY});
}

// Sizes are held at 1 or more because toPixels() divides by the window's size.
void InputBridge::setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = static_cast<float>(std::max(windowWidth, 1));
    windowHeight_ = static_cast<float>(std::max(windowHeight, 1));
    pixelWidth_ = static_cast<float>(std::max(pixelWidth, 1));
    pixelHeight_ = static_cast<float>(std::max(pixelHeight, 1));
    input_.setScreenSize({pixelWidth_, pixelHeight_});
}

// In an 800x600 window with a 1600x1200 picture, (200, 150) becomes (400, 1200 - 300) = (400,
// 900).
engine::Vector2 InputBridge::toPixels(float x, float y) const {
    // The window counts down from the top; the engine counts up from the bottom.
    return {x * pixelWidth_ / windowWidth_, pixelHeight_ - y * pixelHeight_ / windowHeight_};
}

bool InputBridge::handle(const SDL_Event& event, double now) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key);
            break;
        case SDL_TEXTINPUT:
            // Text that arrives after the field has lost focus is dropped.
            if (ui_.focusedInputField()) ui_.typeText(event.text.text);
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as fingers
            look_.position =
                toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            look_.overWindow = true;
            // A captured mouse has no meaningful place, so only its movement is passed on; y is
            // negated because SDL counts it downwards.
            if (SDL_GetRelativeMouseMode())
                input_.addMouseDelta(static_cast<float>(event.motion.xrel),
                                     -static_cast<float>(event.motion.yrel));
            else
                input_.pointerMove(look_.position.x, look_.position.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends made-up mouse events for touches; taking them would press twice for
            // one finger.
            if (event.button.which != SDL_TOUCH_MOUSEID) mouseButton(event.button, now);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger, now);
            break;
        case SDL_SENSORUPDATE:
            accelerometer(event.sensor);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) look_.overWindow = false;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_.applicationPause(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine_.applicationPause(false);
            break;
        default:
            break;
    }
    return true;
}

void InputBridge::key(const SDL_KeyboardEvent& event) {
    // Key repeats pass only while a field is edited, so a held Backspace goes on deleting while
    // the game hears one press per key.
    if (event.repeat != 0 && !ui_.focusedInputField()) return;
    const bool down = event.type == SDL_KEYDOWN;
    const auto code = keyFor(event.keysym.scancode);
    if (down && ui_.focusedInputField()) {
        // The field takes the keyboard; the game hears no presses (releases still end keys
        // held from before).
        if (event.keysym.scancode == SDL_SCANCODE_BACKSPACE) ui_.backspace();
        if (event.keysym.scancode == SDL_SCANCODE_RETURN ||
            event.keysym.scancode == SDL_SCANCODE_KP_ENTER)
            ui_.submit();
        return;
    }
    if (!code) return;
    // The order matters: the pause button is tried only if no advert took Escape. A press used up
    // here never reaches keyDown(), though its release still reaches keyUp().
    if (*code == engine::KeyCode::Escape && down && (adverts_.escape() || pressPauseButton()))
        return;
    if (down)
        input_.keyDown(*code);
    else
        input_.keyUp(*code);
}

// False when there is no active scene, no such button or the click is not accepted; Escape then
// goes on as an ordinary key.
bool InputBridge::pressPauseButton() {
    if (!engine_.scenes().hasActiveScene()) return false;
    engine::Button* button = UiActions::escapeButton(engine_.activeScene());
    return button && button->Click();
}

void InputBridge::mouseButton(const SDL_MouseButtonEvent& event, double now) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // A captured cursor aims at the middle of the picture (the crosshair), wherever the
    // hidden pointer was left.
    const engine::Vector2 at =
        SDL_GetRelativeMouseMode()
            ? engine::Vector2(pixelWidth_ / 2, pixelHeight_ / 2)
            : toPixels(static_cast<float>(event.x), static_cast<float>(event.y));
    look_.position = at;
    // Only the left button acts as the pointer. Right and middle go straight to the input service
    // as buttons 1 and 2, past the adverts, and other buttons are ignored.
    if (event.button != SDL_BUTTON_LEFT) {
        const int button = event.button == SDL_BUTTON_RIGHT    ? 1
                           : event.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
        if (button < 0) return;
        if (down)
            input_.mouseButtonDown(button);
        else
            input_.mouseButtonUp(button);
        return;
    }
    look_.pressed = down;
    if (down) {
        // A press that an advert takes leaves pointerFed_ false, so its release is swallowed too
        // and the game never sees a pointerUp without a pointerDown.
        pointerFed_ = !adverts_.press(at, now);
        if (pointerFed_) input_.pointerDown(at.x, at.y);
    } else if (pointerFed_) {
        input_.pointerUp(at.x, at.y);
        pointerFed_ = false;
    }
}

void InputBridge::finger(const SDL_TouchFingerEvent& event, double now) {
    // SDL gives finger positions as 0 to 1 from the top left, so they scale by the picture's size
    // without toPixels(): (0.25, 0.25) on 1600x1200 is (400, 900).
    const engine::Vector2 at{event.x * pixelWidth_, (1 - event.y) * pixelHeight_};
    const int id = static_cast<int>(event.fingerId);
    const auto taken = std::find(takenFingers_.begin(), takenFingers_.end(), event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (adverts_.press(at, now))
            takenFingers_.push_back(event.fingerId);
        else
            input_.touchDown(id, at.x, at.y);
    } else if (taken != takenFingers_.end()) {
        // Motion of a taken finger is dropped. Its id is forgotten on release, since a later touch
        // may carry the same id and must be judged afresh.
        if (event.type == SDL_FINGERUP) takenFingers_.erase(taken);
    } else if (event.type == SDL_FINGERMOTION) {
        input_.touchMove(id, at.x, at.y);
    } else {
        input_.touchUp(id, at.x, at.y);
    }
}

void InputBridge::updateWindowState(SDL_Window* window) {
    const bool editing = ui_.focusedInputField() != nullptr;
    // SDL is called only on a change, so text entry is not restarted on each frame of editing.
    if (editing != textEntry_) {
        editing ? SDL_StartTextInput() : SDL_StopTextInput();
        textEntry_ = editing;
    }
    const bool locked = input_.cursorLockState == engine::CursorLockMode::Locked;
    if (static_cast<bool>(SDL_GetRelativeMouseMode()) != locked)
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(
        window, input_.cursorLockState == engine::CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // A locked cursor stays hidden even if the game asks for it to be visible.
    SDL_ShowCursor(input_.cursorVisible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace app::desktop
