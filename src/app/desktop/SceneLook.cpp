/*
 * Copies the scene's fog, ambient light and sky material into one value that can be read
 * throughout a frame. The skybox is only a borrowed pointer, so the result shouldn't outlive the
 * material.
 */
#include "app/desktop/SceneLook.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

namespace app::desktop {
namespace {

int fogModeOf(const engine::RenderSettings& settings) {
    // The switch takes priority over the stored mode: linear fog that is switched off still gives
    // 0.
    if (!settings.fog) return 0;
    switch (settings.fogMode) {
        case engine::FogMode::Linear:
            return 1;
        case engine::FogMode::Exponential:
            return 2;
        case engine::FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

}  // namespace

SceneLook SceneLook::of(const engine::Scene& scene) {
    SceneLook look;
    const auto* settings = scene.FindObjectOfType<engine::RenderSettings>(true);
    if (!settings) {
        // Only ambient needs a value here; the members' initial values already mean no fog and no
        // sky material.
        look.ambient = {0.212f, 0.227f, 0.259f, 1};
        return look;
    }
    look.fogMode = fogModeOf(*settings);
    look.fogColour = settings->fogColor;
    look.fogStart = settings->fogStartDistance;
    look.fogEnd = settings->fogEndDistance;
    look.fogDensity = settings->fogDensity;
    look.ambient = settings->ambientLight * settings->ambientIntensity;
    look.skybox = settings->skyboxMaterial();
    return look;
}

}  // namespace app::desktop
