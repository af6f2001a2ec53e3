/*
 * Ties an image's settings to scene data and keeps the fill amount that callers see within 0 to 1.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"
#include "platform/math/Mathf.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::describe(Describe<Image>& d) {
    d.inherit<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillClockwise", &Image::fillClockwise);
}

// Scene files write the raw field, so the limits hold on reading too.
float Image::fillAmount() const {
    // NaN is tested by itself because it compares false with both limits; otherwise 1.5 reads as 1
    // and -0.2 as 0.
    return std::isnan(fillAmount_) ? 0.0f : Mathf::Clamp01(fillAmount_);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

}  // namespace engine
