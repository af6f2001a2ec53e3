/*
 * Plays a new player's whole way from the boot scene to the gameplay scene within one ScreenWorld,
 * tapping the button that leads on from each screen. The store is checked only at the end, so
 * every value in it must have survived the scene changes in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreenWorld.h"
#include "frontend/LevelSelection.h"

namespace {

using frontend_testing::ScreenWorld;

// Waits until the scene is up and its loading panel lets the tap through, then taps the
// button, as a player would.
void pressOn(ScreenWorld& screens, const std::string& scene, const char* button) {
    // Gives up after 1200 frames. The scene is compared first, because button names such as
    // SelectButton occur in more than one scene and a tap must not land in the wrong one.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (screens.sceneName() == scene && screens.click(button)) return;
        screens.world().frame();
    }
    FAIL() << scene << ": " << button << " never took a tap";
}

TEST(LaunchPath, AFreshStoreRunsFromTheBootSceneIntoTheChosenLevel) {
    ScreenWorld screens;
    // Static, so a level chosen by another test in this process could otherwise hide a missing
    // choice here.
    LevelSelection::LevelNo = 0;
    screens.open("Boot");
    screens.advance(4.0f + 6.1f);  // both splashes
    pressOn(screens, "Splash", "AcceptButton");
    screens.advance(1.1f);
    ASSERT_EQ(screens.sceneName(), "Profile");
    screens.type("NameField", "Ann");
    pressOn(screens, "Profile", "ContinueButton");
    screens.advance(1.1f);
    pressOn(screens, "DailyReward", "ClaimButton");
    pressOn(screens, "DailyReward", "CollectButton");
    pressOn(screens, "Mainmenu", "PlayButton");
    pressOn(screens, "Garage", "SelectButton");
    pressOn(screens, "GunSelect", "SelectButton");
    pressOn(screens, "Mode", "StoryModeButton");
    // The third level is locked in a fresh store, so its video unlock has to come before the level
    // button.
    pressOn(screens, "Level", "Unlock3Button");
    pressOn(screens, "Level", "Level3Button");
    screens.advance(4.2f);

    EXPECT_EQ(screens.sceneName(), "Gameplay");
    // Level buttons count from 1 and LevelNo from 0.
    EXPECT_EQ(LevelSelection::LevelNo, 2);
    EXPECT_EQ(screens.store().GetString("name"), "Ann");
    EXPECT_EQ(screens.store().GetInt("TotalCash"), 100);
    EXPECT_EQ(screens.store().GetInt("CurrentDay"), 1);
    EXPECT_TRUE(screens.device().parseGeneral(screens.store().GetString("LastClaimTime")));
    EXPECT_EQ(screens.store().GetInt("Vehicle0"), 1);
    EXPECT_EQ(screens.store().GetInt("Gun0"), 1);
    EXPECT_EQ(screens.store().GetInt("dayunlock3"), 1);
    EXPECT_EQ(screens.log().count(engine::LogLevel::Error), 0);
}

}  // namespace
