#pragma once

#include "platform/core/Core.h"

namespace engine {
class Renderer;
}  // namespace engine

// Slides the "_MainTex" texture of its object's first material by a speed per second of frame
// time, after each frame's updates. The offset runs on while the renderer is switched off.
class Animationtexture : public engine::Behaviour {
public:
    engine::Vector2 Animationspeed{-0.5f, 0};
    engine::Vector2 uvOffset{0, 0};

    void Start() override;
    void LateUpdate() override;

    static void describe(engine::Describe<Animationtexture>& d);

private:
    engine::Ref<engine::Renderer> renderer_;
};
