/*
 * Moves an object along one curve and turns it to face a point on another, at a pace set by
 * elapsed time. OnEnable restarts the clock and takes the first view at once; LateUpdate then adds
 * the frame time and poses by the fraction of the duration gone.
 */
#include "presentation/CameraShot.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace {

using engine::Vector3;

// The point at `progress` (0..1) of a smooth curve through every point, passing each one
// (a Catmull-Rom spline with its ends held).
Vector3 alongCurve(const std::vector<Vector3>& points, float progress) {
    const int last = static_cast<int>(points.size()) - 1;
    if (last <= 0) return points.empty() ? Vector3() : points[0];
    const float scaled = progress * static_cast<float>(last);
    // Held to last - 1 so that progress 1 finishes the final segment: with 4 points, scaled is 3,
    // segment 2 and t 1, which gives points[3].
    const int segment = std::min(static_cast<int>(std::floor(scaled)), last - 1);
    const float t = scaled - static_cast<float>(segment);
    const Vector3 p0 = points[std::max(segment - 1, 0)];
    const Vector3 p1 = points[segment];
    const Vector3 p2 = points[segment + 1];
    const Vector3 p3 = points[std::min(segment + 2, last)];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

void CameraShot::OnEnable() {
    elapsed_ = 0;
    pose(0);
}

void CameraShot::LateUpdate() {
    elapsed_ += engine().time().deltaTime();
    // A duration of zero or less goes straight to the end view.
    pose(duration > 0 ? engine::Mathf::Clamp01(elapsed_ / duration) : 1.0f);
}

void CameraShot::pose(float progress) {
    if (path.empty()) return;
    // Slow at both ends: 0.25 becomes about 0.156, while 0.5 stays 0.5.
    const float eased = progress * progress * (3.0f - 2.0f * progress);
    const Vector3 position = alongCurve(path, eased);
    transform().setPosition(position);
    if (lookAt.empty()) return;
    const Vector3 towards = alongCurve(lookAt, eased) - position;
    // A look point at the camera's own position gives no direction, so the rotation is kept.
    if (towards.sqrMagnitude() > 1e-6f)
        transform().setRotation(engine::Quaternion::LookRotation(towards));
}

void CameraShot::describe(engine::Describe<CameraShot>& d) {
    d.field("path", &CameraShot::path)
        .field("lookAt", &CameraShot::lookAt)
        .field("duration", &CameraShot::duration);
}

ENGINE_REGISTER_COMPONENT(CameraShot);
