/*
 * Draws the adverts that the advert service reports as open and takes the presses that land on
 * them. The service holds which adverts are up; this class keeps only the layout of the last
 * paint, namely the screen size and the close button's rectangle, and press() tests against that.
 * A frame therefore has to be painted before presses can match what is shown. Sizes are in units
 * of a 1280 by 720 screen, scaled to the real one, with y running upwards.
 */
#include "app/desktop/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/desktop/QuadBatch.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiStyle.h"
#include "platform/ads/RecordingAdverts.h"

namespace app::desktop {
namespace {

using engine::AdvertKind;
using engine::Rect;

const char* titleOf(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::Rewarded:
            return "Rewarded video";
        case AdvertKind::AppOpen:
            return "Welcome back";
        default:
            return "Interstitial";
    }
}

// Screen pixels per reference unit, as a canvas matching width and height equally.
float scaleFor(int width, int height) {
    // The geometric mean of the two ratios: 1280 by 720 gives 1, 2560 by 1440 gives 2, and
    // doubling the width alone gives about 1.41.
    return std::sqrt(static_cast<float>(width) / 1280.0f * static_cast<float>(height) / 720.0f);
}

Quad plain(Rect rect, engine::Color colour) {
    Quad quad;
    quad.rect = rect;
    quad.colour = colour;
    return quad;
}

void label(QuadBatch& quads, TextCache& text, const std::string& words, float centreX,
           float centreY, int size, bool bold, engine::Color colour) {
    const TextCache::Picture& drawn = text.picture(words, size, 0, bold);
    // No texture means there is nothing to draw for these words.
    if (drawn.texture == 0) return;
    Quad quad;
    // Rounded to whole pixels so that the glyphs are not smeared between neighbours: a picture 33
    // wide centred on 100 would start at 83.5 and is moved to 84.
    quad.rect = {std::round(centreX - drawn.width * 0.5f),
                 std::round(centreY - drawn.height * 0.5f), static_cast<float>(drawn.width),
                 static_cast<float>(drawn.height)};
    quad.colour = colour;
    quad.texture = drawn.texture;
    quad.textureIsCoverage = true;
    quads.add(quad);
}

}  // namespace

// The service is not owned and must outlive the overlay. It may be null, so each public method
// tests for that before using it.
AdvertOverlay::AdvertOverlay(engine::RecordingAdverts* adverts) : adverts_(adverts) {}

// An app-open card opened at 10.0 covers the screen at 11.4 but no longer at 11.5, even if the
// service still has it open. Other kinds cover it until they are closed.
bool AdvertOverlay::coversScreen(double now) const {
    if (!adverts_ || !adverts_->fullScreen()) return false;
    const auto& open = *adverts_->fullScreen();
    return open.kind != AdvertKind::AppOpen || now - open.openedAt < kAppOpenSeconds;
}

void AdvertOverlay::update(double now) {
    if (!adverts_ || !adverts_->fullScreen()) return;
    // A full-screen advert is known to be open at this point, so for an app-open card "not
    // covering" can only mean that its time is up.
    if (adverts_->fullScreen()->kind == AdvertKind::AppOpen && !coversScreen(now))
        adverts_->closeFullScreen();
}

// While the screen is covered, a press is taken wherever it lands, so nothing beneath reacts. It
// closes the advert only inside the rectangle that paint stored, which stays empty during the
// countdown.
bool AdvertOverlay::press(engine::Vector2 point, double now) {
    if (coversScreen(now)) {
        if (closeButton_.Contains(point)) adverts_->closeFullScreen();
        return true;
    }
    if (!adverts_) return false;
    // Banners take presses without acting on them, so a control behind a strip is not pressed
    // through it.
    for (const engine::BannerPosition position : adverts_->shownBanners())
        if (bannerRect(static_cast<int>(position), width_, height_).Contains(point)) return true;
    return false;
}

// The app-open card goes by its timer alone, so Escape is not used up on it. For the other kinds
// the service's answer is passed on, and a refusal there returns false.
bool AdvertOverlay::escape() {
    if (!adverts_ || !adverts_->fullScreen()) return false;
    if (adverts_->fullScreen()->kind == AdvertKind::AppOpen) return false;
    return adverts_->closeFullScreen();
}

// The position comes as an int, cast back for the switch; a value outside the four cases gives an
// empty rectangle. At 1280 by 720 the Top strip is 640 by 50 at x 320, y 670, since y counts from
// the bottom.
Rect AdvertOverlay::bannerRect(int position, int screenWidth, int screenHeight) const {
    const float s = scaleFor(screenWidth, screenHeight);
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    switch (static_cast<engine::BannerPosition>(position)) {
        case engine::BannerPosition::Top:
            return {(w - 640 * s) * 0.5f, h - 50 * s, 640 * s, 50 * s};
        case engine::BannerPosition::TopLeft:
            return {0, h - 50 * s, 320 * s, 50 * s};
        case engine::BannerPosition::TopRight:
            return {w - 320 * s, h - 50 * s, 320 * s, 50 * s};
        case engine::BannerPosition::BottomLeftRectangle:
            return {0, 0, 300 * s, 125 * s};
    }
    return {};
}

void AdvertOverlay::paint(QuadBatch& quads, TextCache& text, int screenWidth, int screenHeight,
                          double now) {
    width_ = screenWidth;
    height_ = screenHeight;
    // Cleared before any early return, so that a closed advert or a running countdown leaves no
    // old button to press.
    closeButton_ = {};
    if (!adverts_) return;
    const float s = scaleFor(screenWidth, screenHeight);
    // Font sizes are kept at 1 or more, since a very small window would otherwise round them to 0.
    const auto size = [s](float reference) {
        return std::max(1, static_cast<int>(std::lround(reference * s)));
    };

    for (const engine::BannerPosition position : adverts_->shownBanners()) {
        const Rect strip = bannerRect(static_cast<int>(position), screenWidth, screenHeight);
        // The outline fills the whole strip and the inner quad is inset by 2 units on each side,
        // which leaves a border. The order matters: the later quad lies on top.
        quads.add(plain(strip, UiStyle::kOutline));
        Quad inner;
        inner.rect = {strip.x + 2 * s, strip.y + 2 * s, strip.width - 4 * s, strip.height - 4 * s};
        inner.colour = UiStyle::kAdvertBanner;
        inner.cornerRadius = 4 * s;
        quads.add(inner);
        const engine::Vector2 centre = strip.center();
        label(quads, text, "Advertisement", centre.x, centre.y, size(16), false,
              UiStyle::kAdvertText);
    }

    // The banners are already in the batch, so the backdrop and card added below cover them.
    if (!coversScreen(now)) return;
    const auto& open = *adverts_->fullScreen();
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    quads.add(plain({0, 0, w, h}, UiStyle::kAdvertBackdrop));
    Quad card;
    card.rect = {(w - 600 * s) * 0.5f, (h - 340 * s) * 0.5f, 600 * s, 340 * s};
    card.colour = UiStyle::kAdvertCard;
    card.cornerRadius = 18 * s;
    card.shading = 0.06f;
    quads.add(card);
    const engine::Vector2 centre = card.rect.center();
    Quad stripe;
    stripe.rect = {card.rect.x, card.rect.yMax() - 12 * s, card.rect.width, 12 * s};
    stripe.colour = UiStyle::kAccent;
    stripe.cornerRadius = 6 * s;
    quads.add(stripe);
    label(quads, text, "Advertisement", centre.x, centre.y + 50 * s, size(44), true,
          UiStyle::kAdvertText);
    label(quads, text, titleOf(open.kind), centre.x, centre.y - 10 * s, size(22), false,
          UiStyle::kAccent);
    // The app-open card has neither countdown nor button; closeButton_ stays empty for it.
    if (open.kind == AdvertKind::AppOpen) return;

    const double waited = now - open.openedAt;
    if (waited < kCloseDelay) {
        // Rounded up, so the count never shows 0 while closing is still barred: after 0.3 seconds
        // it reads 2, after 1.2 seconds it reads 1.
        const int left = static_cast<int>(std::ceil(kCloseDelay - waited));
        label(quads, text, "You can close this in " + std::to_string(left), centre.x,
              card.rect.y + 50 * s, size(18), false,
              UiStyle::kAdvertText * engine::Color(1, 1, 1, 0.7f));
        return;
    }
    Quad button;
    button.rect = {centre.x - 90 * s, card.rect.y + 28 * s, 180 * s, 48 * s};
    button.colour = UiStyle::kAccent;
    button.cornerRadius = 24 * s;
    button.shading = 0.1f;
    quads.add(button);
    label(quads, text, "Close", centre.x, button.rect.center().y, size(22), true, UiStyle::kWhite);
    // Stored only once the button has been drawn, so the area that closes the advert is always one
    // the player can see.
    closeButton_ = button.rect;
}

}  // namespace app::desktop
