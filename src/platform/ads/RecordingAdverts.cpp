/*
 * Records advert calls and keeps what would be on screen as plain state. Shows and hides go
 * through request, which stores and traces the call and answers whether it took effect; the caller
 * then updates the banner flags or the full-screen advert. That advert stays open until
 * closeFullScreen succeeds, once the close delay has passed on the supplied clock.
 */
#include "platform/ads/RecordingAdverts.h"

#include <string>

namespace engine {

namespace {

std::size_t slot(BannerPosition position) {
    // The enumerator's value is the index into bannerShown_, so the enum must stay numbered from
    // zero without gaps.
    return static_cast<std::size_t>(position);
}

}  // namespace

RecordingAdverts::RecordingAdverts(Diagnostics& diagnostics, std::function<bool()> networkReachable,
                                   std::function<double()> clock)
    : diagnostics_(diagnostics),
      networkReachable_(std::move(networkReachable)),
      clock_(std::move(clock)) {}

void RecordingAdverts::showFullScreen(AdvertKind kind) {
    // A granted show replaces an advert already open and restarts its delay; a refused one leaves
    // it alone.
    if (request(kind, AdvertOp::Show, std::nullopt)) fullScreen_ = FullScreenAdvert{kind, clock_()};
}

void RecordingAdverts::ShowBanner(BannerPosition position) {
    if (request(AdvertKind::Banner, AdvertOp::Show, position)) bannerShown_[slot(position)] = true;
}

void RecordingAdverts::HideBanner(BannerPosition position) {
    request(AdvertKind::Banner, AdvertOp::Hide, position);
    bannerShown_[slot(position)] = false;
}

std::vector<BannerPosition> RecordingAdverts::shownBanners() const {
    std::vector<BannerPosition> shown;
    // This list fixes the order of the result, and a position absent from it would never be
    // reported.
    for (const BannerPosition position :
         {BannerPosition::Top, BannerPosition::TopLeft, BannerPosition::TopRight,
          BannerPosition::BottomLeftRectangle}) {
        if (bannerShown_[slot(position)]) shown.push_back(position);
    }
    return shown;
}

bool RecordingAdverts::canCloseFullScreen() const {
    return fullScreen_ && clock_() - fullScreen_->openedAt >= closeDelay_;
}

bool RecordingAdverts::closeFullScreen() {
    if (!canCloseFullScreen()) return false;
    fullScreen_.reset();
    return true;
}

bool RecordingAdverts::request(AdvertKind kind, AdvertOp op,
                               std::optional<BannerPosition> position) {
    // A hide succeeds without asking about the network.
    const bool shown = op == AdvertOp::Hide || networkReachable_();
    // Refused shows are stored too, with shown false.
    requests_.push_back({kind, op, position, clock_(), shown});
    if (diagnostics_.events != nullptr) {
        diagnostics_.events->advert(toString(kind), toString(op),
                                    position ? toString(*position) : std::string_view());
    }
    if (!shown) {
        diagnostics_.log.info("No network: " + std::string(toString(kind)) + " advert not shown");
    }
    return shown;
}

}  // namespace engine
