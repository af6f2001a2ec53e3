/*
 * Walks a character over a floor and checks its movement against the camera, triggers, steps in
 * the ground, jumping and death. The camera supplies both the direction of the walk and the link
 * to the input, since the character it follows is the one that obeys. Tests hold an axis or key,
 * step the world and read the transform or the velocity that the character's body reports.
 */
#include <gtest/gtest.h>

#include "OnFootFixture.h"
#include "platform/input/Input.h"

using engine::Vector3;

namespace {

// Counts the triggers entered by bodies on its object.
class TriggerCounter : public engine::Behaviour {
public:
    int entered = 0;
    void OnTriggerEnter(engine::Collider& /*other*/) override { ++entered; }
    static void describe(engine::Describe<TriggerCounter>& d) {
        d.field("entered", &TriggerCounter::entered);
    }
};
ENGINE_REGISTER_COMPONENT(TriggerCounter);

class CharacterMovementTest : public OnFootFixture {
protected:
    // Declared before the camera, whose initialiser needs the player; members are initialised in
    // the order of their declaration.
    packages::ThirdPersonCharacter& player = character("Character", Vector3::zero());
    packages::CharacterCamera& camera = cameraFollowing(player);
};

TEST_F(CharacterMovementTest, WalksRelativeToTheCameraAndItsBodyReportsTheWalk) {
    camera.yaw = 90;  // looking along +x
    world.input().setAxisOverride("Vertical", 1);
    steps(50);
    const Vector3 velocity = bodyOf(player).velocity();
    EXPECT_NEAR(velocity.x, player.walkSpeed, 0.05f);
    EXPECT_NEAR(velocity.z, 0, 0.05f);
    // Distance is speed times time, and the tolerance of 0.1 leaves little room for a slow start.
    EXPECT_NEAR(player.transform().position().x, player.walkSpeed * 50 * kStep, 0.1f);
    EXPECT_NEAR(player.transform().position().y, 0, 1e-3f) << "stays on the floor";
    EXPECT_NEAR(player.transform().eulerAngles().y, 90, 1) << "faces where it walks";

    world.input().setAxisOverride("Horizontal", 1);  // right of +x is -z
    world.input().setAxisOverride("Vertical", 0);
    world.input().keyDown(engine::KeyCode::LeftShift);
    steps(10);
    EXPECT_NEAR(bodyOf(player).velocity().z, -player.sprintSpeed, 0.05f);

    // Shift is still down, so this also shows that sprinting without a direction moves nobody.
    world.input().setAxisOverride("Horizontal", 0);
    steps(2);
    EXPECT_NEAR(bodyOf(player).velocity().magnitude(), 0, 1e-3f) << "standing still";
}

TEST_F(CharacterMovementTest, CameraOrbitsBehindTheCharacterAtItsDistance) {
    camera.yaw = 90;
    steps(1);
    const Vector3 pivot = player.transform().position() + Vector3::up() * camera.height;
    // At a yaw of 90 the view runs along +x, so the camera sits 4 back from the pivot on that
    // axis.
    EXPECT_LT(Vector3::Distance(camera.transform().position(), pivot - Vector3::right() * 4),
              1e-3f);
    EXPECT_LT(Vector3::Distance(camera.transform().forward(), Vector3::right()), 1e-3f);
    // The yaw returns to 0, so the view runs along +z. At a distance of 4, a pitch of 30 puts the
    // camera 4 × sin 30 = 2 above the pivot and about 3.46 behind it.
    camera.RotateCamera(-90, 30);  // behind along +z, looking down
    steps(1);
    EXPECT_NEAR(Vector3::Distance(camera.transform().position(), pivot), camera.distance, 1e-3f);
    EXPECT_GT(camera.transform().position().y, pivot.y) << "looking down from above";
    EXPECT_LT(camera.transform().position().z, 0);
}

TEST_F(CharacterMovementTest, WalkingIntoATriggerFiresIt) {
    engine::GameObject& zone = world.object("Zone");
    zone.transform().setPosition({0, 1, 3});
    auto& box = world.add<engine::BoxCollider>(zone);
    box.isTrigger = true;
    // The zone reaches from z = 2.5 to 3.5, clear of the character's starting place at the origin.
    box.size = {2, 2, 1};
    auto& counter = world.add<TriggerCounter>(zone);
    // Standing outside must not count as an entry.
    steps(10);
    EXPECT_EQ(counter.entered, 0);
    world.input().setAxisOverride("Vertical", 1);
    // The walk leads through the whole zone and takes many steps inside it, yet counts as one
    // entry.
    steps(100);
    EXPECT_EQ(counter.entered, 1);
}

TEST_F(CharacterMovementTest, JumpLeavesTheGroundAndLandsAgain) {
    // Lets the character come to rest on the ground before the jump.
    steps(5);
    world.input().keyDown(engine::KeyCode::Space);
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // The peak is recorded on the way, since the height is back at 0 by the end.
        highest = std::max(highest, player.transform().position().y);
    }
    EXPECT_GT(highest, 0.8f);
    EXPECT_NEAR(player.transform().position().y, 0, 1e-3f);
    EXPECT_TRUE(player.grounded());
}

TEST_F(CharacterMovementTest, StepsOntoLowGroundAndKeepsItsHeightWhereThereIsNone) {
    engine::GameObject& kerb = world.object("Kerb");
    // The top lies at 0.15 + 0.15 = 0.3 and the kerb spans z = 3 to 5. A walk of 4 m ends in its
    // middle, and another 2 m leads past its far edge.
    kerb.transform().setPosition({0, 0.15f, 4});
    world.add<engine::BoxCollider>(kerb).size = {4, 0.3f, 2};
    world.input().setAxisOverride("Vertical", 1);
    steps(100);  // 4 m: onto the kerb
    EXPECT_NEAR(player.transform().position().y, 0.3f, 0.01f);
    steps(50);  // off it again
    EXPECT_NEAR(player.transform().position().y, 0, 0.01f);

    // The forward axis is still held, so the character should walk on from z = 0 while its height
    // stays at 3 with no ground to settle on.
    player.transform().setPosition({500, 3, 0});  // beyond the floor
    steps(20);
    EXPECT_NEAR(player.transform().position().y, 3, 1e-3f);
    EXPECT_GT(player.transform().position().z, 0.5f);
}

TEST_F(CharacterMovementTest, OnlyTheCharacterTheCameraFollowsTakesTheInput) {
    // This one has no camera following it, so the shared input must leave it where it stands.
    auto& other = character("Enemy", {5, 0, 0});
    world.input().setAxisOverride("Vertical", 1);
    steps(30);
    EXPECT_GT(player.transform().position().z, 0.5f);
    EXPECT_NEAR(other.transform().position().z, 0, 1e-4f);
}

TEST_F(CharacterMovementTest, DeadCharacterStopsWalking) {
    world.input().setAxisOverride("Vertical", 1);
    steps(10);
    // Damage equal to the remaining health is enough to kill.
    player.TakeDamage(player.health);
    // The position is taken after two steps, so that the stop has taken effect. The axis stays
    // held, which means that the character now stands still because it is dead.
    steps(2);
    const Vector3 where = player.transform().position();
    steps(20);
    EXPECT_LT(Vector3::Distance(player.transform().position(), where), 1e-5f);
    EXPECT_NEAR(bodyOf(player).velocity().magnitude(), 0, 1e-3f);
}

}  // namespace
