/*
 * Gathers fed key, pointer, touch and accelerometer events and answers queries about them. Feeding
 * sets lasting state, such as held keys and positions, along with edges and movement that last
 * until endFrame. beginFrame moves the key axes towards the keys held at that moment, so events
 * must be fed before it to count in that frame's smoothing. A named axis is looked up among the
 * overrides first, then the key axes, then the mouse. The primary finger and the left mouse button
 * share one pointer state.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {

constexpr std::string_view kMouseX = "Mouse X";
constexpr std::string_view kMouseY = "Mouse Y";
constexpr std::string_view kJump = "Jump";

}  // namespace

Input::Input() {
    keyAxes_.emplace_back("Horizontal", KeyCode::A, KeyCode::D, KeyCode::LeftArrow,
                          KeyCode::RightArrow);
    keyAxes_.emplace_back("Vertical", KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow);
    touches_.reserve(10);
}

Input& Input::install(Engine& engine) {
    auto made = std::make_unique<Input>();
    // Taken before the pointer is moved away; the object stays at the same address when its
    // ownership passes to the engine.
    Input& input = *made;
    // An Input made without install has no log and drops its warnings silently.
    input.log_ = &engine.log();
    engine.setInput(std::move(made));  // the engine ticks it each frame
    return input;
}

// --- reading ---------------------------------------------------------------------------

const Input::KeyState& Input::stateOf(KeyCode key) const {
    const auto index = static_cast<std::size_t>(key);
    return index < keys_.size() ? keys_[index] : keys_[0];
}

const KeyAxis* Input::findKeyAxis(std::string_view axisName) const {
    for (const KeyAxis& axis : keyAxes_)
        if (axis.name() == axisName) return &axis;
    return nullptr;
}

// The result points into overrides_, so it must not be kept across a call that sets or clears an
// override.
const float* Input::findOverride(std::string_view axisName) const {
    for (const Override& held : overrides_)
        if (held.axis == axisName) return &held.value;
    return nullptr;
}

// Either key of a pair is enough and both together count once: A with LeftArrow gives -1, A with D
// gives 1 - 1 = 0.
float Input::keyAxisRaw(const KeyAxis& axis) const {
    const bool negative = GetKey(axis.negative()) || GetKey(axis.altNegative());
    const bool positive = GetKey(axis.positive()) || GetKey(axis.altPositive());
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// On false, value is left untouched, so the 0 set by the callers is what an unknown name reads.
// The raw flag matters only for key axes that are not overridden.
bool Input::readAxis(std::string_view axisName, bool raw, float& value) const {
    if (const float* held = findOverride(axisName)) {
        value = *held;
        return true;
    }
    if (const KeyAxis* axis = findKeyAxis(axisName)) {
        value = raw ? keyAxisRaw(*axis) : axis->value();
        return true;
    }
    if (axisName == kMouseX || axisName == kMouseY) {
        // Not clamped: 25 pixels to the right in one frame read as 2.5.
        value = (axisName == kMouseX ? mouseDelta_.x : mouseDelta_.y) * kMouseAxisPerPixel;
        return true;
    }
    return false;
}

float Input::GetAxis(std::string_view axisName) const {
    float value = 0.0f;
    if (!readAxis(axisName, false, value)) warnUnknown("axis", axisName);
    return value;
}

float Input::GetAxisRaw(std::string_view axisName) const {
    float value = 0.0f;
    if (!readAxis(axisName, true, value)) warnUnknown("axis", axisName);
    return value;
}

// Warns about an unknown name itself, so the three callers need only treat null as not pressed.
const Input::KeyState* Input::button(std::string_view buttonName) const {
    if (buttonName == kJump) return &stateOf(KeyCode::Space);
    warnUnknown("button", buttonName);
    return nullptr;
}

bool Input::GetButton(std::string_view buttonName) const {
    const KeyState* state = button(buttonName);
    return state && state->held;
}

bool Input::GetButtonDown(std::string_view buttonName) const {
    const KeyState* state = button(buttonName);
    return state && state->down;
}

bool Input::GetButtonUp(std::string_view buttonName) const {
    const KeyState* state = button(buttonName);
    return state && state->up;
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[button].held;
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[button].down;
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[button].up;
}

void Input::setScreenSize(Vector2 size) {
    // Written as a negated condition so that NaN, which fails every comparison, is refused as
    // well.
    if (!(size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y))) {
        if (log_) log_->warning("input: the screen size must be positive; kept the old size");
        return;
    }
    screenSize_ = size;
}

void Input::warnUnknown(std::string_view what, std::string_view name) const {
    // Asked every frame by the code that names it: say so once, not sixty times a second.
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    // The list is mutable because the const queries add to it. It holds names alone, so axes and
    // buttons share it.
    reported_.emplace_back(name);
    if (log_)
        log_->warning("input: no " + std::string(what) + " named \"" + std::string(name) + "\"");
}

// --- overrides -------------------------------------------------------------------------

void Input::setAxisOverride(std::string_view axisName, float value) {
    if (!std::isfinite(value)) {
        if (log_)
            log_->warning("input: axis \"" + std::string(axisName) + "\" needs a finite value");
        return;
    }
    const bool keyAxis = findKeyAxis(axisName) != nullptr;
    if (!keyAxis && axisName != kMouseX && axisName != kMouseY) {
        warnUnknown("axis", axisName);
        return;
    }
    // An override of 3 becomes 1 on "Horizontal" but stays 3 on "Mouse X".
    if (keyAxis) value = Mathf::Clamp(value, -1.0f, 1.0f);
    for (Override& held : overrides_)
        if (held.axis == axisName) {
            held.value = value;
            return;
        }
    overrides_.push_back({std::string(axisName), value});
}

void Input::clearAxisOverride(std::string_view axisName) {
    std::erase_if(overrides_, [&](const Override& held) { return held.axis == axisName; });
}

// --- feeding ---------------------------------------------------------------------------

void Input::press(KeyState& state) {
    // A repeated press of a held key is ignored; otherwise key repeat would raise "down" again in
    // later frames.
    if (state.held) return;
    state.held = true;
    state.down = true;
}

// Leaves down as it is: a key tapped between two frames reads down and up in the same frame, with
// held already false.
void Input::release(KeyState& state) {
    if (!state.held) return;
    state.held = false;
    state.up = true;
}

void Input::keyDown(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    if (key != KeyCode::None && index < keys_.size()) press(keys_[index]);
}

void Input::keyUp(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    if (key != KeyCode::None && index < keys_.size()) release(keys_[index]);
}

void Input::movePointer(Vector2 position) {
    // The first position has nothing to be measured from; without this check it would show up as a
    // sudden jump of the mouse.
    if (hasPosition_) mouseDelta_ += position - mousePosition_;
    mousePosition_ = position;
    hasPosition_ = true;
}

void Input::pointerDown(float x, float y) {
    // The move comes first so that the button edge is read together with the place where it
    // happened.
    movePointer({x, y});
    press(mouseButtons_[0]);
}

void Input::pointerUp(float x, float y) {
    movePointer({x, y});
    release(mouseButtons_[0]);
}

void Input::pointerMove(float x, float y) {
    movePointer({x, y});
}

void Input::mouseButtonDown(int button) {
    if (button >= 0 && button < kMouseButtons) press(mouseButtons_[button]);
}

void Input::mouseButtonUp(int button) {
    if (button >= 0 && button < kMouseButtons) release(mouseButtons_[button]);
}

void Input::addMouseDelta(float dx, float dy) {
    // Movement is summed over the frame, so a single NaN would spoil the whole total.
    if (std::isfinite(dx) && std::isfinite(dy)) mouseDelta_ += Vector2(dx, dy);
}

Touch* Input::findTouch(int fingerId) {
    for (Touch& touch : touches_)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

void Input::touchDown(int fingerId, float x, float y) {
    // An ended touch stays in the list until endFrame. If its finger id comes down again before
    // then, the old entry is replaced, which keeps each id in the list once.
    if (Touch* existing = findTouch(fingerId);
        existing && existing->phase != TouchPhase::Ended && existing->phase != TouchPhase::Canceled)
        return;  // already down
    std::erase_if(touches_, [&](const Touch& touch) { return touch.fingerId == fingerId; });
    touches_.push_back({fingerId, {x, y}, {}, TouchPhase::Began});
    // A finger takes the pointer only as it comes down. When the primary finger lifts, others
    // already on the screen are not promoted; the next one down takes over.
    if (primaryFinger_ < 0) {
        primaryFinger_ = fingerId;
        pointerDown(x, y);
    }
}

void Input::touchMove(int fingerId, float x, float y) {
    Touch* touch = findTouch(fingerId);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    // Several moves in one frame add up: x going from 10 to 14 and then to 20 gives 4 + 6 = 10.
    touch->deltaPosition += Vector2(x, y) - touch->position;
    touch->position = {x, y};
    // Began is kept for the rest of the frame, so a finger that lands and moves at once is still
    // seen as new.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    if (fingerId == primaryFinger_) pointerMove(x, y);
}

void Input::touchUp(int fingerId, float x, float y) {
    Touch* touch = findTouch(fingerId);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    touch->deltaPosition += Vector2(x, y) - touch->position;
    touch->position = {x, y};
    // Only marked here and removed in endFrame, so that game code gets one frame in which to see
    // the end.
    touch->phase = TouchPhase::Ended;
    if (fingerId == primaryFinger_) {
        primaryFinger_ = -1;
        pointerUp(x, y);
    }
}

// A reading that is not a number would steer a tilted car to nowhere: it is dropped.
void Input::accelerometer(Vector3 reading) {
    if (!std::isfinite(reading.x) || !std::isfinite(reading.y) || !std::isfinite(reading.z)) return;
    hasAccelerometer_ = true;
    acceleration_ = reading;
}

// --- frames ----------------------------------------------------------------------------

void Input::beginFrame(float unscaledDeltaTime) {
    // Steps from the keys even while an override holds the axis, so clearing the override reveals
    // the current smoothed value and not an old one.
    for (KeyAxis& axis : keyAxes_) axis.step(keyAxisRaw(axis), unscaledDeltaTime);
}

void Input::endFrame() {
    // held is left alone: a key stays held over frames until its release is fed.
    for (KeyState& key : keys_) key.down = key.up = false;
    for (KeyState& mouseButton : mouseButtons_) mouseButton.down = mouseButton.up = false;
    mouseDelta_ = Vector2::zero();
    // Must come before the loop below, which would turn finished touches into Stationary ones that
    // never leave the list.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }
}

}  // namespace engine
