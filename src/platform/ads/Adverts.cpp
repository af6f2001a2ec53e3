/*
 * Maps the advert enums to fixed lower-case names. The views refer to string literals, so callers
 * may keep them. Each switch names every enumerator, and the return after it covers a value
 * outside the enum.
 */
#include "platform/ads/Adverts.h"

namespace engine {

std::string_view toString(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return "top";
        case BannerPosition::TopLeft:
            return "topleft";
        case BannerPosition::TopRight:
            return "topright";
        // The name is shorter than the enumerator: it leaves out the rectangle.
        case BannerPosition::BottomLeftRectangle:
            return "bottomleft";
    }
    return "top";
}

std::string_view toString(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::Interstitial:
            return "interstitial";
        case AdvertKind::Rewarded:
            return "rewarded";
        case AdvertKind::AppOpen:
            return "appopen";
        case AdvertKind::Banner:
            return "banner";
    }
    return "interstitial";
}

std::string_view toString(AdvertOp op) {
    return op == AdvertOp::Show ? "show" : "hide";
}

}  // namespace engine
