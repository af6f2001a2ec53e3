/*
 * Follows the mode screen from its covered start to the ways out of it. The first test opens the
 * scene directly to watch the advert, the panel and the jingle in turn, while the second waits
 * until taps get through and then leaves by each button.
 */
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "frontend/LinkPages.h"
#include "frontend/ModeScript.h"
#include "platform/audio/AudioSource.h"

namespace {

using engine::AdvertKind;
using frontend_testing::ScreenWorld;

// Opens the mode screen and waits, as a player must, until its loading panel lets taps through.
void openReady(ScreenWorld& screens) {
    screens.open("Mode");
    screens.advance(ModeScript::kEntryAdvertDelay + ModeScript::kEntryPanelAfterAdvert + 0.1f);
}

TEST(ModeScreen, ShowsTheEntryAdvertBehindItsLoadingPanelThenPlaysItsJingle) {
    ScreenWorld screens;
    screens.store().SetInt("TotalCash", 1200);
    screens.open("Mode");
    EXPECT_EQ(screens.text("Coins/Value"), "1200");
    EXPECT_TRUE(screens.isActive("LoadingPanel"));
    auto* jingle = screens.object("ModeMusic").GetComponent<engine::AudioSource>();

    // The jingle must stay silent at 2.05 seconds, when the advert has been requested, and play by
    // 4.05 seconds, when the panel is gone.
    screens.advance(2.05f);
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 1);
    EXPECT_FALSE(jingle->isPlaying());
    screens.advance(2.0f);
    EXPECT_FALSE(screens.isActive("LoadingPanel"));
    EXPECT_TRUE(jingle->isPlaying());
}

TEST(ModeScreen, LeadsOnToLevelsBackToTheGunShopAndToAnotherGame) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"StoryModeButton", "Level"}, Case{"BackButton", "GunSelect"}}) {
        // A new world for each button, so no case starts from the screen or store the last one
        // left.
        ScreenWorld screens;
        openReady(screens);
        ASSERT_TRUE(screens.click(c.button)) << c.button;
        screens.world().frame();
        EXPECT_EQ(screens.sceneName(), c.scene) << c.button;
    }

    ScreenWorld screens;
    openReady(screens);
    ASSERT_TRUE(screens.click("MoreGamesButton"));
    EXPECT_EQ(screens.device().openedURLs(), std::vector<std::string>{LinkPages::address(
                                                 LinkPages::file(), LinkPages::promotionCity)});
}

}  // namespace
