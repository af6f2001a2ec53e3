#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "app/desktop/RenderQuality.h"

namespace app::desktop {

// The pictures a frame is drawn into. The 3D scene goes into an off-screen colour and depth
// target of the quality's samples and scale, resolved into a plain copy that image effects
// read. In play it is stretched straight into the window and the UI is painted over it there,
// so a frame costs one copy. A frame that is to be saved goes into an off-screen full-size
// picture instead, since reading back a window is not reliable on every driver, and that
// picture is then copied to the window.
class FrameTarget {
public:
    explicit FrameTarget(RenderQuality quality);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Remakes the buffers when the size changes.
    void resize(int width, int height);
    // The full picture, in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The 3D scene's own size, in its pixels.
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }
    const RenderQuality& quality() const { return quality_; }

    void bindSceneForDrawing() const;
    // Resolves a region of the scene into sceneCopy() (same coordinates).
    void resolve(int x, int y, int width, int height) const;
    GLuint sceneCopy() const { return copyTexture_; }
    // The whole scene stretched into the window, or into the kept picture, which is then
    // bound for the UI.
    void showScene(bool keepPicture);
    // Copies a kept picture to the window's back buffer.
    void presentToWindow(int windowWidth, int windowHeight) const;
    // Whether the last frame was drawn into the kept picture.
    bool pictureKept() const { return pictureKept_; }
    // The kept picture, RGBA rows from the bottom up.
    std::vector<std::uint8_t> readPixels() const;

private:
    struct Texture {
        GLuint framebuffer = 0, texture = 0;
    };

    void release();
    static Texture makeTexture(int width, int height);

    RenderQuality quality_;
    int width_ = 0, height_ = 0, sceneWidth_ = 0, sceneHeight_ = 0;
    GLuint sceneFramebuffer_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    GLuint copyFramebuffer_ = 0, copyTexture_ = 0;
    GLuint pictureFramebuffer_ = 0, pictureTexture_ = 0;
    bool pictureKept_ = false;
};

}  // namespace app::desktop
