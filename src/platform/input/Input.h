#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/KeyAxis.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Log;

enum class CursorLockMode { None, Locked, Confined };

// The one input service. The desktop, the script player and tests all feed it through the
// same calls; game code reads it with queries by axis, button and key name.
//
// Feeding happens between frames. Keys, buttons and pointers pressed or released since the
// previous frame read as "down"/"up" during the next frame and are cleared when it ends;
// pointer movement fed since the previous frame is that frame's movement.
//
// Screen positions are pixels from the bottom-left corner of the screen, y up (a front-end
// whose window counts from the top flips y before feeding).
//
// Virtual axes: "Horizontal" (A/D, Left/Right arrows) and "Vertical" (S/W, Down/Up arrows),
// each -1..1; "Mouse X" and "Mouse Y", the pointer's movement this frame at 0.1 per pixel.
// Virtual button: "Jump" (Space).
class Input final : public FrameListener {
public:
    Input();

    // Makes an input service and installs it in the engine, which ticks it each frame.
    static Input& install(Engine& engine);

    // --- reading -----------------------------------------------------------------------

    // Smoothed for key axes; unknown names read 0 (reported to the log once).
    float GetAxis(std::string_view axisName) const;
    // -1, 0 or +1 for key axes (opposite keys cancel out).
    float GetAxisRaw(std::string_view axisName) const;
    bool GetButton(std::string_view buttonName) const;
    bool GetButtonDown(std::string_view buttonName) const;
    bool GetButtonUp(std::string_view buttonName) const;

    bool GetKey(KeyCode key) const { return stateOf(key).held; }
    bool GetKeyDown(KeyCode key) const { return stateOf(key).down; }
    bool GetKeyUp(KeyCode key) const { return stateOf(key).up; }

    // 0 left (or the first touch), 1 right, 2 middle; other numbers read false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }

    // The device's accelerometer in g, along the screen as the player holds it (x right, y up,
    // z out of the screen): a phone lying flat reads (0, 0, -1). Most desktops have none.
    bool hasAccelerometer() const { return hasAccelerometer_; }
    Vector3 acceleration() const { return acceleration_; }

    // The screen the positions lie on (the desktop sets it when the window changes).
    Vector2 screenSize() const { return screenSize_; }
    void setScreenSize(Vector2 size);

    // The cursor the desktop shows: hidden and locked for mouse-look play.
    CursorLockMode cursorLockState = CursorLockMode::None;
    bool cursorVisible = true;

    // --- holding an axis from a script -------------------------------------------------

    // The axis reads this value (raw and smoothed alike) until it is changed or cleared.
    // Key axes are clamped to -1..1; a value that is not finite is refused.
    void setAxisOverride(std::string_view axisName, float value);
    void clearAxisOverride(std::string_view axisName);

    // --- feeding -----------------------------------------------------------------------

    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    // The primary pointer: the mouse with its left button.
    void pointerDown(float x, float y);
    void pointerUp(float x, float y);
    void pointerMove(float x, float y);
    void mouseButtonDown(int button);
    void mouseButtonUp(int button);
    // Relative movement without moving the pointer (a locked cursor).
    void addMouseDelta(float dx, float dy);
    // Fingers. The first finger down also acts as the primary pointer, as on phones.
    void touchDown(int fingerId, float x, float y);
    void touchMove(int fingerId, float x, float y);
    void touchUp(int fingerId, float x, float y);
    // The accelerometer's latest reading; the device has one from its first reading on.
    void accelerometer(Vector3 reading);

    // --- frames ------------------------------------------------------------------------

    void beginFrame(float unscaledDeltaTime) override;  // smooths the key axes
    void endFrame() override;                           // clears this frame's edges

    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr int kMouseButtons = 3;

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    struct Override {
        std::string axis;
        float value;
    };

    // KeyCode::None (never pressed) stands in for anything out of range.
    const KeyState& stateOf(KeyCode key) const;
    static void press(KeyState& state);
    static void release(KeyState& state);
    float keyAxisRaw(const KeyAxis& axis) const;
    const KeyAxis* findKeyAxis(std::string_view axisName) const;
    const float* findOverride(std::string_view axisName) const;
    bool readAxis(std::string_view axisName, bool raw, float& value) const;
    const KeyState* button(std::string_view buttonName) const;
    Touch* findTouch(int fingerId);
    void movePointer(Vector2 position);
    void warnUnknown(std::string_view what, std::string_view name) const;

    std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    std::array<KeyState, kMouseButtons> mouseButtons_{};
    std::vector<KeyAxis> keyAxes_;
    std::vector<Override> overrides_;
    std::vector<Touch> touches_;
    int primaryFinger_ = -1;  // the finger acting as the primary pointer, -1 for none
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    bool hasPosition_ = false;
    Vector2 screenSize_{1280.0f, 720.0f};
    bool hasAccelerometer_ = false;
    Vector3 acceleration_;
    Log* log_ = nullptr;
    mutable std::vector<std::string> reported_;
};

}  // namespace engine
