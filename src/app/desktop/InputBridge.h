#pragma once

#include <SDL.h>

#include <vector>

#include "app/desktop/UiPainter.h"
#include "platform/math/Vector2.h"

namespace engine {
class Engine;
class Input;
class UiSystem;
}  // namespace engine

namespace app::desktop {

class AdvertOverlay;

// Turns the window's events into the engine's input. Presses go to the advert overlay first,
// then to the input service, where the UI takes them at the start of the next frame before
// any game code reads them. Keys feed the input service, except while an input field is
// being edited: then typing, Backspace and Return go to the field. Escape closes a closable
// full-screen advert, else presses the scene's pause button where there is one, else is a
// key like any other. Positions are turned into pixels from the bottom-left of the picture.
// While the game captures the cursor (mouse look), the mouse's movement is fed as movement
// only and its buttons press at the middle of the picture. A device's accelerometer, where
// it has one, feeds the input service's tilt.
class InputBridge {
public:
    InputBridge(engine::Engine& engine, engine::Input& input, engine::UiSystem& ui,
                AdvertOverlay& adverts);
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    // The window's size in its own units and the picture's size in pixels (they differ on
    // high-density screens).
    void setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // False when the event asks the game to quit.
    bool handle(const SDL_Event& event, double now);
    // Once a frame: text entry on or off, the cursor as the game wants it.
    void updateWindowState(SDL_Window* window);

    PointerLook pointerLook() const { return look_; }

private:
    engine::Vector2 toPixels(float x, float y) const;
    void key(const SDL_KeyboardEvent& event);
    void mouseButton(const SDL_MouseButtonEvent& event, double now);
    void finger(const SDL_TouchFingerEvent& event, double now);
    bool pressPauseButton();
    void openAccelerometer();
    void accelerometer(const SDL_SensorEvent& event);

    engine::Engine& engine_;
    engine::Input& input_;
    engine::UiSystem& ui_;
    AdvertOverlay& adverts_;
    float windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
    PointerLook look_;
    bool pointerFed_ = false;                 // the left button's press reached the input service
    std::vector<SDL_FingerID> takenFingers_;  // fingers whose press the adverts took
    bool textEntry_ = false;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace app::desktop
