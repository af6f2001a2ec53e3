#pragma once

#include <memory>

#include "platform/core/SceneSystem.h"
#include "platform/math/Vector3.h"

namespace engine {

class Scene;
namespace detail {
class BulletWorld;
}

// The scene's physics: reached with scene.system<PhysicsWorld>(). Each fixed step, after
// FixedUpdate, it
//   1. applies new, changed and removed bodies, colliders and joints, the bodies' settings
//      and any transform moved by code since the last step (a teleport);
//   2. runs the wheel colliders and sets the joints' drives;
//   3. steps the simulation once by the fixed step;
//   4. applies drag, moves the transforms to their bodies, reads the joints' forces;
//   5. sends trigger enter/exit and collision enter notifications. Handlers may change
//      anything; what they change takes effect in the next step.
class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void fixedStep(float step) override;

    Vector3 gravity() const;
    void setGravity(Vector3 value);

    detail::BulletWorld& bullet() { return *world_; }

private:
    std::unique_ptr<detail::BulletWorld> world_;
};

}  // namespace engine
