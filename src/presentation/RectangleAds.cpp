/*
 * Ties a banner to this component's enabled state: OnEnable shows it and OnDisable hides the same
 * position.
 */
#include "presentation/RectangleAds.h"

#include "platform/ads/Adverts.h"

void RectangleAds::OnEnable() {
    engine().adverts().ShowBanner(engine::BannerPosition::BottomLeftRectangle);
}

void RectangleAds::OnDisable() {
    engine().adverts().HideBanner(engine::BannerPosition::BottomLeftRectangle);
}

void RectangleAds::describe(engine::Describe<RectangleAds>&) {}

ENGINE_REGISTER_COMPONENT(RectangleAds);
