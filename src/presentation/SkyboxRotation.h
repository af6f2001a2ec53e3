#pragma once

#include "platform/core/Core.h"

namespace engine {
class RenderSettings;
}  // namespace engine

// Turns the scene's skybox slowly with the game time ("_Rotation" in degrees).
class SkyboxRotation : public engine::Behaviour {
public:
    float rotationSpeed = 1.0f;  // degrees per second

    void Start() override;
    void Update() override;

    static void describe(engine::Describe<SkyboxRotation>& d);

private:
    engine::Ref<engine::RenderSettings> settings_;
};
