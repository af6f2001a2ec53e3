#pragma once

#include "platform/math/Color.h"

namespace engine {
class Material;
class RenderSettings;
class Scene;
}  // namespace engine

namespace app::desktop {

// The scene-wide look the renderer reads: the scene's RenderSettings when it has one, the
// engine's defaults otherwise (read without adding a settings object to the scene, which
// would make the desktop's scene differ from a headless run's).
struct SceneLook {
    int fogMode = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
    engine::Color fogColour;
    float fogStart = 0, fogEnd = 0, fogDensity = 0;
    engine::Color ambient;
    const engine::Material* skybox = nullptr;

    static SceneLook of(const engine::Scene& scene);
};

}  // namespace app::desktop
