#pragma once

#include "platform/core/Describe.h"

// Random head and chest offsets that keep the rider from looking frozen.
struct NoiseProperties {
    bool useNoise = false;
    float noiseRange = 0;  // peak to peak
    float speedScale = 0;  // above 0: a value is held between 1 / speedScale and 1.1 seconds

    static void describe(engine::Describe<NoiseProperties>& d) {
        d.field("useNoise", &NoiseProperties::useNoise)
            .field("noiseRange", &NoiseProperties::noiseRange)
            .field("speedScale", &NoiseProperties::speedScale);
    }
};
