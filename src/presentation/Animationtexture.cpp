/*
 * Adds speed times frame time to a running texture offset and writes it to the renderer's first
 * material.
 */
#include "presentation/Animationtexture.h"

#include "platform/render/Renderer.h"

void Animationtexture::Start() {
    renderer_ = GetComponent<engine::Renderer>();
}

void Animationtexture::LateUpdate() {
    // At -0.5 per second, a frame of 0.1 s moves the offset by -0.05.
    uvOffset += Animationspeed * engine().time().deltaTime();
    if (renderer_ && renderer_->enabled())
        renderer_->material(0).SetTextureOffset(engine::Material::kMainTexture, uvOffset);
}

void Animationtexture::describe(engine::Describe<Animationtexture>& d) {
    d.field("Animationspeed", &Animationtexture::Animationspeed)
        .field("uvOffset", &Animationtexture::uvOffset);
}

ENGINE_REGISTER_COMPONENT(Animationtexture);
