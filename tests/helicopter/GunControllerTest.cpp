/*
 * Fires the helicopter's machine gun and missiles through direct calls, the cockpit's firing state
 * and the mouse, then compares ammunition, read-outs, sounds and projectiles in the scene. The rig
 * supplies known intervals, 0.1 s for the gun and 0.5 s for missiles, and each test moves time
 * around them. Shots change shared counts on the one gun, so tests with several cases compare
 * against counts taken at the start of each case.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HelicopterRig.h"
#include "helicopter/BulletScript.h"
#include "helicopter/HelicopterSystemManager.h"
#include "helicopter/MissileScript.h"

using engine::Color;
using engine::Vector3;
using helicopter_testing::HelicopterRig;
using testing_support::TestWorld;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

class GunControllerTest : public ::testing::Test {
protected:
    // Past the first interval, so that both weapons may fire at once.
    GunControllerTest() { world.advance(1.0f); }

    int live(bool missiles) {
        return static_cast<int>(missiles ? world.scene().FindObjectsOfType<MissileScript>().size()
                                         : world.scene().FindObjectsOfType<BulletScript>().size());
    }
    // Counts by clip name, so gun, missile and reload sounds can share one log.
    int played(const std::string& name) {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), name));
    }

    TestWorld world;
    // The log replaces the audio before the rig is built, so the rig's sources exist only under
    // the log.
    helicopter_testing::SoundLog& sounds = helicopter_testing::installSoundLog(world);
    HelicopterRig rig{world};
};

TEST_F(GunControllerTest, StartShowsBothCounts) {
    EXPECT_EQ(rig.machineGunText.text, "240");
    EXPECT_EQ(rig.missileText.text, "20");
}

TEST_F(GunControllerTest, LastBulletTurnsTheReadOutRedAndLaterPressesDoNothing) {
    rig.gun.Ammo_Machinegun = 1;
    rig.gun.Fire_MachineGun();
    EXPECT_EQ(rig.machineGunText.text, "0");
    EXPECT_EQ(rig.machineGunText.color, kRed);
    EXPECT_EQ(played("machinegun"), 1);
    EXPECT_EQ(live(false), 1);
    // Each press comes 0.2 s after the last, beyond the 0.1 s interval, so only the empty magazine
    // can refuse it. Sixteen of them also let 3.2 s pass, longer than the bullet lives.
    for (int press = 0; press < 16; ++press) {
        world.advance(0.2f);
        rig.gun.Fire_MachineGun();
    }
    EXPECT_EQ(rig.gun.Ammo_Machinegun, 0);
    EXPECT_EQ(played("machinegun"), 1) << "an empty gun makes no sound";
    EXPECT_EQ(live(false), 0) << "the one bullet has run out of life";
}

TEST_F(GunControllerTest, ShotsAreGatedByTheInterval) {
    rig.gun.Fire_MachineGun();
    // No time has passed since the first call, so this one is refused and the count stays at 239.
    rig.gun.Fire_MachineGun();
    EXPECT_EQ(rig.gun.Ammo_Machinegun, 239);
    world.advance(0.05f);
    rig.gun.Fire_MachineGun();
    EXPECT_EQ(rig.gun.Ammo_Machinegun, 239);
    // Together with the 0.05 s before, 0.15 s have gone by since the first shot, so the gun may
    // fire again.
    world.advance(0.1f);
    rig.gun.Fire_MachineGun();
    EXPECT_EQ(rig.gun.Ammo_Machinegun, 238);
    EXPECT_EQ(rig.machineGunText.text, "238");
    EXPECT_EQ(live(false), 2);
}

TEST_F(GunControllerTest, BulletsLeaveTheMuzzleAlongItsAim) {
    // A quarter turn to the right points the muzzle along +x while the helicopter still faces +z,
    // so the test can tell the two directions apart.
    rig.muzzle.setLocalEulerAngles({0, 90, 0});
    rig.gun.Fire_MachineGun();
    BulletScript* bullet = world.scene().FindObjectOfType<BulletScript>();
    ASSERT_NE(bullet, nullptr);
    // Compared before a frame runs, while the bullet is still where it was made.
    EXPECT_LT(Vector3::Distance(bullet->transform().position(), rig.muzzle.position()), 1e-4f);
    EXPECT_NEAR(bullet->transform().eulerAngles().y, 90, 1e-3f);
    world.frames(3);
    const Vector3 velocity = bullet->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.x, 100, 1) << "an impulse of 100 on a body of mass 1";
    EXPECT_NEAR(velocity.z, 0, 1);
}

TEST_F(GunControllerTest, MissilesAlternateLaunchersStartingWithTheSecond) {
    const engine::Transform* expected[] = {&rig.launcher1, &rig.launcher0, &rig.launcher1,
                                           &rig.launcher0};
    for (const engine::Transform* launcher : expected) {
        // Both flashes are cleared first, so one that is playing afterwards must belong to this
        // shot.
        rig.flash0.Stop(true);
        rig.flash1.Stop(true);
        // Slightly more than the missile interval of 0.5 s, so no shot is refused.
        world.advance(0.6f);
        rig.gun.Fire_Missile();
        std::vector<MissileScript*> missiles = world.scene().FindObjectsOfType<MissileScript>();
        ASSERT_FALSE(missiles.empty());
        const Vector3 at = missiles.back()->transform().position();
        EXPECT_LT(Vector3::Distance(at, launcher->position()), 1e-4f);
        EXPECT_EQ(rig.flash1.isPlaying(), launcher == &rig.launcher1);
        EXPECT_EQ(rig.flash0.isPlaying(), launcher == &rig.launcher0);
    }
    // The index counts shots and does not wrap to 0 or 1: four shots leave it at 4. Starting with
    // the second launcher matches odd counts choosing launcher1 and even ones launcher0.
    EXPECT_EQ(rig.gun.Missile_Firing_Point_Index, 4);
    EXPECT_EQ(rig.missileText.text, "16");
    EXPECT_EQ(played("missile"), 4);
}

TEST_F(GunControllerTest, PickupsRefillAndColourTheReadOutGreen) {
    // Firing the last round turns the read-out red first, so the pickup has to change the colour
    // and not merely keep it.
    rig.gun.Ammo_Machinegun = 1;
    rig.gun.Fire_MachineGun();
    rig.gun.Add_Ammo_MachineGun(50, helicopter_testing::clip("reload"));
    EXPECT_EQ(rig.machineGunText.text, "50");
    EXPECT_EQ(rig.machineGunText.color, kGreen);
    rig.gun.Add_Ammo_Missile(4, helicopter_testing::clip("reload"));
    // 20 + 4 gives 24, so a pickup may go above the starting count.
    EXPECT_EQ(rig.missileText.text, "24");
    EXPECT_EQ(rig.missileText.color, kGreen);
    EXPECT_EQ(played("reload"), 2);
}

TEST_F(GunControllerTest, TheCockpitFiringStateFiresEachPhysicsStep) {
    struct Case {
        int state;
        bool bullets, missiles;
    };
    for (const Case& c : {Case{1, true, false}, Case{-1, false, true}, Case{2, false, false},
                          Case{0, false, false}}) {
        SCOPED_TRACE(c.state);
        const int bulletsBefore = rig.gun.Ammo_Machinegun, missilesBefore = rig.gun.Ammo_Missile;
        rig.cockpit.SetFiringState(c.state);
        world.advance(1.0f);
        // Back to 0 before the counts are read, so no weapon keeps firing into the next case.
        rig.cockpit.SetFiringState(0);
        EXPECT_EQ(rig.gun.Ammo_Machinegun < bulletsBefore, c.bullets);
        EXPECT_EQ(rig.gun.Ammo_Missile < missilesBefore, c.missiles);
        // One shot per interval, on the first frame past it.
        if (c.bullets) {
            // One second holds ten intervals of 0.1 s, but each shot waits for the first step past
            // its interval, so the total may fall short; 8 to 10 pass.
            EXPECT_NEAR(bulletsBefore - rig.gun.Ammo_Machinegun, 9, 1);
        }
        if (c.missiles) {
            EXPECT_NEAR(missilesBefore - rig.gun.Ammo_Missile, 2, 1);
        }
    }
}

TEST_F(GunControllerTest, TheMouseFiresOnlyOnTheKeyboardScheme) {
    auto& manager = world.add<HelicopterSystemManager>(rig.helicopter);
    for (ControllerType scheme : {ControllerType::Mobile, ControllerType::KeyboardMouse}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        manager.controllerType = scheme;
        const bool fires = scheme == ControllerType::KeyboardMouse;
        const int bullets = rig.gun.Ammo_Machinegun, missiles = rig.gun.Ammo_Missile;
        // The gun fires while the left button is held, whereas a missile waits for the right
        // button to come up, so the two halves of the test check at different moments.
        world.input().mouseButtonDown(0);
        world.advance(0.5f);
        world.input().mouseButtonUp(0);
        world.frame();
        EXPECT_EQ(rig.gun.Ammo_Machinegun < bullets, fires);
        // Clears the missile interval, so that only the scheme and the button decide whether one
        // leaves.
        world.advance(1.0f);
        world.input().mouseButtonDown(1);
        world.frames(3);
        EXPECT_EQ(rig.gun.Ammo_Missile, missiles) << "a missile leaves when the button is released";
        world.input().mouseButtonUp(1);
        world.frame();
        EXPECT_EQ(rig.gun.Ammo_Missile, fires ? missiles - 1 : missiles);
    }
}

}  // namespace
