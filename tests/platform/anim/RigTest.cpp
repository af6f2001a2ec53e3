/*
 * Checks rig constraints by the poses they leave on scene objects after a frame: a two-bone arm
 * reaching for a goal, and parent and aim constraints that follow weighted sources. A RigBuilder
 * on the root object lists the rig as a layer, and the constraints sit on children of that rig.
 * The solving happens as the world steps, so the tests set targets and weights first, run a frame
 * and then read the transforms.
 */
#include <gtest/gtest.h>

#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/RigBuilder.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(RigWeightTest, WeightsKeepOnlyValuesClampedToTheUnitRange) {
    TestWorld world;
    Rig& rig = world.make<Rig>("rig");
    auto& constraint = world.make<TwoBoneIKConstraint>("arm");
    // Naming std::pair in the first entry is enough to fix the element type of the whole list.
    for (auto [given, kept] : {std::pair{-0.05f, 0.0f}, {0.4f, 0.4f}, {1.05f, 1.0f}}) {
        rig.setWeight(given);
        constraint.setWeight(given);
        EXPECT_EQ(rig.weight(), kept);
        EXPECT_EQ(constraint.weight(), kept);
    }
}

// An arm along +y: shoulder at the origin, elbow at 1, hand at 2, under a rig and builder.
class ArmTest : public ::testing::Test {
protected:
    // Each object is made from the ones above it, so this order has to put the world first and
    // parents before their children.
    TestWorld world;
    GameObject& character = world.object("character");
    RigBuilder& builder = world.add<RigBuilder>(character);
    Rig& rig = world.make<Rig>("rig", &character);
    GameObject& shoulder = world.object("shoulder", &character);
    GameObject& elbow = world.object("elbow", &shoulder);
    GameObject& hand = world.object("hand", &elbow);
    GameObject& goal = world.object("goal");
    TwoBoneIKConstraint& ik = world.make<TwoBoneIKConstraint>("armIK", &rig.gameObject());

    void SetUp() override {
        elbow.transform().setLocalPosition({0, 1, 0});
        hand.transform().setLocalPosition({0, 1, 0});
        ik.root = &shoulder.transform();
        ik.mid = &elbow.transform();
        ik.tip = &hand.transform();
        ik.target = &goal.transform();
        // No frame has run yet, so the constraint has all its bones and its target before the
        // first solve.
        builder.layers = {{&rig}};
    }
};

TEST_F(ArmTest, TwoBoneIKReachesAReachableTarget) {
    // All three lie within the arm's reach of 2, at distances of about 1.41, 1.32 and 1.55.
    for (Vector3 target :
         {Vector3(1, 1, 0), Vector3(0.5f, 0.2f, 1.2f), Vector3(-1.4f, 0.3f, -0.6f)}) {
        goal.transform().setPosition(target);
        world.frame();
        EXPECT_LT(Vector3::Distance(hand.transform().position(), target), 1e-3f);
        // The bones keep their lengths.
        EXPECT_NEAR(
            Vector3::Distance(shoulder.transform().position(), elbow.transform().position()), 1,
            1e-4f);
        EXPECT_NEAR(Vector3::Distance(elbow.transform().position(), hand.transform().position()), 1,
                    1e-4f);
    }
}

TEST_F(ArmTest, AnOutOfReachTargetStraightensTheArmTowardIt) {
    // The goal is 10 away and the arm 2 long, so the hand stops at x = 2.
    goal.transform().setPosition({10, 0, 0});
    world.frame();
    EXPECT_NEAR(hand.transform().position().x, 2, 1e-2f);
    EXPECT_NEAR(hand.transform().position().y, 0, 1e-2f);
}

TEST_F(ArmTest, TheHintChoosesWhichWayTheElbowBends) {
    GameObject& knee = world.object("hint");
    knee.transform().setPosition({0, 1, 5});
    ik.hint = &knee.transform();
    // This goal lies on the line of the resting arm and gives no direction to bend in; the hint at
    // z = 5 supplies it.
    goal.transform().setPosition({0, 1.5f, 0});
    world.frame();
    EXPECT_LT(Vector3::Distance(hand.transform().position(), {0, 1.5f, 0}), 1e-3f);
    // With the hand 1.5 from the shoulder, the elbow sits sqrt(1 - 0.75 * 0.75), about 0.66, off
    // the line, so more than 0.5 along z means it bends toward the hint.
    EXPECT_GT(elbow.transform().position().z, 0.5f);
}

TEST_F(ArmTest, WeightsBlendFromTheRestPoseAndZeroLeavesItAlone) {
    goal.transform().setPosition({2, 0, 0});
    rig.setWeight(0);
    world.frames(3);
    // Compared exactly: at weight 0 the solver may not disturb the pose even by rounding.
    EXPECT_EQ(hand.transform().position(), Vector3(0, 2, 0));
    rig.setWeight(1);
    ik.setWeight(0.5f);
    world.frame();
    const Vector3 half = hand.transform().position();
    // A blend that began from the last frame's result would move closer to the goal each time, so
    // every frame has to start from the rest pose.
    world.frames(5);  // the same blend every frame, no creeping
    EXPECT_LT(Vector3::Distance(hand.transform().position(), half), 1e-4f);
    // The bounds ask only for a pose clearly between rest, x = 0, and full reach, x = 2.
    EXPECT_GT(half.x, 0.3f);
    EXPECT_LT(half.x, 1.9f);
}

TEST(ConstraintTest, ParentFollowsTheWeightedSourcesAndAimLooksAtThem) {
    TestWorld world;
    GameObject& root = world.object("root");
    RigBuilder& builder = world.add<RigBuilder>(root);
    Rig& rig = world.make<Rig>("rig", &root);
    GameObject& hips = world.object("hips");
    GameObject& head = world.object("head");
    GameObject& left = world.object("left");
    GameObject& right = world.object("right");
    left.transform().setPosition({0, 0, 4});
    right.transform().setPosition({4, 0, 0});
    auto& parent = world.make<MultiParentConstraint>("hipsIK", &rig.gameObject());
    parent.constrainedObject = &hips.transform();
    parent.sourceObjects = {{&left.transform(), 0.25f}, {&right.transform(), 0.75f}};
    auto& aim = world.make<MultiAimConstraint>("headIK", &rig.gameObject());
    aim.constrainedObject = &head.transform();
    aim.sourceObjects = {{&right.transform(), 1}};
    builder.layers = {{&rig}};

    world.frame();
    // 0.25 * (0, 0, 4) + 0.75 * (4, 0, 0) = (3, 0, 1).
    EXPECT_LT(Vector3::Distance(hips.transform().position(), {3, 0, 1}), 1e-4f);
    // The head stays at the origin and its only source is on +x, so forward has to turn to +x.
    EXPECT_LT(Vector3::Distance(head.transform().forward(), Vector3::right()), 1e-4f);

    // The weights are then 0.25 and 1, and dividing by their sum of 1.25 gives 0.2 and 0.8, hence
    // (3.2, 0, 0.8).
    parent.sourceObjects[1].weight = 7;  // counts as 1
    world.frame();
    EXPECT_LT(Vector3::Distance(hips.transform().position(), {3.2f, 0, 0.8f}), 1e-4f);
}

}  // namespace
