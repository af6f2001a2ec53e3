/*
 * Checks that the helicopter gains what a pickup holds, that another flyer leaves the pickup in
 * place, and that it pays only once. The first two tests move the flyer onto the pickup and let
 * the physics step report the contact, while the last calls the trigger handler directly.
 */
#include <gtest/gtest.h>

#include "HelicopterRig.h"
#include "helicopter/CollactableScript.h"
#include "platform/physics/BoxCollider.h"

using engine::GameObject;
using engine::Vector3;
using helicopter_testing::HelicopterRig;
using testing_support::TestWorld;

namespace {

class CollactableScriptTest : public ::testing::Test {
protected:
    CollactableScriptTest() { world.frames(2); }

    // A pickup volume just below the hovering helicopter, which then sinks into it.
    CollactableScript& pickup(CollactableType type, int amount) {
        GameObject& made = world.object("Pickup");
        made.transform().setPosition({0, 44, 0});
        made.AddComponent<engine::BoxCollider>()->isTrigger = true;
        auto& script = world.add<CollactableScript>(made);
        script.collactableType = type;
        script.Amount = amount;
        script.audioClip = helicopter_testing::clip("pickup");
        return script;
    }
    void flyInto(GameObject& flyer) {
        // The flyer is placed right on the pickup; the tenth of a second then lets physics find
        // the overlap and the script answer it.
        flyer.transform().setPosition({0, 44, 0});
        world.advance(0.1f);
    }

    TestWorld world;
    // Installed before the rig is built, so the log is in place before any part of the rig can
    // play a sound.
    helicopter_testing::SoundLog& sounds = helicopter_testing::installSoundLog(world);
    HelicopterRig rig{world};
};

TEST_F(CollactableScriptTest, TheHelicopterTakesWhatThePickupHolds) {
    // Low starting values make the totals easy to read: 0 + 50 rounds, 0 + 6 missiles and 10 + 30
    // of fuel.
    rig.fuel.fuel = 10;
    rig.gun.Ammo_Machinegun = 0;
    rig.gun.Ammo_Missile = 0;
    struct Case {
        CollactableType type;
        int amount;
    };
    for (const Case& c :
         {Case{CollactableType::AmmoMachinegun, 50}, Case{CollactableType::AmmoMissile, 6},
          Case{CollactableType::Gasoline, 30}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The case before left the helicopter where the next pickup will appear, so it goes back
        // up first, and two frames let the move take hold before the new volume is made.
        rig.helicopter.transform().setPosition({0, 50, 0});
        world.frames(2);
        pickup(c.type, c.amount);
        const std::size_t soundsBefore = sounds.played.size();
        flyInto(rig.helicopter);
        EXPECT_EQ(world.scene().Find("Pickup"), nullptr);
        EXPECT_EQ(sounds.played.size(), soundsBefore + 1);
        EXPECT_EQ(sounds.played.back(), "pickup");
    }
    EXPECT_EQ(rig.gun.Ammo_Machinegun, 50);
    EXPECT_EQ(rig.machineGunText.text, "50");
    EXPECT_EQ(rig.gun.Ammo_Missile, 6);
    EXPECT_EQ(rig.missileText.text, "6");
    EXPECT_NEAR(rig.fuel.fuel, 40, 0.5f) << "less what the flight burnt meanwhile";
}

TEST_F(CollactableScriptTest, AnythingButTheHelicopterLeavesItWhereItIs) {
    pickup(CollactableType::AmmoMissile, 5);
    // The car has a body so that it can set off the trigger, and the "Player" tag, which must not
    // be enough to collect.
    GameObject& car = helicopter_testing::box(world, "Car", "Player", {20, 0, 0});
    car.AddComponent<engine::Rigidbody>()->useGravity = false;
    world.frames(2);
    flyInto(car);
    EXPECT_NE(world.scene().Find("Pickup"), nullptr);
    EXPECT_EQ(rig.gun.Ammo_Missile, 20);
}

TEST_F(CollactableScriptTest, ItPaysOnceThoughTouchedTwiceBeforeItGoes) {
    CollactableScript& script = pickup(CollactableType::AmmoMachinegun, 50);
    auto& collider = *rig.helicopter.GetComponent<engine::Collider>();
    // Both calls come before another frame runs, while the pickup object still exists. The rig
    // starts with 240 rounds, so one payment gives 290 and two would give 340.
    script.OnTriggerEnter(collider);
    script.OnTriggerEnter(collider);
    EXPECT_EQ(rig.gun.Ammo_Machinegun, 290);
}

}  // namespace
