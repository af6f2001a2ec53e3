#pragma once

#include "platform/core/Core.h"

namespace engine {
class Slider;
}

// The master-volume slider of the menu's settings: it remembers its value between launches.
class VolumeSaveController : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> Volumeslider;

    static void describe(engine::Describe<VolumeSaveController>& d);

    void Start() override;

    // For the slider's value-changed event; saves the slider's own value, not the argument.
    void VolumeSlider(float volume);
    void LoadValues();
};
