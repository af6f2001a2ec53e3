/*
 * Checks that a banner is on screen just while the panel carrying its component is active. The
 * recording adverts service gives two views: the banners showing now, and the full list of
 * requests in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/Adverts.h"
#include "presentation/RectangleAds.h"
#include "support/TestWorld.h"

using engine::AdvertKind;
using engine::AdvertOp;
using engine::BannerPosition;
using testing_support::TestWorld;

namespace {

TEST(RectangleAdsTest, BannerShowsAndHidesWithItsPanelEveryTime) {
    TestWorld world;
    engine::GameObject& panel = world.object("PausePanel");
    // Switched off before the component is added, so that adding it asks for nothing and the
    // requests counted below come from the loop.
    panel.SetActive(false);
    world.add<RectangleAds>(panel);
    for (int round = 0; round < 2; ++round) {
        panel.SetActive(true);
        EXPECT_EQ(world.adverts().shownBanners(),
                  std::vector<BannerPosition>{BannerPosition::BottomLeftRectangle});
        panel.SetActive(false);
        EXPECT_TRUE(world.adverts().shownBanners().empty());
    }
    const auto& requests = world.adverts().requests();
    // Two rounds of one Show and one Hide make four, so a doubled request would fail here even if
    // the shown banners looked right.
    ASSERT_EQ(requests.size(), 4u);
    const AdvertOp expected[] = {AdvertOp::Show, AdvertOp::Hide, AdvertOp::Show, AdvertOp::Hide};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].kind, AdvertKind::Banner);
        EXPECT_EQ(requests[i].op, expected[i]);
        EXPECT_EQ(requests[i].position, BannerPosition::BottomLeftRectangle);
    }
}

TEST(RectangleAdsTest, LeavingTheSceneHidesTheBanner) {
    TestWorld world;
    world.make<RectangleAds>("Panel");
    world.addScene("Mainmenu");
    world.engine().scenes().LoadScene("Mainmenu");
    // The frame lets the requested scene change happen before the banners are read.
    world.frame();
    EXPECT_TRUE(world.adverts().shownBanners().empty());
}

}  // namespace
