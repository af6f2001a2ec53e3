/*
 * Forwards stepping and gravity access to the Bullet world it owns, which is built for the given
 * scene.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : world_(std::make_unique<detail::BulletWorld>(scene)) {}

// Defined here, where BulletWorld is a complete type, as unique_ptr's deleter requires.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float step) {
    world_->step(step);
}

Vector3 PhysicsWorld::gravity() const {
    return world_->gravity;
}

void PhysicsWorld::setGravity(Vector3 value) {
    world_->gravity = value;
}

}  // namespace engine
