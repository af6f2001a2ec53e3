#pragma once

#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Bounds.h"

namespace engine {
class Material;
}

namespace app::desktop {

class GpuMesh;

// One mesh a camera draws this frame, with what culling and ordering need.
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const engine::Material* material = nullptr;
    engine::Matrix4x4 model;
    engine::Bounds bounds;  // in the world
    float distance = 0;     // squared, from the camera to the middle of the bounds
};

// Opaque meshes nearest first, so that the depth test turns away hidden pixels before they
// are shaded; see-through ones farthest first, so that each blends over what lies behind it.
// Equal distances keep the scene's order, so the picture does not flicker between frames.
void sortFrontToBack(std::vector<DrawItem>& items);
void sortBackToFront(std::vector<DrawItem>& items);

}  // namespace app::desktop
