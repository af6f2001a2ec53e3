#pragma once

#include <array>
#include <functional>

#include "platform/ads/Adverts.h"
#include "platform/core/Diagnostics.h"

namespace engine {

// Adverts that are placeholders: each request is recorded and reported, and the state a
// front-end needs to draw them is kept (which banners are up, which full-screen advert is
// open and when it may be closed). Without a network nothing goes on screen.
//
// Every request is reported to the event trace, shown or not, because the trace shows what
// the game asked for; a show that could not go on screen is also noted in the log.
class RecordingAdverts : public Adverts {
public:
    // A full-screen advert can be closed this long after it opened.
    static constexpr double kDefaultCloseDelay = 5.0;

    struct FullScreenAdvert {
        AdvertKind kind;
        double openedAt;
    };

    // networkReachable is asked at every show; clock gives unscaled seconds since launch.
    RecordingAdverts(Diagnostics& diagnostics, std::function<bool()> networkReachable,
                     std::function<double()> clock);

    void ShowInterstitial() override { showFullScreen(AdvertKind::Interstitial); }
    void ShowRewardedVideo() override { showFullScreen(AdvertKind::Rewarded); }
    void ShowAppOpen() override { showFullScreen(AdvertKind::AppOpen); }
    void ShowBanner(BannerPosition position) override;
    void HideBanner(BannerPosition position) override;

    const std::vector<AdvertRequest>& requests() const override { return requests_; }
    std::vector<BannerPosition> shownBanners() const override;

    // The full-screen advert now open, if any; a newer one replaces it.
    const std::optional<FullScreenAdvert>& fullScreen() const { return fullScreen_; }
    bool canCloseFullScreen() const;
    // Closes the open full-screen advert once its close delay has passed; false otherwise.
    bool closeFullScreen();
    void setCloseDelay(double seconds) { closeDelay_ = seconds; }

private:
    void showFullScreen(AdvertKind kind);
    // Records and reports one request; returns whether it may go on screen.
    bool request(AdvertKind kind, AdvertOp op, std::optional<BannerPosition> position);

    Diagnostics& diagnostics_;
    std::function<bool()> networkReachable_;
    std::function<double()> clock_;
    std::vector<AdvertRequest> requests_;
    std::array<bool, 4> bannerShown_{};
    std::optional<FullScreenAdvert> fullScreen_;
    double closeDelay_ = kDefaultCloseDelay;
};

}  // namespace engine
