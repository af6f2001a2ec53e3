/*
 * Runs a five-state controller inside a TestWorld and checks which state and clip are current
 * after parameters change and time passes. Each test starts from a fresh world, and SetUp gives
 * the animator the same controller. The tests then set parameters, step the world with frame,
 * frames or advance, and read layer 0 back. Play shows its new state at once, while the checks on
 * transitions come after at least one frame.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Idle -> IdleToStart while "Speed" > 0.1, which runs its 0.5 s clip into Ride; Ride back to
// Idle when "Speed" < 0.1; any state -> Crash on the "hit" trigger; Air while "isAirborne".
AnimatorController riderController() {
    AnimatorController controller;
    // The last number of the gear entry is its default, which the first test reads back as 2.
    controller.parameters = {{"Speed", AnimatorParameterType::Float},
                             {"isAirborne", AnimatorParameterType::Bool},
                             {"hit", AnimatorParameterType::Trigger},
                             {"gear", AnimatorParameterType::Int, 0, 2}};
    // The first entry is the state the animator starts in, so Idle has to stay at the front.
    controller.states = {{"Idle", "Idle", 1, true},
                         {"IdleToStart", "", 0.5f, false},
                         {"Ride", "Pedal", 1, true},
                         {"Crash", "Fall", 1, false},
                         {"Air", "Air", 1, true}};
    using Mode = AnimatorConditionMode;
    // IdleToStart has no condition and leaves on its exit time of 1, counted in clip lengths: 0.5
    // s at normal speed.
    controller.transitions = {
        {"Idle", "IdleToStart", {{"Speed", Mode::Greater, 0.1f}}},
        {"IdleToStart", "Ride", {}, true, 1},
        {"Ride", "Idle", {{"Speed", Mode::Less, 0.1f}}},
        {"", "Crash", {{"hit", Mode::If}}},
        {"Ride", "Air", {{"isAirborne", Mode::If}}},
    };
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    TestWorld world;
    // Declared after world because its initializer uses it, and members are initialized in
    // declaration order.
    Animator& animator = world.make<Animator>("rider");
    void SetUp() override { animator.controller = riderController(); }
};

TEST_F(AnimatorTest, StartsInTheFirstStateWithDefaultParameters) {
    EXPECT_EQ(animator.currentStateName(0), "Idle");
    EXPECT_EQ(animator.currentClipName(0), "Idle");
    EXPECT_EQ(animator.GetFloat("Speed"), 0);
    EXPECT_EQ(animator.GetInteger("gear"), 2);
    EXPECT_FALSE(animator.GetBool("isAirborne"));
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTimes) {
    animator.SetFloat("Speed", 3);
    world.frame();
    EXPECT_EQ(animator.currentStateName(0), "IdleToStart");
    EXPECT_EQ(animator.currentClipName(0), "IdleToStart");  // unnamed clip: the state's name
    // 0.4 s is short of the 0.5 s clip; the next 0.2 s brings the total past it.
    world.advance(0.4f);
    EXPECT_EQ(animator.currentStateName(0), "IdleToStart");
    world.advance(0.2f);
    EXPECT_EQ(animator.currentClipName(0), "Pedal");
    animator.SetBool("isAirborne", true);
    world.frame();
    EXPECT_EQ(animator.currentClipName(0), "Air");
}

TEST_F(AnimatorTest, ATriggerFiresOnceFromAnyState) {
    animator.SetTrigger("hit");
    world.frame();
    EXPECT_EQ(animator.currentStateName(0), "Crash");
    // The Crash transition starts from any state, so a trigger that stayed set could be taken
    // again in these frames.
    world.frames(3);
    EXPECT_EQ(animator.currentStateName(0), "Crash");  // consumed: no restart of the state
    EXPECT_LT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateByNameAndUnknownNamesAreLogged) {
    animator.Play("Ride");
    EXPECT_EQ(animator.currentClipName(0), "Pedal");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Ride"));
    // An unknown state name leaves the current state in place and adds one warning.
    animator.Play("Nowhere");
    EXPECT_EQ(animator.currentStateName(0), "Ride");
    animator.SetBool("missing", true);
    animator.SetBool("Speed", true);  // a float, not a bool
    EXPECT_EQ(world.log().count(LogLevel::Warning, "Nowhere"), 1);
    EXPECT_EQ(world.log().count(LogLevel::Warning, "'missing' does not exist"), 1);
    EXPECT_EQ(world.log().count(LogLevel::Warning, "'Speed' is not of the type"), 1);
    // The mistyped SetBool has left the float at its default.
    EXPECT_EQ(animator.GetFloat("Speed"), 0);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsState) {
    animator.setEnabled(false);
    // The value is stored although the animator is disabled, so the first frame after enabling
    // takes the transition.
    animator.SetFloat("Speed", 3);
    world.frames(5);
    EXPECT_EQ(animator.currentStateName(0), "Idle");
    animator.setEnabled(true);
    world.frame();
    EXPECT_EQ(animator.currentStateName(0), "IdleToStart");
}

TEST_F(AnimatorTest, SpeedScalesStateTime) {
    animator.speed = 2;
    // Keeps Ride from falling back to Idle, which it would do below 0.1.
    animator.SetFloat("Speed", 3);
    animator.Play("IdleToStart");
    world.advance(0.3f);  // 0.6 s of a 0.5 s clip
    EXPECT_EQ(animator.currentStateName(0), "Ride");
}

// Asks for a weight of 1.5, beyond the unit range, and puts the layer into the position: layer 0
// gives z = 1.
class FootPlacer : public Behaviour, public AnimatorIKListener {
public:
    int passes = 0;
    void OnAnimatorIK(int layer) override {
        ++passes;
        auto* animator = GetComponent<Animator>();
        animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.5f);
        animator->SetIKPosition(AvatarIKGoal::LeftFoot, {0, 0, layer + 1.0f});
    }
};

TEST_F(AnimatorTest, TheIKPassReachesListenersWithWeightsClamped) {
    // The listener sits on the animator's own object, which is where its GetComponent looks for
    // the Animator.
    FootPlacer& placer = world.add<FootPlacer>(animator.gameObject());
    world.frames(2);
    EXPECT_EQ(placer.passes, 2);
    EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1);
    EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::LeftFoot), Vector3(0, 0, 1));
}

}  // namespace
