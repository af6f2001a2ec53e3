/*
 * Converts points between world, viewport and pixel space for a perspective view, and chooses
 * which of a scene's cameras draw. Going in, WorldToViewportPoint applies the view and then the
 * projection matrix, and WorldToScreenPoint stretches the result over the viewport rectangle's
 * pixels. Coming back, ScreenPointToRay undoes the rectangle first and then rebuilds world points
 * from the field of view and the transform, without inverting the projection. No result is kept
 * between calls, so both directions agree only when they are given the same screenSize.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderImage.h"

namespace engine {

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask);
}

Rect Camera::pixelRect(Vector2 screenSize) const {
    return {rect.x * screenSize.x, rect.y * screenSize.y, rect.width * screenSize.x,
            rect.height * screenSize.y};
}

// A rectangle half as wide as an 800 x 600 screen gives 400 / 600, about 0.67. One with no area
// gives 1, which avoids dividing by zero.
float Camera::aspect(Vector2 screenSize) const {
    const Rect pixels = pixelRect(screenSize);
    return pixels.height > 0 && pixels.width > 0 ? pixels.width / pixels.height : 1.0f;
}

// Unit scale keeps the inverse a rigid motion, so z in camera space stays a distance in world
// units even on a scaled object.
Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix(Vector2 screenSize) const {
    return Matrix4x4::Perspective(fieldOfView, aspect(screenSize), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position, Vector2 screenSize) const {
    const Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix(screenSize) * Vector4(local, 1);
    // A point in the camera's own plane has no projection; keep it at the centre.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    // Clip space runs from -1 to 1, so x / w of 0.5 becomes 0.75. z is taken from camera space
    // before the projection and is therefore negative behind the camera.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position, Vector2 screenSize) const {
    const Vector3 viewport = WorldToViewportPoint(position, screenSize);
    const Rect pixels = pixelRect(screenSize);
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position, Vector2 screenSize) const {
    const Rect pixels = pixelRect(screenSize);
    // A rectangle without width or height divides by 1 instead of 0. Normally, with pixels.x 400
    // and width 400, pixel 600 maps to 0.5.
    const float width = pixels.width != 0 ? pixels.width : 1;
    const float height = pixels.height != 0 ? pixels.height : 1;
    return {(position.x - pixels.x) / width, (position.y - pixels.y) / height, position.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position, Vector2 screenSize) const {
    // Half the view's height at distance 1, which grows linearly with z: at 60 degrees it is about
    // 0.577, so at z = 10 the top edge lies 5.77 above the axis.
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect(screenSize);
    const Vector3 local{(position.x * 2 - 1) * halfWidth * position.z,
                        (position.y * 2 - 1) * halfHeight * position.z, position.z};
    return transform().position() + transform().rotation() * local;
}

Ray Camera::ViewportPointToRay(Vector2 position, Vector2 screenSize) const {
    const Vector3 origin = ViewportToWorldPoint(Vector3(position, nearClipPlane), screenSize);
    // A second point on the same line of sight, one unit deeper. Their difference gives the
    // direction without relying on the near distance, so it holds even when that is 0.
    const Vector3 far = ViewportToWorldPoint(Vector3(position, nearClipPlane + 1), screenSize);
    return {origin, (far - origin).normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 position, Vector2 screenSize) const {
    const Vector3 viewport = ScreenToViewportPoint(Vector3(position, 0), screenSize);
    return ViewportPointToRay(viewport.toVector2(), screenSize);
}

bool Camera::IsVisible(Vector3 position, Vector2 screenSize) const {
    const Vector3 viewport = WorldToViewportPoint(position, screenSize);
    // The depth test comes from camera space, so with a near plane in front of the camera it also
    // rejects points behind, whose divided x and y could still land in 0..1.
    return viewport.z >= nearClipPlane && viewport.z <= farClipPlane && viewport.x >= 0 &&
           viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

void Camera::renderImageEffects(RenderImage& image) {
    // Set before the loop so that each effect can tell which camera it runs for; it stays set
    // afterwards.
    image.camera = this;
    for (const auto& component : gameObject().components())
        if (component->isActiveAndEnabled()) component->OnRenderImage(image);
}

Camera* Camera::main(const Scene& scene) {
    // Search order decides between several tagged cameras; depth plays no part here.
    for (Camera* camera : scene.FindObjectsOfType<Camera>())
        if (camera->enabled() && camera->CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

Camera* Camera::main(Engine& engine) {
    return engine.scenes().hasActiveScene() ? main(engine.activeScene()) : nullptr;
}

std::vector<Camera*> Camera::allCameras(const Scene& scene) {
    std::vector<Camera*> cameras = scene.FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->enabled(); });
    // Stability matters for equal depths: they keep the order the search found them in, which
    // drawingScreen relies on to settle ties.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::drawingScreen(const Scene& scene) {
    Camera* drawing = nullptr;
    for (Camera* camera : allCameras(scene)) {
        // A rectangle reaching past the screen's edges counts as covering it: x = -0.5 with width
        // 2 ends at 1.5.
        const bool fullScreen = camera->rect.x <= 0 && camera->rect.y <= 0 &&
                                camera->rect.x + camera->rect.width >= 1 &&
                                camera->rect.y + camera->rect.height >= 1;
        const bool clears = camera->clearFlags == CameraClearFlags::Skybox ||
                            camera->clearFlags == CameraClearFlags::SolidColor;
        // Overwritten on each match, so the last in depth order wins. With full-screen clearing
        // cameras at depths 0 and 5, the one at 5 is returned.
        if (fullScreen && clears) drawing = camera;
    }
    return drawing;
}

ENGINE_REGISTER_COMPONENT(Camera);

}  // namespace engine
