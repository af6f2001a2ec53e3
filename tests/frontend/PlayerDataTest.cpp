/*
 * Fills in the profile screen as a player would and checks what reaches the store, the log and the
 * advert requests. Values are expected in the store as soon as they are entered, without a press
 * on the save button. The waits come in pairs just before and just after a deadline, so they pin
 * down when a panel closes, an advert is requested or the next screen loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreenWorld.h"
#include "frontend/PlayerData.h"
#include "platform/ui/InputField.h"

namespace {

using engine::AdvertKind;
using engine::BannerPosition;
using frontend_testing::ScreenWorld;

// Opens the profile screen and waits, as a player must, until its loading panel lets taps
// through.
void openReady(ScreenWorld& screens) {
    screens.open("Profile");
    screens.advance(PlayerData::kEntryPanelSeconds + 0.1f);
}

TEST(ProfileScreen, CoversItselfForSixSecondsAndShowsTheSideBanners) {
    ScreenWorld screens;
    screens.open("Profile");
    EXPECT_TRUE(screens.isActive("AdLoadingPanel"));
    EXPECT_EQ(screens.adverts().shownBanners(),
              (std::vector<BannerPosition>{BannerPosition::TopLeft, BannerPosition::TopRight}));

    // 5.9 and then 6.1 seconds in all close in on the six-second mark from both sides.
    screens.advance(5.9f);
    EXPECT_TRUE(screens.isActive("AdLoadingPanel"));
    screens.advance(0.2f);
    EXPECT_FALSE(screens.isActive("AdLoadingPanel"));
    // This entry panel comes without an interstitial, unlike the ones on the menu and mode
    // screens.
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 0);
}

TEST(ProfileScreen, EveryChoiceIsSavedAsItIsMade) {
    ScreenWorld screens;
    openReady(screens);
    screens.type("NameField", "Ann");
    screens.type("CompanyField", "Ann's Cabs");
    ASSERT_TRUE(screens.click("FlagIndia"));
    ASSERT_TRUE(screens.click("Picture4"));

    EXPECT_EQ(screens.store().GetString("name"), "Ann");
    EXPECT_EQ(screens.store().GetString("Companyname"), "Ann's Cabs");
    EXPECT_EQ(screens.store().GetString("flagname"), "india");
    EXPECT_EQ(screens.store().GetString("pic"), "image4");
    // The screen keeps the typed names in its own fields too, and these must agree with the store.
    EXPECT_EQ(screens.screen<PlayerData>().savename, "Ann");
    EXPECT_EQ(screens.screen<PlayerData>().savecompanyname, "Ann's Cabs");

    // A later choice replaces the earlier one.
    ASSERT_TRUE(screens.click("Picture2"));
    EXPECT_EQ(screens.store().GetString("pic"), "image2");
}

TEST(ProfileScreen, AnEmptyNameIsSavedAsEmpty) {
    ScreenWorld screens;
    screens.store().SetString("name", "Ann");
    screens.open("Profile");
    screens.type("NameField", "");
    // The key must exist and must not give the fallback "absent". Together these tell a saved
    // empty name from a deleted one.
    EXPECT_TRUE(screens.store().HasKey("name"));
    EXPECT_EQ(screens.store().GetString("name", "absent"), "");
}

TEST(ProfileScreen, ContinuingWithoutChoosingKeepsTheSavedValues) {
    ScreenWorld screens;
    screens.store().SetString("name", "Ann");
    screens.store().SetString("pic", "image3");
    openReady(screens);
    ASSERT_TRUE(screens.click("ContinueButton"));
    // The screen leaves one second after the tap: still here at 0.9 seconds, gone at 1.1.
    screens.advance(0.9f);
    EXPECT_EQ(screens.sceneName(), "Profile");
    screens.advance(0.2f);

    EXPECT_EQ(screens.sceneName(), "DailyReward");
    EXPECT_EQ(screens.store().GetString("name"), "Ann");
    EXPECT_EQ(screens.store().GetString("pic"), "image3");
}

TEST(ProfileScreen, SaveShowsAnInterstitialBehindTheLoadingPanel) {
    ScreenWorld screens;
    screens.open("Profile");
    screens.advance(6.1f);
    ASSERT_TRUE(screens.click("SaveButton"));
    EXPECT_TRUE(screens.isActive("AdLoadingPanel"));

    // Counted from the save, the advert comes between 1.9 and 2.1 seconds, and the panel outlasts
    // it but is gone by 3.1.
    screens.advance(1.9f);
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 0);
    screens.advance(0.2f);
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 1);
    EXPECT_TRUE(screens.isActive("AdLoadingPanel"));
    screens.advance(1.0f);
    EXPECT_FALSE(screens.isActive("AdLoadingPanel"));
}

TEST(ProfileScreen, TheAgeFieldTakesDigitsOnlyAndLogsEachChange) {
    ScreenWorld screens;
    screens.open("Profile");
    auto* age = screens.object("AgeField").GetComponent<engine::InputField>();
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->contentType, engine::ContentType::IntegerNumber);
    EXPECT_EQ(age->keyboardType, engine::KeyboardType::NumberPad);

    // The letter is dropped and the digits close up, so "4x2" becomes 42. The log line carries the
    // filtered number, not the typed text.
    screens.type("AgeField", "4x2");
    EXPECT_EQ(age->text(), "42");
    EXPECT_TRUE(screens.log().contains("Current number: 42"));
}

}  // namespace
