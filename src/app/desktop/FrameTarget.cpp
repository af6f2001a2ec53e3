/*
 * Owns the off-screen buffers of a frame and moves the picture between them by framebuffer blits.
 * resize() must come first, as it makes the buffers; the scene is then drawn, showScene() carries
 * it to the window or the kept picture and leaves that bound for the UI, and presentToWindow()
 * finishes the frame. resolve() and the steps after the UI end by binding the scene framebuffer
 * again, so later drawing lands there by default. A current GL context is needed throughout, the
 * destructor included.
 */
#include "app/desktop/FrameTarget.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace app::desktop {

FrameTarget::FrameTarget(RenderQuality quality) : quality_(quality) {}

FrameTarget::~FrameTarget() {
    release();
}

// Works on buffers never made as well, since the GL ignores the name 0 in its delete calls.
// Resetting the names to 0 makes a second call harmless.
void FrameTarget::release() {
    glDeleteFramebuffers(1, &sceneFramebuffer_);
    glDeleteRenderbuffers(1, &sceneColour_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteFramebuffers(1, &copyFramebuffer_);
    glDeleteTextures(1, &copyTexture_);
    glDeleteFramebuffers(1, &pictureFramebuffer_);
    glDeleteTextures(1, &pictureTexture_);
    sceneFramebuffer_ = sceneColour_ = sceneDepth_ = 0;
    copyFramebuffer_ = copyTexture_ = pictureFramebuffer_ = pictureTexture_ = 0;
}

FrameTarget::Texture FrameTarget::makeTexture(int width, int height) {
    Texture made;
    glGenTextures(1, &made.texture);
    glBindTexture(GL_TEXTURE_2D, made.texture);
    // Null data reserves storage without filling it; the contents are undefined until something is
    // drawn or copied in.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is only one mipmap level, and the GL's default minifying filter expects a full chain,
    // so without this the texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the GL cannot draw into an off-screen picture");
    return made;
}

void FrameTarget::resize(int width, int height) {
    // A size of zero, as a window may report, becomes one pixel, since a framebuffer with an empty
    // attachment is not complete.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    release();
    width_ = width;
    height_ = height;
    const float scale = quality_.sceneScale(width, height);
    // At a scale of 0.75, a 1280 x 720 picture gets a 960 x 540 scene. The floor of one pixel
    // guards tiny windows, where rounding could reach 0.
    sceneWidth_ = std::max(1, static_cast<int>(std::lround(width * scale)));
    sceneHeight_ = std::max(1, static_cast<int>(std::lround(height * scale)));

    glGenRenderbuffers(1, &sceneColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColour_);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete. A count
    // of 0 makes ordinary single-sampled storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, quality_.samples, GL_RGBA8, sceneWidth_,
                                     sceneHeight_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, quality_.samples, GL_DEPTH24_STENCIL8,
                                     sceneWidth_, sceneHeight_);
    glGenFramebuffers(1, &sceneFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the GL cannot draw into an off-screen picture");

    // The copy takes the scene's size, not the window's, because a multisampled blit cannot scale.
    const Texture copy = makeTexture(sceneWidth_, sceneHeight_);
    copyFramebuffer_ = copy.framebuffer;
    copyTexture_ = copy.texture;
    const Texture picture = makeTexture(width_, height_);
    pictureFramebuffer_ = picture.framebuffer;
    pictureTexture_ = picture.texture;
    bindSceneForDrawing();
}

void FrameTarget::bindSceneForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
}

void FrameTarget::resolve(int x, int y, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer_);
    // Source and destination rectangles are the same, as resolving samples requires. Only colour
    // is copied, so the copy has no depth.
    glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    bindSceneForDrawing();
}

void FrameTarget::showScene(bool keepPicture) {
    pictureKept_ = keepPicture;
    // A multisampled picture resolves only into one of its own size and format, which the
    // window's need not be: it goes through the copy. Any other goes straight across.
    const bool sameSize = sceneWidth_ == width_ && sceneHeight_ == height_;
    // With 4 samples at full scale, a kept picture is resolved directly, as both are RGBA8 of one
    // size. The same scene bound for the window, or one at a smaller scale, is resolved into the
    // copy first.
    if (quality_.samples > 0 && !(sameSize && keepPicture)) {
        resolve(0, 0, sceneWidth_, sceneHeight_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
    }
    const GLuint picture = keepPicture ? pictureFramebuffer_ : 0;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture);
    // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the stretch.
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    // Binds the destination for both reading and drawing, so the UI drawn next goes on top of the
    // scene.
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
}

void FrameTarget::presentToWindow(int windowWidth, int windowHeight) const {
    // When nothing was kept, the scene and UI are already in the window's back buffer and there is
    // nothing to copy.
    if (pictureKept_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    bindSceneForDrawing();
}

std::vector<std::uint8_t> FrameTarget::readPixels() const {
    // The cast comes first so that the whole product is computed as size_t. A 1280 x 720 picture
    // takes 3,686,400 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer_);
    // Packs rows without padding, to match the buffer's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    bindSceneForDrawing();
    return pixels;
}

}  // namespace app::desktop
