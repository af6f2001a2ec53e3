/*
 * Moves a character on foot in fixed steps, and handles its damage and death. Move and Face only
 * store a wish; FixedUpdate turns it into a position and a facing, applies both and clears the
 * walk, so walking on takes a new Move for each step. Positions come from ray queries: clearance
 * measures the room ahead, unblocked slides along walls with it, and findGround sets
 * groundHeight_. TakeDamage works outside the step, and once it sets dead_ the steps do nothing
 * more.
 */
#include "packages/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "packages/character/CharacterCamera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace packages {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The part of a direction along the ground, at most 1 long.
Vector3 onGround(Vector3 direction) {
    // One bad number here would spread into the position and stay there. The y part is not checked
    // because it is dropped.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.z)) return Vector3::zero();
    // Two keys held together give (1, 0, 1), about 1.41 long; clamped to 1, walking diagonally is
    // no faster than walking straight.
    return Vector3::ClampMagnitude({direction.x, 0, direction.z}, 1);
}

// Heights above the feet at which walls are felt: above a step, and at the chest.
constexpr float kKneeHeight = 0.5f;
// A flinch leans the body back this far; a death lays it on its back.
constexpr float kFlinchLean = -15;
constexpr float kFallenLean = -90;

}  // namespace

void ThirdPersonCharacter::Start() {
    // The starting height counts as the ground until a ray finds some.
    groundHeight_ = transform().position().y;
    if (engine::Transform* body = transform().Find("Body")) body_ = &body->gameObject();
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
    // With input present this replaces a direction that others gave through Move since the last
    // step.
    if (camera_) readPlayerInput();
    const float deltaTime = engine().time().deltaTime();
    const Vector3 position = nextPosition(deltaTime);
    // This sets facing_, so it has to run before the rotation is applied below.
    turnTowards(direction_, deltaTime);
    poseBody();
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
    // The last direction given before a step wins, but a jump once asked for is not cancelled by a
    // later Move.
    jump_ = jump_ || jump;
}

void ThirdPersonCharacter::Face(Vector3 direction) {
    const Vector3 flat = onGround(direction);
    // A direction straight up or down has no heading on the ground and leaves the stored aim as it
    // is.
    if (flat.magnitude() > 1e-3f) aim_ = flat;
}

void ThirdPersonCharacter::TakeDamage(float amount) {
    // Written this way round, the test also refuses an amount that is not a number; a negative one
    // cannot heal.
    if (dead_ || !(amount > 0)) return;
    health -= amount;
    if (health > 0) {
        // Another hit during a flinch starts its time afresh.
        flinchUntil_ = engine().time().time() + kFlinchSeconds;
        return;
    }
    // Set before the event runs, so a handler that deals damage again returns at once and cannot
    // cause a second death.
    dead_ = true;
    fall();
    onDeath.Invoke(*this);
}

bool ThirdPersonCharacter::flinching() const {
    return !dead_ && engine().time().time() < flinchUntil_;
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
    // From here jump_ carries the press, and the step clears it: a press in mid-air is used up and
    // not saved for the landing.
    jumpPressed_ = false;
}

Vector3 ThirdPersonCharacter::nextPosition(float deltaTime) {
    const Vector3 from = transform().position();
    Vector3 position =
        from + unblocked(from, direction_ * ((sprint_ ? sprintSpeed : walkSpeed) * deltaTime));
    // A jump is the one way off the ground; without it the height follows groundHeight_ in each
    // step.
    if (jump_ && grounded_) {
        grounded_ = false;
        verticalSpeed_ = jumpSpeed;
    }
    if (!grounded_) {
        // The speed drops before it is applied: at 4.5 m/s and a step of 0.02 s it becomes 4.304,
        // a rise of about 0.086 m.
        verticalSpeed_ -= gravity * deltaTime;
        position.y += verticalSpeed_ * deltaTime;
    }
    // Without ground below (a void, or no physics) a character on its feet keeps its height.
    if (!findGround(position) && grounded_) groundHeight_ = position.y;
    // Landing needs a downward or zero speed, or a ledge found above the feet on the way up would
    // end the jump. With nothing below in the air, the last ground height found still counts.
    if (grounded_ || (verticalSpeed_ <= 0 && position.y <= groundHeight_)) {
        position.y = groundHeight_;
        grounded_ = true;
        verticalSpeed_ = 0;
    }
    return position;
}

bool ThirdPersonCharacter::findGround(Vector3 position) {
    const Vector3 from = position + Vector3::up() * stepHeight;
    // On the ground with a stepHeight of 0.4 the ray starts 0.4 above the feet and is 0.8 long,
    // ending 0.4 below them. In the air the height gained is added, so it still reaches the
    // ground.
    const float reach = 2 * stepHeight + std::max(0.0f, position.y - groundHeight_);
    engine::Physics::RaycastAll(scene(), from, Vector3::down(), groundHits_, reach,
                                engine::Physics::kDefaultRaycastLayers,
                                engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : groundHits_) {
        // The ray starts within the character's own height, so its own colliders must not count as
        // ground.
        if (hit.transform && hit.transform->IsChildOf(transform())) continue;
        groundHeight_ = hit.point.y;
        return true;
    }
    return false;
}

Vector3 ThirdPersonCharacter::unblocked(Vector3 from, Vector3 walk) {
    Vector3 wall;
    const float length = walk.magnitude();
    const float free = clearance(from, walk, wall);
    // A walk of zero length also leaves here, before the division by length.
    if (free >= length) return walk;
    const Vector3 allowed = walk * (free / length);
    // What the wall takes is the part of the rest that runs into it.
    Vector3 along = walk - allowed;
    // For a walk of (0.3, 0, 0.4) with 0.1 of its 0.5 free and a wall normal of (0, 0, -1), the
    // rest is (0.24, 0, 0.32) and the slide keeps (0.24, 0, 0).
    along -= wall * Vector3::Dot(along, wall);
    const float alongLength = along.magnitude();
    Vector3 corner;
    // The slide is measured again from where the first wall stopped the walk, so that it does not
    // run through a second wall in a corner.
    const float alongFree = clearance(from + allowed, along, corner);
    if (alongFree < alongLength) along *= alongFree / alongLength;
    return allowed + along;
}

// The result is at most the walk's length. wallNormal is written only when something shortens the
// walk, so callers may use it only if the result is below that length.
float ThirdPersonCharacter::clearance(Vector3 from, Vector3 walk, Vector3& wallNormal) {
    const float length = walk.magnitude();
    if (!(length > 1e-5f)) return length;
    const Vector3 heading = walk / length;
    // Centre rays at knee and chest, and two at the knee from the shoulders' width, so that a
    // corner passed at an angle is felt too.
    const Vector3 side = Vector3::Cross(Vector3::up(), heading) * (radius * 0.7f);
    // The low probes stay at least 0.1 above stepHeight, or a step the character may walk onto
    // would stop it as a wall.
    const Vector3 knee = from + Vector3::up() * std::max(kKneeHeight, stepHeight + 0.1f);
    const Vector3 probes[] = {knee, from + Vector3::up() * kChestHeight, knee + side, knee - side};
    float free = length;
    for (const Vector3& probe : probes) {
        engine::RaycastHit hit;
        // The ray is longer than the walk by radius, because the centre has to stop that far from
        // the wall: a hit at 0.42 with a radius of 0.4 leaves 0.02.
        if (!engine::Physics::Raycast(scene(), probe, heading, hit, length + radius,
                                      engine::Physics::kDefaultRaycastLayers,
                                      engine::QueryTriggerInteraction::Ignore))
            continue;
        if (hit.transform && hit.transform->IsChildOf(transform())) continue;
        const float room = std::max(0.0f, hit.distance - radius);
        // Only a tighter obstacle replaces the result, so the normal belongs to the nearest one.
        if (room >= free) continue;
        free = room;
        const Vector3 normal{hit.normal.x, 0, hit.normal.z};
        // A flattened normal keeps the slide level. When the surface faces almost straight up or
        // down, the reversed heading takes its place, and unblocked then stops the walk with no
        // slide.
        wallNormal = normal.magnitude() > 1e-3f ? normal.normalized() : -heading;
    }
    return free;
}

void ThirdPersonCharacter::poseBody() {
    engine::GameObject* body = body_.get();
    if (!body || dead_) return;
    body->transform().setLocalRotation(Quaternion::Euler(flinching() ? kFlinchLean : 0.0f, 0, 0));
}

// The pose lasts because FixedUpdate returns early for the dead and does not reach poseBody again.
void ThirdPersonCharacter::fall() {
    if (engine::GameObject* body = body_.get())
        body->transform().setLocalRotation(Quaternion::Euler(kFallenLean, 0, 0));
    // The fallen leave the way free for shots and feet.
    for (const auto& component : gameObject().components())
        if (auto* collider = engine::componentAs<engine::Collider>(*component))
            collider->setEnabled(false);
}

void ThirdPersonCharacter::turnTowards(Vector3 direction, float deltaTime) {
    // Starting from the present rotation lets a character with no aim and no walk keep its facing.
    facing_ = transform().rotation();
    if (aim_.magnitude() > 0) {
        facing_ = Quaternion::LookRotation(aim_);
        // An aim lasts one step and outranks the walk, so a character can shoot one way while
        // walking another; holding it takes repeated Face calls.
        aim_ = Vector3::zero();
    } else if (direction.magnitude() > 1e-3f) {
        // At 720 degrees per second a step of 0.02 s turns at most 14.4 degrees, so turning right
        // round takes 13 steps.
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
        .field("radius", &ThirdPersonCharacter::radius)
        .command("TakeDamage", &ThirdPersonCharacter::TakeDamage);
}

ENGINE_REGISTER_COMPONENT(ThirdPersonCharacter);

}  // namespace packages
