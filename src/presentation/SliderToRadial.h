#pragma once

#include "platform/core/Core.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

// A radial gauge that mirrors a slider: its fill is the slider's value over its maximum.
class SliderToRadial : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> radialImage;

    void Update() override;

    static void describe(engine::Describe<SliderToRadial>& d);
};
