#pragma once

#include <array>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Bounds.h"

namespace app::desktop {

// What a camera can see: the six planes of its view-projection, so that whatever lies wholly
// outside them is not sent to the GL at all.
class ViewVolume {
public:
    // The planes of GL clip space (-w..w on every axis) carried back into the world.
    static ViewVolume of(const engine::Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane: a box across a corner of the
    // view still counts, as drawing it is cheaper than a finer test.
    bool mayShow(const engine::Bounds& box) const;

private:
    struct Plane {
        engine::Vector3 normal;  // pointing inwards
        float offset = 0;        // inside where dot(normal, p) + offset >= 0
    };
    std::array<Plane, 6> planes_{};
};

// A box in an object's own space, placed in the world: the box around its eight corners.
engine::Bounds worldBounds(const engine::Bounds& local, const engine::Matrix4x4& localToWorld);

}  // namespace app::desktop
