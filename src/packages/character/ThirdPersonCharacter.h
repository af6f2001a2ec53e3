#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiEvent.h"

namespace packages {

class CharacterCamera;

// A third-person character of the on-foot package: the player's armed character, and every
// enemy on foot. Its body is a kinematic Rigidbody with a capsule: the character moves it with
// MovePosition, so that the body's velocity is the walking velocity and triggers see it.
// The character a CharacterCamera follows walks by the player's input, relative to that
// camera ("Horizontal"/"Vertical", LeftShift to sprint, "Jump"); any other character walks
// where Move tells it (see EnemyController). It stays on the ground below it, within a step,
// and solid colliders in its way (walls, cars, other characters) stop it: it slides along them.
// Its health and death event are bound by the scene to the level's commands (a kill, or the
// player's own death). A hit makes its body flinch; at death the body falls and its colliders
// stop taking shots.
class ThirdPersonCharacter : public engine::Behaviour {
public:
    // Where shots leave from and aim at, above the feet.
    static constexpr float kChestHeight = 1.3f;

    float health = 100;
    engine::UiEvent<> onDeath;
    float walkSpeed = 2;      // m/s
    float sprintSpeed = 5;    // m/s
    float turnSpeed = 720;    // degrees per second towards where it walks
    float jumpSpeed = 4.5f;   // m/s upwards at take-off
    float gravity = 9.81f;    // m/s² while in the air
    float stepHeight = 0.4f;  // ground this much above or below its feet is walked onto
    float radius = 0.4f;      // kept between its centre and any wall

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The walk for the next fixed step: a world direction on the ground (its length, at most
    // 1, scales the speed), sprinting or not, and a jump from the ground.
    void Move(engine::Vector3 direction, bool sprint, bool jump);
    // Turns the character to face a world direction on the ground at once (aiming).
    void Face(engine::Vector3 direction);
    // Lowers the health; the hit that takes it to 0 or below runs the death event, once.
    void TakeDamage(float amount);
    bool dead() const { return dead_; }
    // True for a moment after a hit that did not kill.
    bool flinching() const;
    bool grounded() const { return grounded_; }
    // The camera that follows this character, or null (enemies, or no camera in the scene).
    CharacterCamera* followingCamera() const;

    static void describe(engine::Describe<ThirdPersonCharacter>& d);

private:
    void readPlayerInput();
    engine::Vector3 nextPosition(float deltaTime);
    // Takes the height of the ground below the position, if there is ground within reach.
    bool findGround(engine::Vector3 position);
    void turnTowards(engine::Vector3 direction, float deltaTime);
    // The part of a walk along the ground that walls leave free: up to them, then along them.
    engine::Vector3 unblocked(engine::Vector3 from, engine::Vector3 walk);
    // How far the walk may go before a wall, and the wall's normal.
    float clearance(engine::Vector3 from, engine::Vector3 walk, engine::Vector3& wallNormal);
    // Leans the body object back while flinching, lays it down once dead.
    void poseBody();
    void fall();

    static constexpr float kFlinchSeconds = 0.35f;

    bool dead_ = false;
    float flinchUntil_ = -1;
    engine::Ref<engine::GameObject> body_;  // the child named "Body", posed on hits
    bool grounded_ = true;
    bool jumpPressed_ = false;  // seen in a frame, taken by the next fixed step
    float verticalSpeed_ = 0;
    float groundHeight_ = 0;
    std::vector<engine::RaycastHit> groundHits_;  // kept, so each step's ground query reuses it
    engine::Vector3 direction_ = engine::Vector3::zero();
    engine::Vector3 aim_ = engine::Vector3::zero();  // faced at once on the next step
    engine::Quaternion facing_;
    bool sprint_ = false;
    bool jump_ = false;
    engine::Ref<CharacterCamera> camera_;
};

}  // namespace packages
