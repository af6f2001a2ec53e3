/*
 * Sets the skybox's rotation from the total game time, so the angle does not build up from frame
 * to frame.
 */
#include "presentation/SkyboxRotation.h"

#include "platform/render/RenderSettings.h"

void SkyboxRotation::Start() {
    settings_ = &engine::RenderSettings::of(scene());
}

// The material is looked up on each update, so a replaced skybox turns too.
void SkyboxRotation::Update() {
    if (!settings_) return;
    // A scene without a skybox material has nothing to turn.
    if (engine::Material* skybox = settings_->skyboxMaterial())
        skybox->SetFloat("_Rotation", engine().time().time() * rotationSpeed);
}

void SkyboxRotation::describe(engine::Describe<SkyboxRotation>& d) {
    d.field("rotationSpeed", &SkyboxRotation::rotationSpeed);
}

ENGINE_REGISTER_COMPONENT(SkyboxRotation);
