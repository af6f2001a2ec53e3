/*
 * Drives the Boot and Splash scenes on simulated time and checks what the player would meet. Each
 * test builds its own world, so no store, clock or event list carries over. Opening a scene runs a
 * frame of no length, so the seconds advanced afterwards count from the scene's start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenWorld.h"
#include "frontend/LinkPages.h"

namespace {

using engine::AdvertKind;
using frontend_testing::ScreenWorld;

int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(BootScreen, HoldsFourSecondsThenLoadsTheSplash) {
    ScreenWorld screens;
    screens.open("Boot");
    // The two steps bracket the limit: 3.9 s is too early, 3.9 + 0.2 = 4.1 s is past it.
    screens.advance(3.9f);
    EXPECT_EQ(screens.sceneName(), "Boot");
    screens.advance(0.2f);
    EXPECT_EQ(screens.sceneName(), "Splash");
}

TEST(SplashScreen, ShowsTheAppOpenAdvertAndThePrivacyPanelAfterSixSeconds) {
    ScreenWorld screens;
    screens.open("Splash");
    screens.advance(5.9f);
    EXPECT_FALSE(screens.isActive("PrivacyPanel"));
    EXPECT_EQ(screens.advertCount(AdvertKind::AppOpen), 0);

    screens.advance(0.2f);
    EXPECT_TRUE(screens.isActive("PrivacyPanel"));
    EXPECT_EQ(screens.advertCount(AdvertKind::AppOpen), 1);
}

TEST(SplashScreen, ThePanelWaitsForAcceptWithoutEnd) {
    ScreenWorld screens;
    screens.open("Splash");
    screens.advance(120.0f);
    EXPECT_EQ(screens.sceneName(), "Splash");
    EXPECT_TRUE(screens.isActive("PrivacyPanel"));
}

TEST(SplashScreen, AcceptPressedTwiceLoadsTheProfileOnceAndSavesNothing) {
    ScreenWorld screens;
    screens.open("Splash");
    screens.advance(6.1f);
    ASSERT_TRUE(screens.click("AcceptButton"));
    screens.advance(0.5f);
    ASSERT_TRUE(screens.click("AcceptButton"));
    EXPECT_EQ(screens.sceneName(), "Splash");

    // This is 1.05 s after the first press but only 0.55 s after the second, so a press that
    // restarted a one-second wait would still show Splash here. The further 2 s give a duplicate
    // load time to appear in the events.
    screens.advance(0.55f);
    EXPECT_EQ(screens.sceneName(), "Profile");
    screens.advance(2.0f);
    EXPECT_EQ(count(screens.events().lines, "scene Profile"), 1);
    // Consent is asked on every launch: accepting leaves nothing in the store.
    for (const std::string& line : screens.events().lines)
        EXPECT_NE(line.rfind("store ", 0), 0u) << line;
}

TEST(SplashScreen, ThePrivacyLinkOpensThePolicyAndLeavesThePanelUp) {
    ScreenWorld screens;
    screens.open("Splash");
    screens.advance(6.1f);
    ASSERT_TRUE(screens.click("PrivacyButton"));
    // Long enough for Accept's delayed load to have happened, so staying on Splash shows that the
    // link does not count as accepting.
    screens.advance(2.0f);

    const std::string policy = LinkPages::address(LinkPages::file(), LinkPages::privacyPolicy);
    EXPECT_EQ(screens.device().openedURLs(), std::vector<std::string>{policy});
    EXPECT_TRUE(screens.isActive("PrivacyPanel"));
    EXPECT_EQ(screens.sceneName(), "Splash");
}

}  // namespace
