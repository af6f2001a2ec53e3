#pragma once

#include "platform/core/Core.h"

namespace engine {
class Renderer;
}  // namespace engine

// Scrolls the main texture of its object's own material with the game time (water, belts).
class ScrollUV : public engine::Behaviour {
public:
    float scrollSpeed_X = 0.5f;
    float scrollSpeed_Y = 0.5f;

    void Start() override;
    void Update() override;

    static void describe(engine::Describe<ScrollUV>& d);

private:
    engine::Ref<engine::Renderer> renderer_;
};
