/*
 * Checks a recorder of advert requests and the screen state it keeps. The fixture passes in two
 * callbacks, for being online and for the time, so the tests steer both by writing online_ and
 * clock_. Each request is kept with its kind, operation, position, time and whether it was shown,
 * and is also written out as an event line. Beside that list the recorder tracks the banners on
 * show and a single full-screen advert, which can be closed only once its delay has passed.
 */
#include <gtest/gtest.h>

#include "platform/ads/RecordingAdverts.h"
#include "support/CapturedLog.h"
#include "support/RecordedEvents.h"

namespace {

using engine::AdvertKind;
using engine::AdvertOp;
using engine::BannerPosition;

class RecordingAdvertsTest : public ::testing::Test {
protected:
    RecordingAdvertsTest() { diagnostics_.events = &events_; }

    // Order matters: log_ attaches to diagnostics_.log, and adverts_ takes diagnostics_ and
    // callbacks that read online_ and clock_. Destruction runs backwards, so adverts_ goes before
    // the things it refers to.
    engine::Diagnostics diagnostics_;
    testing_support::RecordedEvents events_;
    testing_support::CapturedLog log_{diagnostics_.log};
    bool online_ = true;
    double clock_ = 0.0;
    engine::RecordingAdverts adverts_{diagnostics_, [this] { return online_; },
                                      [this] { return clock_; }};
};

TEST_F(RecordingAdvertsTest, RecordsEveryRequestWithPositionAndTime) {
    // Nothing is on show yet, but a needless hide is still recorded as a request.
    adverts_.HideBanner(BannerPosition::Top);
    adverts_.ShowBanner(BannerPosition::TopLeft);
    clock_ = 2.0;
    adverts_.ShowInterstitial();
    clock_ = 2.5;
    adverts_.ShowRewardedVideo();
    adverts_.ShowAppOpen();
    adverts_.ShowBanner(BannerPosition::BottomLeftRectangle);

    const auto& requests = adverts_.requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[0].kind, AdvertKind::Banner);
    EXPECT_EQ(requests[0].op, AdvertOp::Hide);
    EXPECT_EQ(requests[0].position, BannerPosition::Top);
    EXPECT_EQ(requests[1].position, BannerPosition::TopLeft);
    EXPECT_EQ(requests[2].kind, AdvertKind::Interstitial);
    EXPECT_EQ(requests[2].position, std::nullopt);
    // The clock has moved on to 2.5 since, so the time has to be stored at the call and not looked
    // up later.
    EXPECT_EQ(requests[2].time, 2.0);
    EXPECT_EQ(requests[3].kind, AdvertKind::Rewarded);
    EXPECT_EQ(requests[3].time, 2.5);
    EXPECT_EQ(requests[4].kind, AdvertKind::AppOpen);
    for (const auto& request : requests) EXPECT_TRUE(request.shown);

    // The rectangle's shape is not written: BottomLeftRectangle appears as plain bottomleft.
    EXPECT_EQ(events_.lines, (std::vector<std::string>{
                                 "ad banner hide top",
                                 "ad banner show topleft",
                                 "ad interstitial show",
                                 "ad rewarded show",
                                 "ad appopen show",
                                 "ad banner show bottomleft",
                             }));
}

TEST_F(RecordingAdvertsTest, OfflineNothingIsShownButEveryRequestIsKept) {
    // The callback is asked again for later requests, so flipping this flag is enough to change
    // their outcome.
    online_ = false;
    adverts_.ShowInterstitial();
    adverts_.ShowRewardedVideo();
    adverts_.ShowBanner(BannerPosition::TopRight);
    adverts_.HideBanner(BannerPosition::Top);

    EXPECT_EQ(adverts_.fullScreen(), std::nullopt);
    EXPECT_TRUE(adverts_.shownBanners().empty());
    ASSERT_EQ(adverts_.requests().size(), 4u);
    EXPECT_FALSE(adverts_.requests()[0].shown);
    EXPECT_FALSE(adverts_.requests()[1].shown);
    EXPECT_FALSE(adverts_.requests()[2].shown);
    EXPECT_TRUE(adverts_.requests()[3].shown);  // hiding needs no network
    EXPECT_EQ(events_.lines.size(), 4u);
    // The three show requests each log the missing network; the hide does not.
    EXPECT_EQ(log_.count(engine::LogLevel::Info, "No network"), 3);

    // Back online, the next request goes on screen.
    online_ = true;
    adverts_.ShowBanner(BannerPosition::TopRight);
    EXPECT_EQ(adverts_.shownBanners(), std::vector<BannerPosition>{BannerPosition::TopRight});
}

TEST_F(RecordingAdvertsTest, BannersFollowShowAndHide) {
    adverts_.ShowBanner(BannerPosition::TopRight);
    adverts_.ShowBanner(BannerPosition::Top);
    adverts_.ShowBanner(BannerPosition::Top);  // showing twice keeps one banner
    adverts_.ShowBanner(BannerPosition::BottomLeftRectangle);
    // The calls came as TopRight, Top, BottomLeftRectangle, so the list does not follow the order
    // of showing.
    EXPECT_EQ(adverts_.shownBanners(),
              (std::vector<BannerPosition>{BannerPosition::Top, BannerPosition::TopRight,
                                           BannerPosition::BottomLeftRectangle}));

    adverts_.HideBanner(BannerPosition::Top);
    adverts_.HideBanner(BannerPosition::TopLeft);  // not shown: nothing changes
    EXPECT_EQ(adverts_.shownBanners(),
              (std::vector<BannerPosition>{BannerPosition::TopRight,
                                           BannerPosition::BottomLeftRectangle}));

    // The rectangle holder shows and hides twice: two pairs of requests.
    adverts_.HideBanner(BannerPosition::BottomLeftRectangle);
    adverts_.ShowBanner(BannerPosition::BottomLeftRectangle);
    adverts_.HideBanner(BannerPosition::BottomLeftRectangle);
    EXPECT_EQ(adverts_.shownBanners(), std::vector<BannerPosition>{BannerPosition::TopRight});
    // Four shows and two hides, then hide, show, hide: 4 + 2 + 3 = 9. Requests that changed
    // nothing count too.
    EXPECT_EQ(adverts_.requests().size(), 9u);
}

TEST_F(RecordingAdvertsTest, FullScreenAdvertClosesOnlyAfterItsDelay) {
    adverts_.setCloseDelay(5.0);
    clock_ = 10.0;
    adverts_.ShowInterstitial();
    ASSERT_TRUE(adverts_.fullScreen().has_value());
    EXPECT_EQ(adverts_.fullScreen()->kind, AdvertKind::Interstitial);

    // Opened at 10 with a delay of 5, the interstitial could close from 15 on, so 14.5 is too
    // early.
    clock_ = 14.5;
    EXPECT_FALSE(adverts_.closeFullScreen());
    adverts_.ShowRewardedVideo();  // a newer advert replaces it and starts its own delay
    EXPECT_EQ(adverts_.fullScreen()->kind, AdvertKind::Rewarded);
    // The rewarded advert opened at 14.5 and can close from 19.5 on. 19.25 is past the first
    // advert's 15, so a delay that was not restarted would show up here.
    clock_ = 19.25;
    EXPECT_FALSE(adverts_.canCloseFullScreen());
    // Exactly 14.5 + 5: the limit itself allows closing. These values are exact in binary, so no
    // rounding disturbs the comparison.
    clock_ = 19.5;
    EXPECT_TRUE(adverts_.closeFullScreen());
    EXPECT_EQ(adverts_.fullScreen(), std::nullopt);
    // The advert is already gone, so there is nothing left to close and the call returns false.
    EXPECT_FALSE(adverts_.closeFullScreen());
}

}  // namespace
