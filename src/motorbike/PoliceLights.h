#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

// A police motorbike's flashing lights and siren: red, dark, red, dark, blue, dark, blue, dark
// and a longer dark pause, over and over, while activeLight is set (the camera's police-light
// switch writes it).
class PoliceLights : public engine::Behaviour {
public:
    bool activeLight = true;
    float time = 20;  // flash steps per second
    engine::Ref<engine::AudioSource> policeAudioSource;
    std::vector<engine::AudioClip> policeAudioClips;
    std::vector<engine::Ref<engine::Light>> RedLights;
    std::vector<engine::Ref<engine::Light>> BlueLights;
    float timer = 0;
    int lightNum = 0;  // step of the flash pattern, 1..12 once running

    static constexpr int kPatternSteps = 12;

    void Start() override;
    void Update() override;

    static void describe(engine::Describe<PoliceLights>& d);

private:
    void pickClip(engine::AudioSource& siren);
    void flash(float dt);
    void quiet();
};
