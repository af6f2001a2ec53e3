#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Bounds.h"

namespace engine {
class Camera;
}

namespace app::desktop {

// One camera's view for the GL, and the one place where the game's left-handed axes meet the
// GL's. Camera::projectionMatrix already takes the camera's own space (x right, y up,
// z forward) to GL clip space with depth growing away from the camera, so positions go in
// unchanged; what remains is the winding: the game's front faces wind clockwise seen from
// outside, which apply() tells the GL.
struct CameraView {
    engine::Matrix4x4 view;
    engine::Matrix4x4 projection;
    engine::Matrix4x4 viewProjection;
    engine::Vector3 position;
    engine::Vector3 right, up, forward;
    int x = 0, y = 0, width = 0, height = 0;  // the viewport, pixels from the bottom-left
    float pixelsPerSlope = 0;  // pixels an object spans per metre of its size per metre away

    // Below this many pixels across, an object shows as no more than a speck.
    static constexpr float kSmallestPixels = 1.5f;

    static CameraView of(const engine::Camera& camera, int screenWidth, int screenHeight);
    // Whether objects of at most this radius, wherever they lie within these bounds, all span
    // fewer than kSmallestPixels.
    bool tooSmallToSee(const engine::Bounds& bounds, float radius) const;
    // Viewport, scissor and face culling for this view.
    void apply() const;
};

}  // namespace app::desktop
