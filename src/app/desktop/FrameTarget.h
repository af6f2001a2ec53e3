#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace app::desktop {

// The picture a frame is drawn into: a multisampled colour and depth target, and a plain
// texture it resolves into. Drawing off screen makes read-back (screenshots, image effects)
// reliable on every driver; the resolved picture is then copied to the window.
class FrameTarget {
public:
    FrameTarget();
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Remakes the buffers when the size changes.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void bindForDrawing() const;
    // Resolves a region of the drawn picture into resolvedTexture() (same coordinates).
    void resolve(int x, int y, int width, int height) const;
    void resolveAll() const { resolve(0, 0, width_, height_); }
    GLuint resolvedTexture() const { return resolvedTexture_; }
    // Copies the resolved picture to the window's back buffer.
    void presentToWindow(int windowWidth, int windowHeight) const;
    // The resolved picture, RGBA rows from the bottom up.
    std::vector<std::uint8_t> readPixels() const;

private:
    void release();

    int width_ = 0, height_ = 0;
    int samples_ = 0;
    GLuint drawFramebuffer_ = 0, drawColour_ = 0, drawDepth_ = 0;
    GLuint resolvedFramebuffer_ = 0, resolvedTexture_ = 0;
};

}  // namespace app::desktop
