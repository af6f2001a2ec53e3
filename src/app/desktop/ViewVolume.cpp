#include "app/desktop/ViewVolume.h"

#include <cmath>

namespace app::desktop {

ViewVolume ViewVolume::of(const engine::Matrix4x4& m) {
    // Each clip plane is the last row plus or minus one of the others (x, y, then depth).
    ViewVolume volume;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            Plane& plane = volume.planes_[static_cast<std::size_t>(axis * 2 + side)];
            plane.normal = {m(3, 0) + sign * m(axis, 0), m(3, 1) + sign * m(axis, 1),
                            m(3, 2) + sign * m(axis, 2)};
            plane.offset = m(3, 3) + sign * m(axis, 3);
        }
    return volume;
}

bool ViewVolume::mayShow(const engine::Bounds& box) const {
    const engine::Vector3 half = box.extents();
    for (const Plane& plane : planes_) {
        const engine::Vector3 n = plane.normal;
        const float reach =
            std::abs(n.x) * half.x + std::abs(n.y) * half.y + std::abs(n.z) * half.z;
        if (engine::Vector3::Dot(n, box.center) + plane.offset + reach < 0) return false;
    }
    return true;
}

engine::Bounds worldBounds(const engine::Bounds& local, const engine::Matrix4x4& m) {
    // The centre moves with the matrix; each world half-extent gathers the local ones through
    // the absolute values of the rotation and scale.
    const engine::Vector3 centre = m.MultiplyPoint3x4(local.center);
    const engine::Vector3 half = local.extents();
    engine::Vector3 reach;
    for (int row = 0; row < 3; ++row) {
        const float r = std::abs(m(row, 0)) * half.x + std::abs(m(row, 1)) * half.y +
                        std::abs(m(row, 2)) * half.z;
        (row == 0 ? reach.x : row == 1 ? reach.y : reach.z) = r;
    }
    return {centre, reach * 2.0f};
}

}  // namespace app::desktop
