#include "presentation/SliderToRadial.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

void SliderToRadial::Update() {
    if (!slider || !radialImage) return;
    // The minimum is left out on purpose: the gauge reads value / maximum. A maximum of 0
    // gives a fill the image clamps to 0..1 (a non-number counts as 0).
    radialImage->setFillAmount(slider->value() / slider->maxValue);
}

void SliderToRadial::describe(engine::Describe<SliderToRadial>& d) {
    d.field("slider", &SliderToRadial::slider).field("radialImage", &SliderToRadial::radialImage);
}

ENGINE_REGISTER_COMPONENT(SliderToRadial);
