#pragma once

#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/math/Vector3.h"

namespace engine {

struct NavMeshGeometry;

// A box, in its object's local space, that the scene's navigation mesh is built from: ground
// to walk on (its top), or with walkable off an obstacle that only blocks.
class NavMeshWalkable final : public Component {
public:
    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();
    bool walkable = true;

    void appendTo(NavMeshGeometry& geometry) const;

    static void describe(Describe<NavMeshWalkable>& d);
};

}  // namespace engine
