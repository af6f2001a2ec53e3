#include <gtest/gtest.h>

#include <algorithm>

#include "BicycleRig.h"
#include "bicycle/CyclistAnimController.h"
#include "bicycle/ProceduralIKHandler.h"
#include "platform/anim/Rig.h"

using bicycle_testing::BicycleRig;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The rig's rider with its constraints and their targets. The bicycle is switched off so that
// the test alone sets its state; the rider is shown again by hand.
class ProceduralIKHandlerTest : public ::testing::Test {
protected:
    ProceduralIKHandlerTest() : rig(world) {
        GameObject& rider = *rig.rider;
        anim = &world.add<CyclistAnimController>(rider);
        handler = &world.add<ProceduralIKHandler>(rider);
        GameObject& riderRig = world.object("RiderRig", &rider);
        world.add<engine::Rig>(riderRig);
        hipTarget = &target("HipTarget", {0, 0.1f, -0.1f});
        chestTarget = &target("ChestTarget", {0, 0.5f, 0.1f});
        headTarget = &target("HeadTarget", {0, 0.8f, 2});
        leftFoot = &target("LeftFootTarget", {-0.1f, -0.6f, 0});
        rightFoot = &target("RightFootTarget", {0.1f, -0.6f, 0});
        auto& hips = world.make<engine::MultiParentConstraint>("HipIK", &riderRig);
        hips.sourceObjects.push_back({&hipTarget->transform(), 1});
        auto& chest = world.make<engine::TwoBoneIKConstraint>("ChestIK", &riderRig);
        chest.target = &chestTarget->transform();
        auto& head = world.make<engine::MultiAimConstraint>("HeadIK", &riderRig);
        head.sourceObjects.push_back({&headTarget->transform(), 1});
        auto& left = world.make<engine::TwoBoneIKConstraint>("LeftFootIK", &riderRig);
        left.target = &leftFoot->transform();
        auto& right = world.make<engine::TwoBoneIKConstraint>("RightFootIK", &riderRig);
        right.target = &rightFoot->transform();
        anim->bicycleController = rig.controller;
        anim->hipIK = &hips.gameObject();
        anim->chestIK = &chest.gameObject();
        anim->headIK = &head.gameObject();
        anim->leftFootIK = &left.gameObject();
        anim->rightFootIK = &right.gameObject();
        handler->hipVerticalOscillation = 30;
        handler->centered = 0.5f;
        rig.controller->steering.oscillationAmount = 0;
        rig.activate(false);
        rig.controller->rb = rig.body;
        rider.SetActive(true);
    }
    GameObject& target(const char* name, Vector3 local) {
        GameObject& made = world.object(name, rig.rider);
        made.transform().setLocalPosition(local);
        return made;
    }
    BicycleController& bicycle() { return *rig.controller; }

    TestWorld world;
    BicycleRig rig;
    CyclistAnimController* anim = nullptr;
    ProceduralIKHandler* handler = nullptr;
    GameObject *hipTarget, *chestTarget, *headTarget, *leftFoot, *rightFoot;
};

TEST_F(ProceduralIKHandlerTest, StartFindsTheConstraintsTargetsAndRestPose) {
    world.frame();
    EXPECT_EQ(handler->bicycleController.get(), rig.controller);
    EXPECT_EQ(handler->hipIKTarget.get(), hipTarget);
    EXPECT_EQ(handler->chestIKTarget.get(), chestTarget);
    EXPECT_EQ(handler->headIKTarget.get(), headTarget);
    EXPECT_EQ(handler->leftFootIKTarget.get(), leftFoot);
    EXPECT_EQ(handler->rightFootIKTarget.get(), rightFoot);
}

TEST_F(ProceduralIKHandlerTest, WeightsFollowEffortAndSpeedWithinTheirRanges) {
    handler->chestIKRange = {0.3f, 1};
    handler->hipIKRange = {0, 0.5f};
    handler->headIKRange = {0.2f, 0.6f};
    bicycle().pickUpSpeed = 0.1f;
    world.frame();
    world.frame();
    EXPECT_FLOAT_EQ(handler->chestRange->weight(), 0.3f);
    EXPECT_FLOAT_EQ(handler->hipRange->weight(), 0.1f);
    EXPECT_FLOAT_EQ(handler->headRange->weight(), 0.2f) << "standing still";
    bicycle().pickUpSpeed = 0.8f;
    world.frame();
    EXPECT_FLOAT_EQ(handler->chestRange->weight(), 0.8f);
    EXPECT_FLOAT_EQ(handler->hipRange->weight(), 0.5f);
}

TEST_F(ProceduralIKHandlerTest, ARolledFrameShiftsHipsAndChestSideways) {
    rig.frame().setRotation(Quaternion::Euler(0, 0, 20));
    world.advance(2);
    const float shift = 0.43676f * handler->centered;  // tan 20 × 1.2
    EXPECT_NEAR(hipTarget->transform().localPosition().x, shift, 1e-3f);
    EXPECT_NEAR(chestTarget->transform().localPosition().x, shift, 1e-3f);
}

// With the crank at its top the hips sit lowest by a thousandth of the bob; nose up the bob
// grows by the climb in degrees, up to half as much again, and nose down it stays as set.
TEST_F(ProceduralIKHandlerTest, NoseUpTheHipsBobDeeperUpToHalfAgain) {
    const struct {
        float bob;
        float pitch;
        float deepest;
    } cases[] = {{30, 0, 30}, {30, 350, 40}, {4, 350, 6}, {30, 10, 30}};
    rig.controller->steering.oscillationAmount = 1;
    rig.controller->crankSpeed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bob << " at pitch " << c.pitch);
        handler->hipVerticalOscillation = c.bob;
        handler->initialHipVerticalOscillation = c.bob;
        rig.frame().setRotation(Quaternion::Euler(c.pitch, 0, 0));
        world.frame();
        world.frame();  // the pitch of one frame sets the bob of the next
        EXPECT_NEAR(handler->hipOffset.y - hipTarget->transform().localPosition().y,
                    0.001f * c.deepest, 1e-5f);
    }
}

// A bump drops the fork 2 cm in a frame: the frame falls away under the rider, whose chest
// stays up by the damping amount times at most 5 mm, however hard the damping follows it.
TEST_F(ProceduralIKHandlerTest, AForkDropLeavesTheChestUpByACappedAmount) {
    handler->bodyDampingProperties.useBodyDamping = true;
    handler->bodyDampingProperties.chestDampTime = 1000;
    handler->bodyDampingProperties.chestDampAmount = 4;
    handler->bodyDampingProperties.impactDamping = 0.1f;
    world.frames(3);
    const float riding = chestTarget->transform().localPosition().y;
    engine::Transform& fork = bicycle().cycleGeometry.lowerFork->transform();
    fork.setLocalPosition(fork.localPosition() - Vector3(0, 0.02f, 0));
    world.frame();
    EXPECT_NEAR(chestTarget->transform().localPosition().y - riding, 4 * 0.005f, 1e-5f);
}

// The head leans back 3 m over half a second of a powered wheelie, and comes forward at half
// that pace once it ends.
TEST_F(ProceduralIKHandlerTest, AWheelieLeansTheHeadBackAndReturns) {
    const auto headZ = [&] { return headTarget->transform().localPosition().z; };
    bicycle().wheelieInput = true;
    bicycle().wheeliePower = 120;
    world.advance(0.25f);
    EXPECT_NEAR(headZ(), 2 - 1.5f, 0.1f) << "halfway back";
    world.advance(0.25f);
    EXPECT_NEAR(headZ(), 2 - 3, 1e-4f);
    bicycle().wheelieInput = false;
    world.advance(0.5f);
    EXPECT_NEAR(headZ(), 2 - 1.5f, 0.1f) << "halfway forward";
    world.advance(0.52f);
    EXPECT_NEAR(headZ(), 2, 1e-4f);
}

}  // namespace
