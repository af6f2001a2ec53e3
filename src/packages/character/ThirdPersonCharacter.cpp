#include "packages/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "packages/character/CharacterCamera.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace packages {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The part of a direction along the ground, at most 1 long.
Vector3 onGround(Vector3 direction) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.z)) return Vector3::zero();
    return Vector3::ClampMagnitude({direction.x, 0, direction.z}, 1);
}

}  // namespace

void ThirdPersonCharacter::Start() {
    groundHeight_ = transform().position().y;
    for (CharacterCamera* camera : FindObjectsOfType<CharacterCamera>(true))
        if (camera->target.get() == &gameObject()) camera_ = camera;
}

void ThirdPersonCharacter::Update() {
    // A press may fall in a frame without a fixed step: it waits for the next one.
    if (camera_ && engine().hasInput() && engine().input().GetButtonDown("Jump"))
        jumpPressed_ = true;
}

void ThirdPersonCharacter::FixedUpdate() {
    if (dead_) return;
    if (camera_) readPlayerInput();
    const float deltaTime = engine().time().deltaTime();
    const Vector3 position = nextPosition(deltaTime);
    turnTowards(direction_, deltaTime);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->MovePosition(position);
        body->MoveRotation(facing_);
    } else {
        transform().setPositionAndRotation(position, facing_);
    }
    direction_ = Vector3::zero();
    sprint_ = jump_ = false;
}

void ThirdPersonCharacter::Move(Vector3 direction, bool sprint, bool jump) {
    direction_ = onGround(direction);
    sprint_ = sprint;
    jump_ = jump_ || jump;
}

void ThirdPersonCharacter::Face(Vector3 direction) {
    const Vector3 flat = onGround(direction);
    if (flat.magnitude() > 1e-3f) aim_ = flat;
}

void ThirdPersonCharacter::TakeDamage(float amount) {
    if (dead_ || !(amount > 0)) return;
    health -= amount;
    if (health > 0) return;
    dead_ = true;
    onDeath.Invoke(*this);
}

CharacterCamera* ThirdPersonCharacter::followingCamera() const {
    return camera_.get();
}

void ThirdPersonCharacter::readPlayerInput() {
    if (!engine().hasInput()) return;
    const engine::Input& input = engine().input();
    // Forward is where the camera looks, turned flat onto the ground.
    const Quaternion view = Quaternion::Euler(0, camera_->yaw, 0);
    Move(view * Vector3::forward() * input.GetAxis("Vertical") +
             view * Vector3::right() * input.GetAxis("Horizontal"),
         input.GetKey(engine::KeyCode::LeftShift), jumpPressed_);
    jumpPressed_ = false;
}

Vector3 ThirdPersonCharacter::nextPosition(float deltaTime) {
    Vector3 position =
        transform().position() + direction_ * ((sprint_ ? sprintSpeed : walkSpeed) * deltaTime);
    if (jump_ && grounded_) {
        grounded_ = false;
        verticalSpeed_ = jumpSpeed;
    }
    if (!grounded_) {
        verticalSpeed_ -= gravity * deltaTime;
        position.y += verticalSpeed_ * deltaTime;
    }
    // Without ground below (a void, or no physics) a character on its feet keeps its height.
    if (!findGround(position) && grounded_) groundHeight_ = position.y;
    if (grounded_ || (verticalSpeed_ <= 0 && position.y <= groundHeight_)) {
        position.y = groundHeight_;
        grounded_ = true;
        verticalSpeed_ = 0;
    }
    return position;
}

bool ThirdPersonCharacter::findGround(Vector3 position) {
    const Vector3 from = position + Vector3::up() * stepHeight;
    const float reach = 2 * stepHeight + std::max(0.0f, position.y - groundHeight_);
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             scene(), from, Vector3::down(), reach, engine::Physics::kDefaultRaycastLayers,
             engine::QueryTriggerInteraction::Ignore)) {
        if (hit.transform && hit.transform->IsChildOf(transform())) continue;
        groundHeight_ = hit.point.y;
        return true;
    }
    return false;
}

void ThirdPersonCharacter::turnTowards(Vector3 direction, float deltaTime) {
    facing_ = transform().rotation();
    if (aim_.magnitude() > 0) {
        facing_ = Quaternion::LookRotation(aim_);
        aim_ = Vector3::zero();
    } else if (direction.magnitude() > 1e-3f) {
        facing_ = Quaternion::RotateTowards(facing_, Quaternion::LookRotation(direction),
                                            turnSpeed * deltaTime);
    }
}

void ThirdPersonCharacter::describe(engine::Describe<ThirdPersonCharacter>& d) {
    d.field("health", &ThirdPersonCharacter::health)
        .field("onDeath", &ThirdPersonCharacter::onDeath)
        .field("walkSpeed", &ThirdPersonCharacter::walkSpeed)
        .field("sprintSpeed", &ThirdPersonCharacter::sprintSpeed)
        .field("turnSpeed", &ThirdPersonCharacter::turnSpeed)
        .field("jumpSpeed", &ThirdPersonCharacter::jumpSpeed)
        .field("gravity", &ThirdPersonCharacter::gravity)
        .field("stepHeight", &ThirdPersonCharacter::stepHeight)
        .command("TakeDamage", &ThirdPersonCharacter::TakeDamage);
}

ENGINE_REGISTER_COMPONENT(ThirdPersonCharacter);

}  // namespace packages
