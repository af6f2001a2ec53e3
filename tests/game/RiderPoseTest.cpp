#include <algorithm>

#include "ShippedCity.h"
#include "bicycle/BicycleController.h"
#include "bicycle/ProceduralIKHandler.h"
#include "platform/input/Input.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Transform;

namespace {

// The rider's pose on the shipped bicycle, read off the rider's bones once the rig has solved:
// level 3 starts on foot, and the player gets on Bicycle0 where it is parked.
class RiderPose : public ShippedCity {
protected:
    void SetUp() override {
        startLevel(3);
        playIntro();
        GameObject& bicycle = find("Players/Bicycle0");
        board(bicycle);
        bicycle_ = bicycle.GetComponent<BicycleController>();
        for (ProceduralIKHandler* handler : world.scene().FindObjectsOfType<ProceduralIKHandler>())
            if (handler->bicycleController.get() == bicycle_) pose_ = handler;
        ASSERT_NE(pose_, nullptr) << "no rider pose on the ridden bicycle";
        world.advance(1);  // settled on its wheels
    }
    // How high the bone stands above the frame's origin, along the frame's up.
    float heightOf(const Transform& bone) {
        return bicycle_->transform().InverseTransformPoint(bone.position()).y;
    }
    const Transform& hips() { return *pose_->hipRange->constrainedObject; }
    const Transform& chest() { return *pose_->chestRange->mid; }

    BicycleController* bicycle_ = nullptr;
    ProceduralIKHandler* pose_ = nullptr;
};

// Space charges the hop and its release jumps: the rider crouches while it charges, springs up
// off the saddle as the bicycle leaves the ground, and sits back down within a second and a half.
TEST_F(RiderPose, TheRiderCrouchesForAHopSpringsUpWithItAndSitsBackDown) {
    const float restHips = heightOf(hips());
    const float restChest = heightOf(chest());
    world.input().keyDown(KeyCode::Space);
    world.advance(0.5f);
    EXPECT_LT(heightOf(hips()), restHips - 0.03f) << "crouched for the hop";
    EXPECT_LT(heightOf(chest()), restChest - 0.05f) << "crouched for the hop";
    world.input().keyUp(KeyCode::Space);
    float highestHips = 0;
    float highestChest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        world.frame();
        highestHips = std::max(highestHips, heightOf(hips()));
        highestChest = std::max(highestChest, heightOf(chest()));
    }
    EXPECT_GT(highestHips, restHips + 0.15f) << "springs up off the saddle";
    EXPECT_GT(highestChest, restChest + 0.15f);
    world.advance(1.5f);
    EXPECT_NEAR(heightOf(hips()), restHips, 0.01f) << "back in the saddle";
    EXPECT_NEAR(heightOf(chest()), restChest, 0.01f);
}

}  // namespace
