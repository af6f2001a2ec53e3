#pragma once

#include <SDL.h>

#include <string>

namespace app::desktop {

// The game's window with an OpenGL 3.3 core context, vsync on where the driver allows.
// Throws std::runtime_error when no window or context can be made.
class GlWindow {
public:
    struct Settings {
        std::string title = "City Game";
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool hidden = false;  // tests and benchmarks draw without showing anything
    };

    explicit GlWindow(const Settings& settings);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The picture's size in pixels, and the window's in its own units.
    void pixelSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    // Whether presenting waits for the display (else the loop paces itself).
    bool vsync() const { return vsync_; }
    void present() const { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace app::desktop
