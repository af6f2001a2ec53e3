#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopFrontEnd.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace desktop_test {

// A saved screenshot read back: top row first, as the file holds it.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // Reads a PNG (a screenshot of the desktop or of `citygame --screenshot`); an empty
    // picture when the file cannot be read.
    static Picture load(const std::string& path);

    // A pixel by engine screen coordinates (from the bottom-left).
    engine::Color at(float x, float y) const;
    // Distinct colours, counted at a coarse step so that noise does not count.
    int distinctColours() const;
};

// Channels within this many 8-bit steps count as the same colour.
bool near(engine::Color a, engine::Color b, float steps = 4);

// A hidden 1280 x 720 window on a test world, with the UI system.
class DesktopTest : public ::testing::Test {
protected:
    DesktopTest();

    // Frames of a fixed length, as a fixed-step run makes them.
    void frames(int count);
    Picture screenshot(const std::string& name);
    // The window's own coordinates (y down) of an engine screen point.
    void click(engine::Vector2 screenPoint);
    void moveMouse(engine::Vector2 screenPoint);
    void pushKey(SDL_Scancode key, bool down);
    engine::Rect screenRectOf(const engine::GameObject& object) const;

    testing_support::TestWorld world;
    engine::UiSystem ui{world.engine(), world.engine().input()};
    std::unique_ptr<app::desktop::DesktopFrontEnd> desktop;
};

}  // namespace desktop_test
