#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ValueTypes.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Ray.h"

namespace engine {

class Engine;
struct RenderImage;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static inline const EnumInfo info{{"Skybox", "SolidColor", "Depth", "Nothing"}};
};

// A perspective view looking along its object's forward axis. The viewport rectangle is in
// normalised screen units (0..1, origin bottom-left); projections take the screen size in
// pixels, since a camera does not own the window.
class Camera final : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};
    float depth = 0;  // cameras draw in rising depth order
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    int cullingMask = -1;  // layers drawn, one bit per layer

    static constexpr const char* kMainCameraTag = "MainCamera";

    Rect pixelRect(Vector2 screenSize) const;
    float aspect(Vector2 screenSize) const;
    // World to the camera's own left-handed space (x right, y up, z forward), scale ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix(Vector2 screenSize) const;

    // x and y 0..1 across the viewport rectangle, z the distance in front of the camera.
    Vector3 WorldToViewportPoint(Vector3 position, Vector2 screenSize) const;
    // x and y in pixels from the screen's bottom-left corner, z as above.
    Vector3 WorldToScreenPoint(Vector3 position, Vector2 screenSize) const;
    Vector3 ScreenToViewportPoint(Vector3 position, Vector2 screenSize) const;
    // The world point at distance z in front of the camera under a viewport point.
    Vector3 ViewportToWorldPoint(Vector3 position, Vector2 screenSize) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vector2 position, Vector2 screenSize) const;
    Ray ScreenPointToRay(Vector2 position, Vector2 screenSize) const;
    // Inside the viewport and between the near and far clip planes.
    bool IsVisible(Vector3 position, Vector2 screenSize) const;

    // Runs OnRenderImage of every live component on this camera's object, in component order.
    void renderImageEffects(RenderImage& image);

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main(const Scene& scene);
    static Camera* main(Engine& engine);
    // Every enabled camera on an active object, by rising depth (hierarchy order on ties).
    static std::vector<Camera*> allCameras(const Scene& scene);
    // The camera whose picture fills the screen: the last in depth order that covers the whole
    // screen and clears it (cameras drawn after it only add to its picture), or null.
    static Camera* drawingScreen(const Scene& scene);

    static void describe(Describe<Camera>& d);
};

}  // namespace engine
