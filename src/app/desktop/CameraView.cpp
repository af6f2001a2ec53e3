/*
 * Takes a snapshot of a camera for one screen size, holding its matrices, axes and pixel
 * rectangle, then uses it to set up OpenGL and to tell which bounds are too small to draw. The
 * snapshot does not follow the camera, so it must be taken again after the camera moves or the
 * window changes size.
 */
#include "app/desktop/CameraView.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace app::desktop {

CameraView CameraView::of(const engine::Camera& camera, int screenWidth, int screenHeight) {
    const engine::Vector2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    CameraView result;
    result.view = camera.worldToCameraMatrix();
    result.projection = camera.projectionMatrix(screen);
    result.viewProjection = result.projection * result.view;
    result.position = camera.transform().position();
    result.right = camera.transform().right();
    result.up = camera.transform().up();
    result.forward = camera.transform().forward();
    // The viewport rectangle is clipped to the screen: a camera placed partly off it draws only
    // the part that shows.
    const engine::Rect pixels = camera.pixelRect(screen);
    const float left = std::clamp(pixels.xMin(), 0.0f, screen.x);
    const float right = std::clamp(pixels.xMax(), 0.0f, screen.x);
    const float bottom = std::clamp(pixels.yMin(), 0.0f, screen.y);
    const float top = std::clamp(pixels.yMax(), 0.0f, screen.y);
    // The edges are rounded, not the size, so neighbouring views meet exactly: with an edge at
    // 100.5 on a 201 pixel screen, one view spans 0 to 101 and the next starts at 101. A rectangle
    // wholly off the screen ends up with no width or height.
    result.x = static_cast<int>(std::lround(left));
    result.y = static_cast<int>(std::lround(bottom));
    result.width = static_cast<int>(std::lround(right)) - result.x;
    result.height = static_cast<int>(std::lround(top)) - result.y;
    // Pixels covered per unit of height over distance in a perspective view: with a 90 degree
    // vertical field and 720 pixels this is 360, so a thing 2 high at distance 10 covers 72
    // pixels.
    result.pixelsPerSlope = result.projection(1, 1) * 0.5f * static_cast<float>(result.height);
    return result;
}

// Measures from the nearest point of the box, so a large box is judged by its closest part.
// Multiplying by the distance instead of dividing by it keeps the test valid with the camera
// inside the box, where the distance is 0 and the answer is false.
bool CameraView::tooSmallToSee(const engine::Bounds& bounds, float radius) const {
    const engine::Vector3 low = bounds.min(), high = bounds.max();
    const engine::Vector3 nearest{std::clamp(position.x, low.x, high.x),
                                  std::clamp(position.y, low.y, high.y),
                                  std::clamp(position.z, low.z, high.z)};
    const float distance = (nearest - position).magnitude();
    return 2.0f * radius * pixelsPerSlope < kSmallestPixels * distance;
}

void CameraView::apply() const {
    glViewport(x, y, width, height);
    // The viewport does not limit glClear; the scissor does, so a clear for this camera stays
    // within its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces are wound clockwise here, the reverse of OpenGL's default; with the default,
    // culling would drop the visible sides.
    glFrontFace(GL_CW);
}

}  // namespace app::desktop
