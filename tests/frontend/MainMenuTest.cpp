/*
 * Drives the main menu through the taps, waits and saved values a player would cause, then looks
 * at what the world shows, stores, requests or opens. Most checks need the menu to be past its
 * entry panel, so they begin with openMenu, while those about the first moments open the scene
 * directly. The control scheme is shared by the whole process and not by one world, so the fixture
 * resets it after each test. A second fixture reuses all this for the scenery and for the widgets
 * in the settings and quit panels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "frontend/LinkPages.h"
#include "frontend/MainMenu.h"
#include "packages/vehicle/MobileControls.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

using engine::AdvertKind;
using engine::BannerPosition;
using frontend_testing::ScreenWorld;

// Reads the expected address from the game's own link file, so a changed link needs no change in
// these tests.
std::string page(std::string_view name) {
    return LinkPages::address(LinkPages::file(), name);
}

class MainMenuScreen : public ::testing::Test {
protected:
    // The scheme is static and outlives the world, so without this reset a test that picks tilt or
    // wheel would change the start of the next one.
    ~MainMenuScreen() override {
        packages::MobileControls::scheme = packages::MobileControlScheme::TouchScreen;
    }

    ScreenWorld screens;

    // Opens the menu and waits, as a player must, until its loading panel lets taps through.
    void openMenu() {
        screens.open("Mainmenu");
        // The extra 0.1 seconds carry the clock past the moment the panel closes instead of
        // stopping right on it.
        screens.advance(MainMenu::kEntryAdvertDelay + MainMenu::kEntryPanelAfterAdvert + 0.1f);
    }

    // Gives the visibility of ProfilePic1 to ProfilePic5 in order, so index 2 stands for
    // ProfilePic3.
    std::vector<bool> pictures() {
        std::vector<bool> shown;
        for (int k = 1; k <= 5; ++k)
            shown.push_back(screens.isActive("ProfilePic" + std::to_string(k)));
        return shown;
    }
};

TEST_F(MainMenuScreen, StartsBehindTheLoadingPanelWithTheEntryAdvert) {
    screens.engine().setTimeScale(0);  // left stopped by a pause panel of the level
    screens.store().SetString("name", "Ann");
    screens.open("Mainmenu");
    EXPECT_EQ(screens.text("Profile/Name"), "Ann");
    EXPECT_EQ(screens.engine().time().timeScale(), 1.0f);
    EXPECT_EQ(screens.engine().sleepTimeout, -1);
    EXPECT_EQ(screens.adverts().shownBanners(),
              (std::vector<BannerPosition>{BannerPosition::TopLeft, BannerPosition::TopRight}));
    EXPECT_TRUE(screens.isActive("AddPanel"));

    // By 2.05 seconds the advert has been requested while the panel still covers the menu. By 4.05
    // seconds in all the panel is gone and the music plays.
    screens.advance(2.05f);
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 1);
    EXPECT_TRUE(screens.isActive("AddPanel"));
    screens.advance(2.0f);
    EXPECT_FALSE(screens.isActive("AddPanel"));
    EXPECT_TRUE(screens.object("MenuMusic").GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(MainMenuScreen, AFreshStoreShowsNoNameNoPictureAndNoCoins) {
    screens.open("Mainmenu");
    screens.frames(2);
    EXPECT_EQ(screens.text("Profile/Name"), "");
    EXPECT_EQ(screens.text("Coins/Value"), "0");
    EXPECT_EQ(pictures(), std::vector<bool>(5, false));
}

TEST_F(MainMenuScreen, TheCoinLabelFollowsTheBalance) {
    screens.open("Mainmenu");
    screens.store().SetInt("TotalCash", -250);
    // The balance changes behind the menu's back, after it has opened, so the label has to pick it
    // up from the store while frames run. A negative balance keeps its sign.
    screens.frames(3);
    EXPECT_EQ(screens.text("Coins/Value"), "-250");
}

TEST_F(MainMenuScreen, TheSavedPictureIsShownAndFollowsItsChanges) {
    screens.store().SetString("pic", "image3");
    screens.open("Mainmenu");
    EXPECT_EQ(pictures(), (std::vector<bool>{false, false, true, false, false}));

    screens.store().SetString("pic", "image5");
    // Nothing tells the menu about the new value, so a single frame must be enough for it to
    // notice.
    screens.world().frame();
    EXPECT_EQ(pictures(), (std::vector<bool>{false, false, false, false, true}));

    // Anything else leaves the pictures as they are.
    screens.store().SetString("pic", "image9");
    screens.world().frame();
    EXPECT_EQ(pictures(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(MainMenuScreen, FreeCoinsPayAThousandForEachRequestedVideo) {
    openMenu();
    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(screens.click("FreeCoinsButton"));
        // The coins are in the store as soon as the click returns: 1000 after the first press and
        // 2000 after the second, with one video request for each.
        EXPECT_EQ(screens.store().GetInt("TotalCash"), 1000 * press);
        EXPECT_EQ(screens.advertCount(AdvertKind::Rewarded), press);
        EXPECT_TRUE(screens.isActive("FreeCoinsPanel"));
        // The confirmation covers the menu until it is closed.
        ASSERT_TRUE(screens.click("FreeCoinsOkButton"));
        EXPECT_FALSE(screens.isActive("FreeCoinsPanel"));
    }
}

TEST_F(MainMenuScreen, FreeCoinsDoNothingWithoutANetwork) {
    screens.device().setNetworkReachable(false);
    openMenu();
    // The button still takes the tap without a network. Only its effects are held back.
    ASSERT_TRUE(screens.click("FreeCoinsButton"));
    // A balance of 0 would read the same as a missing one, so the test asks for the key itself to
    // show that nothing was written.
    EXPECT_FALSE(screens.store().HasKey("TotalCash"));
    EXPECT_EQ(screens.advertCount(AdvertKind::Rewarded), 0);
    EXPECT_FALSE(screens.isActive("FreeCoinsPanel"));
}

TEST_F(MainMenuScreen, ControlSchemesSetTheCarControlsAndOnlyArrowsSaveOne) {
    struct Case {
        const char* button;
        packages::MobileControlScheme scheme;
        // Value of the Control key after the press. The cases run in order in one world, so the
        // wheel press has to bring the 1 saved by the arrows back to 0.
        int saved;
        const char* highlight;
    };
    const Case cases[] = {
        {"TiltButton", packages::MobileControlScheme::Gyro, 0, "TiltButton/Selected"},
        {"ArrowsButton", packages::MobileControlScheme::TouchScreen, 1, "ArrowsButton/Selected"},
        {"WheelButton", packages::MobileControlScheme::SteeringWheel, 0, "WheelButton/Selected"},
    };
    openMenu();
    ASSERT_TRUE(screens.click("SettingsButton"));
    EXPECT_TRUE(screens.isActive("SettingsPanel"));
    for (const Case& c : cases) {
        ASSERT_TRUE(screens.click(c.button)) << c.button;
        EXPECT_EQ(packages::MobileControls::scheme, c.scheme) << c.button;
        // The default of -1 tells a key that was never written from a saved 0.
        EXPECT_EQ(screens.store().GetInt("Control", -1), c.saved) << c.button;
        // Looks at all three highlights after each press, so one left on from the previous choice
        // fails too.
        for (const char* other :
             {"TiltButton/Selected", "ArrowsButton/Selected", "WheelButton/Selected"})
            EXPECT_EQ(screens.isActive(other), std::string(other) == c.highlight) << c.button;
    }
    ASSERT_TRUE(screens.click("CloseSettingsButton"));
    EXPECT_FALSE(screens.isActive("SettingsPanel"));
}

TEST_F(MainMenuScreen, EveryLaunchRestoresTheChosenSchemeAndHighlightsIt) {
    using packages::MobileControlScheme;
    struct Case {
        const char* chosen;  // on the previous launch, or null for none
        MobileControlScheme scheme;
        const char* highlight;
    };
    // All cases share one world and one store, so the case without a choice must come first, while
    // no scheme has been saved. Tilt and wheel both leave Control at 0, as the test above shows,
    // so telling them apart at launch takes more than that key.
    const Case cases[] = {
        {nullptr, MobileControlScheme::TouchScreen, "ArrowsButton/Selected"},
        {"TiltButton", MobileControlScheme::Gyro, "TiltButton/Selected"},
        {"WheelButton", MobileControlScheme::SteeringWheel, "WheelButton/Selected"},
        {"ArrowsButton", MobileControlScheme::TouchScreen, "ArrowsButton/Selected"},
    };
    for (const Case& c : cases) {
        openMenu();
        if (c.chosen) {
            ASSERT_TRUE(screens.click("SettingsButton"));
            ASSERT_TRUE(screens.click(c.chosen));
        }
        // The next launch: a new process starts with the package's own default.
        packages::MobileControls::scheme = MobileControlScheme::Joystick;
        // The other cases start from Joystick, which none of them expects, so they pass only if
        // the menu sets the scheme. This case starts from the very value it expects and shows that
        // opening the menu keeps it.
        if (!c.chosen) packages::MobileControls::scheme = MobileControlScheme::TouchScreen;
        openMenu();
        EXPECT_EQ(packages::MobileControls::scheme, c.scheme) << c.highlight;
        ASSERT_TRUE(screens.click("SettingsButton"));
        for (const char* bar :
             {"TiltButton/Selected", "ArrowsButton/Selected", "WheelButton/Selected"})
            EXPECT_EQ(screens.isActive(bar), std::string(bar) == c.highlight) << c.highlight;
    }
}

TEST_F(MainMenuScreen, SoundButtonsSetTheListenerAndSaveTheChoice) {
    openMenu();
    ASSERT_TRUE(screens.click("SettingsButton"));
    ASSERT_TRUE(screens.click("SoundOffButton"));
    // Each button has to do two things: change the volume heard now and save the choice as 0 or 1.
    EXPECT_EQ(screens.engine().audio().listenerVolume(), 0.0f);
    EXPECT_EQ(screens.store().GetInt("Sound", -1), 0);
    ASSERT_TRUE(screens.click("SoundOnButton"));
    EXPECT_EQ(screens.engine().audio().listenerVolume(), 1.0f);
    EXPECT_EQ(screens.store().GetInt("Sound", -1), 1);
}

TEST_F(MainMenuScreen, StorePagesOpenASecondLaterAndOtherGamesAtOnce) {
    openMenu();
    // The three delayed pages are tapped before the three immediate ones. Taps take no game time,
    // so the order of the opened addresses comes from the delay and not from the order of tapping.
    ASSERT_TRUE(screens.click("RateButton"));
    ASSERT_TRUE(screens.click("MoreGamesButton"));
    ASSERT_TRUE(screens.click("PrivacyButton"));
    ASSERT_TRUE(screens.click("PromoCityButton"));
    ASSERT_TRUE(screens.click("PromoFarmingButton"));
    ASSERT_TRUE(screens.click("PromoTractorButton"));
    EXPECT_EQ(
        screens.device().openedURLs(),
        (std::vector<std::string>{page(LinkPages::promotionCity), page(LinkPages::promotionFarming),
                                  page(LinkPages::promotionTractor)}));
    // Just past one second the delayed pages follow, in the order in which they were tapped.
    screens.advance(1.05f);
    EXPECT_EQ(screens.device().openedURLs(),
              (std::vector<std::string>{
                  page(LinkPages::promotionCity), page(LinkPages::promotionFarming),
                  page(LinkPages::promotionTractor), page(LinkPages::gameStore),
                  page(LinkPages::developerStore), page(LinkPages::privacyPolicy)}));
}

TEST_F(MainMenuScreen, TheQuitQuestionQuitsOrStays) {
    openMenu();
    ASSERT_TRUE(screens.click("ExitButton"));
    EXPECT_TRUE(screens.isActive("ExitPanel"));
    ASSERT_TRUE(screens.click("StayButton"));
    EXPECT_FALSE(screens.isActive("ExitPanel"));
    // Opening the question and staying must not leave a quit request behind, or the check after
    // the second round would prove nothing.
    EXPECT_FALSE(screens.device().quitRequested());

    ASSERT_TRUE(screens.click("ExitButton"));
    ASSERT_TRUE(screens.click("QuitButton"));
    EXPECT_TRUE(screens.device().quitRequested());
}

TEST_F(MainMenuScreen, EachWayOutLoadsItsScreen) {
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {{"PlayButton", "Garage"},
                          {"GarageButton", "Garage"},
                          {"ProfileButton", "Profile"},
                          {"DailyRewardButton", "DailyReward"}};
    for (const Case& c : cases) {
        // Opens the menu again for each case, because the case before it ended on another screen.
        openMenu();
        ASSERT_TRUE(screens.click(c.button)) << c.button;
        // The new screen is looked for one frame after the tap, not straight after it.
        screens.world().frame();
        EXPECT_EQ(screens.sceneName(), c.scene) << c.button;
    }
}

// The menu stands over a small city: the camera circles it, the sky turns, the water flows,
// and the settings and quit panels carry their widgets.
class MainMenuBackdrop : public MainMenuScreen {};

TEST_F(MainMenuBackdrop, TheCameraCirclesTheCityBehindTheMenu) {
    screens.open("Mainmenu");
    engine::GameObject& turntable = screens.object("Turntable");
    EXPECT_EQ(turntable.transform().parent(), nullptr) << "the separator lifts the backdrop out";
    const engine::Camera* camera = engine::Camera::drawingScreen(screens.scene());
    ASSERT_NE(camera, nullptr);
    // Compares addresses, so the camera that draws the screen must be this very object and not
    // merely a similar one.
    EXPECT_EQ(&camera->gameObject(), &screens.object("MenuCamera"));
    const float before = turntable.transform().eulerAngles().y;
    screens.frames(30);
    // 30 frames at 0.6 degrees make 18. DeltaAngle takes the short way round, so a turn from 350
    // to 8 degrees also counts as 18 and the start angle does not matter.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, turntable.transform().eulerAngles().y), 18.0f,
                0.1f)
        << "0.6 degrees a frame before any drag";
}

TEST_F(MainMenuBackdrop, SettingsShowTheVolumeOnARingAndQuittingShowsTheRectangleAdvert) {
    screens.device().setNetworkReachable(true);
    openMenu();
    ASSERT_TRUE(screens.click("SettingsButton"));
    auto* slider = screens.object("VolumeSlider").GetComponent<engine::Slider>();
    auto* ring = screens.object("VolumeGauge/Ring").GetComponent<engine::Image>();
    ASSERT_TRUE(slider && ring);
    slider->setValue(0.25f);
    // The ring follows the slider during a frame, so its fill is read only after one has run.
    screens.frames(1);
    // The ring shows the value as a share of the slider's maximum, so the expected fill is divided
    // by whatever maximum the scene sets.
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.25f / slider->maxValue);
    ASSERT_TRUE(screens.click("CloseSettingsButton"));

    ASSERT_TRUE(screens.click("ExitButton"));
    const auto banners = screens.adverts().shownBanners();
    // Other banners may be showing as well, so the test searches for the rectangle instead of
    // comparing the whole list.
    EXPECT_NE(
        std::find(banners.begin(), banners.end(), engine::BannerPosition::BottomLeftRectangle),
        banners.end());
    ASSERT_TRUE(screens.click("StayButton"));
    // The list is fetched again because the first one was taken before the panel closed.
    const auto after = screens.adverts().shownBanners();
    EXPECT_EQ(std::find(after.begin(), after.end(), engine::BannerPosition::BottomLeftRectangle),
              after.end());
}

}  // namespace
