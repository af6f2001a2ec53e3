#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "app/desktop/RenderQuality.h"

namespace app::desktop {

// The pictures a frame is drawn into, off screen so that read-back (screenshots, image
// effects) is reliable on every driver. The 3D scene goes into a colour and depth target of
// the quality's samples and scale, resolved into a plain copy that image effects read; the
// copy is stretched into the full-size picture, the UI is painted over it there, and that
// picture is what the window shows and a screenshot saves.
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
    // The whole scene stretched into the picture, which is then bound for the UI.
    void showScene() const;
    // Copies the picture to the window's back buffer.
    void presentToWindow(int windowWidth, int windowHeight) const;
    // The picture, RGBA rows from the bottom up.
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
};

}  // namespace app::desktop
