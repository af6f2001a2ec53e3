#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class BannerPosition { Top, TopLeft, TopRight, BottomLeftRectangle };
enum class AdvertKind { Interstitial, Rewarded, AppOpen, Banner };
enum class AdvertOp { Show, Hide };

// The names the event trace uses: "top", "topleft", "topright", "bottomleft"; "interstitial",
// "rewarded", "appopen", "banner"; "show", "hide".
std::string_view toString(BannerPosition position);
std::string_view toString(AdvertKind kind);
std::string_view toString(AdvertOp op);

struct AdvertRequest {
    AdvertKind kind;
    AdvertOp op;
    std::optional<BannerPosition> position;  // banners only
    double time;                             // unscaled seconds when it was asked for
    bool shown;  // a show that went on screen, or a hide (hiding needs no network)
};

// The advertising service: the calls the game makes. Every call is kept as a request, whether
// or not anything could be shown; nothing here blocks or waits for an advert to finish.
class Adverts {
public:
    virtual ~Adverts() = default;

    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowAppOpen() = 0;
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner(BannerPosition position) = 0;

    virtual const std::vector<AdvertRequest>& requests() const = 0;
    // The banners now on screen, in BannerPosition order.
    virtual std::vector<BannerPosition> shownBanners() const = 0;
};

}  // namespace engine
