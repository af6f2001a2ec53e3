#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class GameObject;
class Graphic;
class Input;
class InputField;
class Scene;

// Turns the input service's pointers into UI events for the active scene, at the start of
// each frame (before any Update, and also while the time scale is 0). The mouse is one
// pointer; while fingers touch the screen, each finger is a pointer of its own instead.
// Also keeps the input field being edited (the last one pressed) for keyboard text.
//
// Made by whoever runs frames (the desktop, the headless runner, a test); it must not
// outlive the engine.
class UiSystem final : public FrameListener {
public:
    UiSystem(Engine& engine, const Input& input);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    // The topmost raycast-target graphic under a screen point, or null.
    Graphic* Raycast(const Scene& scene, Vector2 screenPoint) const;

    // Keyboard text for the field being edited; nothing happens without one.
    InputField* focusedInputField() const;
    void typeText(std::string_view text);
    void backspace();
    void submit();  // return: ends editing

    void beginFrame(float unscaledDeltaTime) override;

private:
    struct Pointer {
        int id = -1;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<GameObject> press, click, drag;
        Vector2 position, pressPosition;
    };

    Pointer& pointer(int id);
    void processMouse();
    void processTouches();
    void press(Pointer& pointer, Vector2 position);
    void move(Pointer& pointer, Vector2 position);
    void release(Pointer& pointer, Vector2 position);
    GameObject* hitObject(Vector2 position) const;
    void focus(GameObject* hit);
    PointerEvent eventFor(const Pointer& pointer, Vector2 delta = {}) const;

    Engine& engine_;
    const Input& input_;
    std::vector<Pointer> pointers_;
    Ref<InputField> focused_;
};

}  // namespace engine
