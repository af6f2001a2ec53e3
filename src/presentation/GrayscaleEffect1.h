#pragma once

#include "presentation/GrayscaleEffect.h"

// The grey-scale pass with a strength: "_Intensity" 0 leaves the colours, 1 is fully grey.
class GrayscaleEffect1 : public GrayscaleEffect {
public:
    float intensity = 1.0f;

    static void describe(engine::Describe<GrayscaleEffect1>& d);

protected:
    void prepare(engine::Material& material) override;
};
