/*
 * Gives access to the scene's one look: a settings component that of() has to add stays in the
 * scene, so later calls find it again.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Scene.h"

namespace engine {

void RenderSettings::describe(Describe<RenderSettings>& d) {
    d.field("fog", &RenderSettings::fog)
        .field("fogMode", &RenderSettings::fogMode)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("ambientLight", &RenderSettings::ambientLight)
        .field("ambientIntensity", &RenderSettings::ambientIntensity)
        .field("skybox", &RenderSettings::skybox);
}

RenderSettings& RenderSettings::of(Scene& scene) {
    // Searching inactive objects too keeps a switched-off settings object from gaining a second
    // one beside it.
    if (auto* found = scene.FindObjectOfType<RenderSettings>(true)) return *found;
    return *scene.CreateGameObject("RenderSettings").AddComponent<RenderSettings>();
}

Material* RenderSettings::skyboxMaterial() const {
    // The pointer leads into the asset itself, so changes made through it reach its other users.
    MaterialAsset* asset = skybox.get();
    return asset ? &asset->material : nullptr;
}

ENGINE_REGISTER_COMPONENT(RenderSettings);

}  // namespace engine
