/*
 * Checks which transform the camera follows as the walker, the bicycle and the ragdoll take turns.
 * Each test changes the state by hand, through the walker, the prefab or the dislodged flag, runs
 * frames so that the switch can react, and then compares camera->target with the transform it
 * expects.
 */
#include <gtest/gtest.h>

#include "BicycleRig.h"
#include "bicycle/BicycleCamera.h"
#include "bicycle/BicycleStatus.h"
#include "bicycle/TPSCamSwitch.h"

using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using bicycle_testing::steps;
using engine::GameObject;
using testing_support::TestWorld;

namespace {

// A parked camera (switched off so that it stays put), the rig's bicycle with its status and
// a ragdoll template, and the walking character beside it.
class CameraSwitchTest : public ::testing::Test {
protected:
    CameraSwitchTest() : rig(world) {
        addGround(world);
        camera = &world.make<BicycleCamera>("Camera");
        camera->setEnabled(false);
        status = &world.add<BicycleStatus>(rig.frame().gameObject());
        GameObject& ragdoll = world.scene().CreateTemplate("Ragdoll");
        // The tests look this child up by name as the camera's target during a throw-off.
        world.scene().CreateTemplate("mixamorig:Hips", &ragdoll.transform());
        status->ragdollPrefab = &ragdoll;
        walker = &world.object("Walker");
        cameraSwitch = &world.make<TPSCamSwitch>("CameraSwitch");
        cameraSwitch->cyclist = rig.rider;
        cameraSwitch->externalCharacter = walker;
        rig.activate();
    }
    engine::Transform* target() const { return camera->target.get(); }
    // Sets the flag directly instead of staging a crash. The one frame brings in the ragdoll;
    // callers run another before they check the target, so the result does not hang on which
    // component updates first.
    void throwOff() {
        status->dislodged = true;
        world.frame();
    }

    TestWorld world;
    BicycleRig rig;
    BicycleCamera* camera = nullptr;
    BicycleStatus* status = nullptr;
    GameObject* walker = nullptr;
    TPSCamSwitch* cameraSwitch = nullptr;
};

TEST_F(CameraSwitchTest, FollowsTheWalkerWhileItIsOutElseTheBicycle) {
    world.frame();
    EXPECT_EQ(cameraSwitch->bicycleCamera.get(), camera);
    EXPECT_EQ(cameraSwitch->bicycleStatus.get(), status);
    EXPECT_EQ(target(), &walker->transform());
    walker->SetActive(false);
    world.frame();
    EXPECT_EQ(target(), &rig.frame()) << "the frame the rider sits on";
}

TEST_F(CameraSwitchTest, FollowsTheRagdollsHipsWhileThrownOff) {
    walker->SetActive(false);
    throwOff();
    // Stops the test here if no ragdoll was made, since the lines below dereference it.
    ASSERT_TRUE(status->instantiatedRagdoll);
    world.frame();
    EXPECT_EQ(target(), status->instantiatedRagdoll->transform().Find("mixamorig:Hips"));
    status->dislodged = false;
    steps(world, 2);
    EXPECT_EQ(target(), &rig.frame()) << "back on the bicycle";
}

TEST_F(CameraSwitchTest, WithoutAWalkerKeepsToTheBicycleUntilAThrowOff) {
    cameraSwitch->externalCharacter = nullptr;
    world.frame();
    EXPECT_EQ(target(), &rig.frame());
    throwOff();
    world.frame();
    EXPECT_EQ(target(), status->instantiatedRagdoll->transform().Find("mixamorig:Hips"));
}

TEST_F(CameraSwitchTest, ARagdollWithoutHipsLeavesTheTargetAlone) {
    GameObject& plain = world.scene().CreateTemplate("PlainRagdoll");
    // Must be replaced before throwOff, which copies whichever prefab is set at that moment.
    status->ragdollPrefab = &plain;
    cameraSwitch->externalCharacter = nullptr;
    // Puts the target on the frame first, so the final check shows that it was kept and not merely
    // never set.
    world.frame();
    throwOff();
    world.frame();
    EXPECT_EQ(target(), &rig.frame());
}

}  // namespace
