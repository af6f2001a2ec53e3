#pragma once

#include <btBulletDynamicsCommon.h>

// Only the physics .cpp files include this.
namespace engine::detail {

// Bullet's dynamics world with ray tests that meet boxes exactly. Bullet casts a ray at any
// convex shape by iterating toward it, which against a box hundreds of metres across (the
// city's ground) misses from a few decimetres and stops centimetres short from half a metre.
// Boxes, alone or inside a body's compound, are tested face by face in their own frame; every
// other shape goes to Bullet's own test. A ray that starts inside a box does not hit it, as a
// ray that starts behind a mesh's faces does not.
class ExactRayWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void rayTest(const btVector3& from, const btVector3& to,
                 RayResultCallback& callback) const override;
};

}  // namespace engine::detail
