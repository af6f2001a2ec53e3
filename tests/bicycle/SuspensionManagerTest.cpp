#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BicycleRig.h"
#include "bicycle/SuspensionManager.h"

using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using bicycle_testing::steps;
using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The rig's bicycle with its front wheel joint as the fork's spring, a rear swing arm (a
// plain part of the frame, turned by the test), a chain, fork tubes and a rear spring model.
class SuspensionTest : public ::testing::Test {
protected:
    SuspensionTest() : rig(world) {
        addGround(world);
        GameObject& frame = rig.frame().gameObject();
        swingArm = &world.object("SwingArm", &frame);
        swingArm->transform().setLocalPosition({0, 0.1f, -0.3f});
        chain = &world.object("Chain", &frame);
        forkTubes = &world.object("ForkTubes", &frame);
        springModel = &world.object("RearSpring", swingArm);
        springModel->transform().setLocalScale({1, 2, 1});
        suspension = &world.make<SuspensionManager>("Suspension");
        suspension->fSuspension = rig.frontWheel;
        suspension->rSuspension = swingArm;
        suspension->frontSpring = 4000;
        suspension->frontDamper = 80;
        suspension->rearSpring = 3000;
        suspension->rearDamper = 60;
        suspension->chain = chain;
        suspension->frontSuspensionMesh = forkTubes;
        suspension->spring = springModel;
    }
    ConfigurableJoint& frontJoint() { return *rig.frontWheel->GetComponent<ConfigurableJoint>(); }
    // How far the front wheel's centre is from where the frame holds it, along the frame's up.
    float forkTravel() const {
        const Vector3 local =
            rig.frame().InverseTransformPoint(rig.frontWheel->transform().position());
        return std::abs(local.y);
    }
    // The deepest fork travel while the bicycle drops from the given height and settles.
    float deepestTravelDropping(float height) {
        rig.root->transform().setPosition({0, height, 0});  // the wheels with the frame
        rig.activate();
        float deepest = 0;
        for (int i = 0; i < 80; ++i) {
            steps(world, 1);
            deepest = std::max(deepest, forkTravel());
        }
        return deepest;
    }

    TestWorld world;
    BicycleRig rig;
    GameObject *swingArm, *chain, *forkTubes, *springModel;
    SuspensionManager* suspension = nullptr;
};

TEST_F(SuspensionTest, EnabledSpringsTheForkWithASoftLimit) {
    suspension->enable = true;
    suspension->rSuspension = rig.rearWheel;  // a swing arm with a joint
    rig.activate();
    world.frame();
    EXPECT_EQ(suspension->bicycleController.get(), rig.controller);
    const ConfigurableJoint& front = frontJoint();
    EXPECT_EQ(front.yMotion, ConfigurableJointMotion::Limited);
    EXPECT_EQ(front.linearLimit.limit, 0.01f);
    EXPECT_EQ(front.linearLimitSpring.spring, 10000);
    EXPECT_EQ(front.linearLimitSpring.damper, 500);
    EXPECT_EQ(front.yDrive.positionSpring, 4000);
    EXPECT_EQ(front.yDrive.positionDamper, 80);
    const ConfigurableJoint& rear = *rig.rearWheel->GetComponent<ConfigurableJoint>();
    EXPECT_EQ(rear.angularXMotion, ConfigurableJointMotion::Free);
    EXPECT_EQ(rear.angularXDrive.positionSpring, 3000);
    EXPECT_EQ(rear.angularXDrive.positionDamper, 60);
    EXPECT_EQ(suspension->initialSpringScale, Vector3(1, 2, 1));
}

TEST_F(SuspensionTest, DisabledHoldsBothJointsRigid) {
    suspension->rSuspension = rig.rearWheel;
    frontJoint().yMotion = ConfigurableJointMotion::Free;
    rig.activate();
    world.frame();
    EXPECT_EQ(frontJoint().yMotion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(rig.rearWheel->GetComponent<ConfigurableJoint>()->angularXMotion,
              ConfigurableJointMotion::Locked);
}

// Dropped on its wheels, the sprung fork gives way up to its short limit under the frame's
// weight; the rigid one does not give at all.
TEST_F(SuspensionTest, TheForkGivesOnALandingOnlyWhenSprung) {
    suspension->enable = true;
    const float sprung = deepestTravelDropping(0.6f);
    EXPECT_GT(sprung, 0.009f);
    EXPECT_LT(sprung, 0.05f) << "sprung, not loose";
}

TEST_F(SuspensionTest, TheRigidForkDoesNotGive) {
    EXPECT_LT(deepestTravelDropping(0.6f), 0.005f) << "only the solver's give";
}

TEST_F(SuspensionTest, VisualPartsFollowThePhysicalOnes) {
    suspension->enable = true;
    rig.activate();
    swingArm->transform().setLocalRotation(Quaternion::Euler(12, 0, 0));
    rig.controller->cycleGeometry.lowerFork->transform().setLocalRotation(
        Quaternion::Euler(0, 20, 0));
    steps(world, 3);
    const auto& g = rig.controller->cycleGeometry;
    EXPECT_LT(Vector3::Distance(g.fWheelVisual->transform().position(),
                                rig.frontWheel->transform().position()),
              1e-4f);
    EXPECT_LT(Quaternion::Angle(chain->transform().rotation(), swingArm->transform().rotation()),
              0.05f);
    EXPECT_LT(
        Quaternion::Angle(forkTubes->transform().rotation(), g.lowerFork->transform().rotation()),
        0.05f);
}

// The spring model shortens by the swing arm's pitch over 20 degrees, strictly inside 0..20.
TEST_F(SuspensionTest, RearSpringModelShortensOnlyWithinTheArmTravel) {
    struct Case {
        float pitch;
        float height;
    };
    suspension->enable = true;
    rig.activate(false);
    world.frame();
    for (Case c : {Case{10, 1.5f}, Case{5, 1.75f}, Case{19, 1.05f}, Case{0, 1.05f}, Case{20, 1.05f},
                   Case{-10, 1.05f}, Case{15, 1.25f}}) {
        SCOPED_TRACE(c.pitch);
        swingArm->transform().setLocalRotation(Quaternion::Euler(c.pitch, 0, 0));
        world.frame();
        EXPECT_NEAR(springModel->transform().localScale().y, c.height, 1e-3f);
    }
}

TEST_F(SuspensionTest, DisabledLeavesTheVisualPartsAlone) {
    rig.activate();
    const Vector3 visual = rig.controller->cycleGeometry.fWheelVisual->transform().localPosition();
    swingArm->transform().setLocalRotation(Quaternion::Euler(10, 0, 0));
    steps(world, 3);
    EXPECT_EQ(springModel->transform().localScale(), Vector3(1, 2, 1));
    EXPECT_LT(Quaternion::Angle(chain->transform().localRotation(), Quaternion::identity()), 1e-3f);
    EXPECT_EQ(rig.controller->cycleGeometry.fWheelVisual->transform().localPosition(), visual);
}

}  // namespace
