/*
 * Tests which levels the selection screen opens, how a video unlock changes that, and how a choice
 * leads to the gameplay scene. Locks depend on two kinds of store key, one for completed levels
 * and one for video unlocks, and the tests set these before opening the scene. A choice shows the
 * loading panel and an advert at once but changes the scene only after a delay, so the later tests
 * advance time in steps around that moment. The chosen level is held in the static LevelNo, which
 * the fixture resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "frontend/LevelSelection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

using engine::AdvertKind;
using frontend_testing::ScreenWorld;

class LevelSelectScreen : public ::testing::Test {
protected:
    ScreenWorld screens;

    void SetUp() override { LevelSelection::LevelNo = 0; }

    // Which of the five level buttons show no lock.
    std::vector<bool> open() {
        // The first button counts as open because it has no Lock child at all; the other four have
        // one, which is shown or hidden.
        std::vector<bool> unlocked{!screens.object("Level1Button").transform().Find("Lock")};
        for (int n = 2; n <= 5; ++n)
            unlocked.push_back(!screens.isActive("Level" + std::to_string(n) + "Button/Lock"));
        return unlocked;
    }
    // Counts exact "scene" lines in the event log, so repeated loads of one scene show up where
    // the current scene name would not reveal them.
    int loads(const std::string& scene) {
        const auto& lines = screens.events().lines;
        return static_cast<int>(std::count(lines.begin(), lines.end(), "scene " + scene));
    }
};

TEST_F(LevelSelectScreen, AFreshInstallOpensOnlyTheFirstLevel) {
    // Stops time beforehand to show that opening the screen sets it running again.
    screens.engine().setTimeScale(0);
    screens.open("Level");
    EXPECT_EQ(open(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(screens.text("Coins/Value"), "0");
    EXPECT_EQ(screens.engine().time().timeScale(), 1.0f);
    EXPECT_EQ(screens.engine().targetFrameRate, 0);
    EXPECT_EQ(screens.engine().sleepTimeout, -1);
}

TEST_F(LevelSelectScreen, CompletingALevelOpensTheNextOne) {
    struct Case {
        // Counts from 0, while the buttons count from 1: completing 1, the second level, opens the
        // third button. Only that next level opens, so the second stays locked in this case.
        int completed;  // LevelNo
        std::vector<bool> open;
    };
    const Case cases[] = {
        {0, {true, true, false, false, false}},
        {1, {true, false, true, false, false}},
        {3, {true, false, false, false, true}},
        {4, {true, false, false, false, false}},  // the last level opens nothing
    };
    for (const Case& c : cases) {
        // A world for each case, since completion keys left by an earlier case would open more
        // levels. The fixture's open reads its own world, so the locks are collected again here.
        ScreenWorld fresh;
        fresh.store().SetInt("Level" + std::to_string(c.completed), 1);
        fresh.open("Level");
        std::vector<bool> unlocked{true};
        for (int n = 2; n <= 5; ++n)
            unlocked.push_back(!fresh.isActive("Level" + std::to_string(n) + "Button/Lock"));
        EXPECT_EQ(unlocked, c.open) << "Level" << c.completed;
    }
}

TEST_F(LevelSelectScreen, VideoUnlocksSavedEarlierStayOpen) {
    // These keys carry the number of the button, counted from 1, unlike the keys for completed
    // levels.
    screens.store().SetInt("dayunlock3", 1);
    screens.store().SetInt("dayunlock5", 1);
    screens.open("Level");
    EXPECT_EQ(open(), (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(LevelSelectScreen, AVideoUnlockOpensTheLevelAtOnceAndOnlyOnce) {
    screens.open("Level");
    ASSERT_TRUE(screens.click("Unlock4Button"));
    EXPECT_EQ(screens.advertCount(AdvertKind::Rewarded), 1);
    EXPECT_EQ(screens.store().GetInt("dayunlock4"), 1);
    EXPECT_EQ(open(), (std::vector<bool>{true, false, false, true, false}));

    // Calls the unlock again without its button; the advert count must stay at one for a level
    // already open.
    screens.screen<LevelSelection>().Level4();
    EXPECT_EQ(screens.advertCount(AdvertKind::Rewarded), 1);
}

TEST_F(LevelSelectScreen, AVideoUnlockWithoutANetworkShowsTheNoConnectionPanel) {
    screens.device().setNetworkReachable(false);
    screens.open("Level");
    ASSERT_TRUE(screens.click("Unlock2Button"));
    EXPECT_TRUE(screens.isActive("InternetPanel"));
    // No key is written, so the level stays locked at later openings too.
    EXPECT_FALSE(screens.store().HasKey("dayunlock2"));
    EXPECT_EQ(screens.advertCount(AdvertKind::Rewarded), 0);
    EXPECT_EQ(open(), (std::vector<bool>{true, false, false, false, false}));

    ASSERT_TRUE(screens.click("InternetOkButton"));
    EXPECT_FALSE(screens.isActive("InternetPanel"));
}

TEST_F(LevelSelectScreen, ChoosingALevelStartsItFourPointOneSecondsLater) {
    screens.open("Level");
    // Muted first, so that the full volume checked below must come from choosing the level.
    screens.engine().audio().setListenerVolume(0);
    ASSERT_TRUE(screens.click("Level1Button"));
    EXPECT_EQ(LevelSelection::LevelNo, 0);
    EXPECT_TRUE(screens.isActive("LoadingPanel"));
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 1);
    EXPECT_EQ(screens.engine().audio().listenerVolume(), 1.0f);

    // Just short of the 4.1 second delay; the next step brings the total to 4.15 and past it.
    screens.advance(4.05f);
    EXPECT_EQ(screens.sceneName(), "Level");
    screens.advance(0.1f);
    EXPECT_EQ(screens.sceneName(), "Gameplay");
}

TEST_F(LevelSelectScreen, ChoosingTwiceLoadsTheGameOnceWithTheLaterChoice) {
    // Completing the second level opens the third, which is the one chosen second.
    screens.store().SetInt("Level1", 1);
    screens.open("Level");
    ASSERT_TRUE(screens.click("Level1Button"));
    screens.advance(2.0f);
    // The loading panel now covers the buttons: a second choice comes only through a binding.
    EXPECT_FALSE(screens.click("Level3Button"));
    screens.screen<LevelSelection>().SelectLevel(2);
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 2);

    // The second choice was made at 2.0 seconds, and a delay of its own would end at 6.1. A load
    // by now shows that the first choice's delay runs on, while the level is the one chosen later.
    screens.advance(2.15f);  // 4.1 s after the first choice
    EXPECT_EQ(screens.sceneName(), "Gameplay");
    EXPECT_EQ(LevelSelection::LevelNo, 2);
    // Runs well beyond 6.1 seconds, so a second pending load would have happened and been counted.
    screens.advance(5.0f);
    EXPECT_EQ(loads("Gameplay"), 1);
}

TEST_F(LevelSelectScreen, TappingALockedLevelOffItsVideoButtonStartsNothing) {
    screens.open("Level");
    // Taps a point inside a named button, given as a share of its width and at nine tenths of its
    // height, so the test does not depend on the layout's pixel positions.
    auto tap = [&](std::string_view name, float across) {
        const engine::Rect area = engine::RectTransform::screenRectOf(
            screens.object(name), screens.engine().input().screenSize());
        screens.tapAt({area.x + area.width * across, area.y + area.height * 0.9f});
    };
    tap("Level2Button", 0.1f);  // on the lock's shade, beside its video button
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 0);
    EXPECT_FALSE(screens.isActive("LoadingPanel"));
    // The same helper on an open level does start it, which shows that the taps reach the buttons
    // and that the first one was held back by the lock.
    tap("Level1Button", 0.5f);
    EXPECT_TRUE(screens.isActive("LoadingPanel"));
}

TEST_F(LevelSelectScreen, BackGoesToTheModeScreen) {
    screens.open("Level");
    ASSERT_TRUE(screens.click("BackButton"));
    screens.world().frame();
    EXPECT_EQ(screens.sceneName(), "Mode");
}

}  // namespace
