#pragma once

#include "platform/math/Rect.h"

namespace engine {
class RecordingAdverts;
}

namespace app::desktop {

class QuadBatch;
class TextCache;

// The adverts as placeholders over everything else: banners as thin strips at their
// positions, an interstitial or rewarded video as a full-screen "Advertisement" panel the
// player can close once kCloseDelay seconds of real time have passed (the close button, or
// Escape), and the app-open advert as a short card that goes by itself. Without a network
// the advert service puts nothing on screen, so nothing shows here either.
class AdvertOverlay {
public:
    static constexpr double kCloseDelay = 2.0;
    static constexpr double kAppOpenSeconds = 1.5;

    // Null adverts: the engine's advert service is not one that keeps screen state.
    explicit AdvertOverlay(engine::RecordingAdverts* adverts);

    // Closes the app-open card when its time is up; once a frame.
    void update(double now);
    void paint(QuadBatch& quads, TextCache& text, int screenWidth, int screenHeight, double now);

    // A full-screen advert is up and takes every pointer press.
    bool coversScreen(double now) const;
    // A press at a screen point (pixels from the bottom-left): true if the adverts took it.
    bool press(engine::Vector2 point, double now);
    // Escape: closes a closable full-screen advert; true if it did.
    bool escape();

private:
    engine::Rect bannerRect(int position, int screenWidth, int screenHeight) const;

    engine::RecordingAdverts* adverts_;
    engine::Rect closeButton_;
    int width_ = 0, height_ = 0;
};

}  // namespace app::desktop
