/*
 * Shows each kind of advert over a small game scene and checks it from outside: by colours in
 * screenshots, by whether clicks and keys get through, and by adverts().fullScreen(), which is
 * empty once no full-screen advert is up. A test requests the advert, runs frames so that the
 * overlay can react, and only then samples or clicks. Closing hinges on
 * AdvertOverlay::kCloseDelay, so the tests act both before and after that time.
 */
#include <gtest/gtest.h>

#include "app/desktop/AdvertOverlay.h"
#include "app/desktop/UiStyle.h"
#include "desktop/DesktopFixture.h"
#include "desktop/ShowcaseScene.h"

namespace desktop_test {
namespace {

using app::desktop::AdvertOverlay;
namespace UiStyle = app::desktop::UiStyle;

class DesktopAdvertTest : public DesktopTest {
protected:
    DesktopAdvertTest() : scene(build(world.scene())) {
        // Counts the clicks that reach the game's own button, which tells whether an advert lets
        // input through.
        scene.play->onClick.AddListener([this] { ++playClicks; });
        frames(1);
    }

    // Frames until this much unscaled time has passed since now.
    void wait(double seconds) {
        // Goes by unscaled time, so the game's time scale does not matter. Whole frames are run,
        // so the wait may overshoot slightly but never falls short.
        const double until = world.engine().time().unscaledTimeExact() + seconds;
        while (world.engine().time().unscaledTimeExact() < until) frames(1);
    }

    Showcase scene;
    int playClicks = 0;
};

// The panel's card, left of its centred texts.
constexpr engine::Vector2 kCardPoint{640 - 260, 360};
// Where the close button appears, under the card's middle.
constexpr engine::Vector2 kClosePoint{640, 360 - 170 + 52};

TEST_F(DesktopAdvertTest, AnInterstitialCoversTheGameUntilClosedAfterItsDelay) {
    world.adverts().ShowInterstitial();
    frames(1);
    const Picture open = screenshot("interstitial");
    EXPECT_TRUE(near(open.at(kCardPoint.x, kCardPoint.y), UiStyle::kAdvertCard));
    // A point well outside the card. A sum below 0.5 means the three channels average under 0.17,
    // so the scene there is dark.
    const engine::Color corner = open.at(20, 300);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.5f);

    // Too early: neither the close place nor the game's button under the panel answers.
    click(kClosePoint);
    click(screenRectOf(scene.play->gameObject()).center());
    EXPECT_TRUE(world.adverts().fullScreen().has_value());
    EXPECT_EQ(playClicks, 0);

    wait(AdvertOverlay::kCloseDelay);
    const Picture closable = screenshot("interstitial_closable");
    EXPECT_TRUE(near(closable.at(kClosePoint.x - 60, kClosePoint.y), UiStyle::kAccent, 8));
    click(kClosePoint);
    EXPECT_FALSE(world.adverts().fullScreen().has_value());
    // The same click that was swallowed earlier now counts, which shows that the panel had blocked
    // it and not a wrong position.
    click(screenRectOf(scene.play->gameObject()).center());
    EXPECT_EQ(playClicks, 1);
}

TEST_F(DesktopAdvertTest, EscapeClosesARewardedVideoOnceItMayClose) {
    world.adverts().ShowRewardedVideo();
    frames(1);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    frames(1);
    EXPECT_TRUE(world.adverts().fullScreen().has_value());
    wait(AdvertOverlay::kCloseDelay);
    // The early press left the key down, so it is released first to make the next one a fresh
    // press.
    pushKey(SDL_SCANCODE_ESCAPE, false);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    frames(1);
    EXPECT_FALSE(world.adverts().fullScreen().has_value());
    // The press that closes the advert must not reach the game as well, where Escape could trigger
    // something of its own.
    EXPECT_FALSE(world.engine().input().GetKey(engine::KeyCode::Escape));
}

TEST_F(DesktopAdvertTest, TheAppOpenCardGoesByItself) {
    world.adverts().ShowAppOpen();
    frames(1);
    EXPECT_TRUE(near(screenshot("appopen").at(kCardPoint.x, kCardPoint.y), UiStyle::kAdvertCard));
    wait(AdvertOverlay::kCloseDelay + 0.1);
    EXPECT_FALSE(world.adverts().fullScreen().has_value());
    const engine::Rect bar = screenRectOf(scene.topBar->gameObject());
    EXPECT_TRUE(near(screenshot("appopen_gone").at(bar.center().x, bar.center().y), kBarColour));
}

TEST_F(DesktopAdvertTest, TheAppOpenCardGoesByItselfInFramesStepsWithNothingDrawn) {
    world.adverts().ShowAppOpen();
    // Adds up the frame steps itself, because this path moves time on through desktop->advance and
    // not through frames().
    for (double waited = 0; waited < AdvertOverlay::kCloseDelay + 0.1;
         waited += testing_support::TestWorld::kFrame)
        desktop->advance(testing_support::TestWorld::kFrame);
    EXPECT_FALSE(world.adverts().fullScreen().has_value())
        << "a capture stepping past the card would wait for it for ever";
}

TEST_F(DesktopAdvertTest, BannersAreStripsAtTheirPositionsWhileShown) {
    // Heights count upward from the bottom, so 720 - 25 = 695 lies just below the top edge. The
    // point at x 40 shares that height but lies beside the top banner, where the game's bar must
    // still show.
    const engine::Vector2 top{400, 720 - 25}, topLeft{40, 720 - 25}, bottomLeft{20, 20};
    world.adverts().ShowBanner(engine::BannerPosition::Top);
    world.adverts().ShowBanner(engine::BannerPosition::BottomLeftRectangle);
    frames(1);
    const Picture shown = screenshot("banners");
    EXPECT_TRUE(near(shown.at(top.x, top.y), UiStyle::kAdvertBanner));
    EXPECT_TRUE(near(shown.at(bottomLeft.x, bottomLeft.y), UiStyle::kAdvertBanner));
    EXPECT_TRUE(near(shown.at(topLeft.x, topLeft.y), kBarColour));

    world.adverts().HideBanner(engine::BannerPosition::Top);
    frames(1);
    EXPECT_TRUE(near(screenshot("banner_hidden").at(top.x, top.y), kBarColour));
}

TEST_F(DesktopAdvertTest, WithoutANetworkNothingShows) {
    world.device().setNetworkReachable(false);
    // Taken before the requests as a baseline, so the test needs no knowledge of the scene's
    // colours. The two points compared are where the card and the top banner would appear.
    const Picture before = screenshot("offline_before");
    world.adverts().ShowInterstitial();
    world.adverts().ShowBanner(engine::BannerPosition::Top);
    frames(1);
    const Picture after = screenshot("offline_after");
    for (const engine::Vector2 point : {kCardPoint, engine::Vector2(640, 720 - 25)})
        EXPECT_TRUE(near(after.at(point.x, point.y), before.at(point.x, point.y), 12));
}

}  // namespace
}  // namespace desktop_test
