#pragma once

#include "platform/core/Describe.h"

// Stunts in the air and how firmly the frame is brought back to its riding attitude.
struct AirTimeSettings {
    bool freestyle = false;
    float airTimeRotationSensitivity = 0;
    float heightThreshold = 0;  // probe distance above which stunt mode starts
    float groundSnapSensitivity = 0;

    static void describe(engine::Describe<AirTimeSettings>& d) {
        d.field("freestyle", &AirTimeSettings::freestyle)
            .field("airTimeRotationSensitivity", &AirTimeSettings::airTimeRotationSensitivity)
            .field("heightThreshold", &AirTimeSettings::heightThreshold)
            .field("groundSnapSensitivity", &AirTimeSettings::groundSnapSensitivity);
    }
};
