#include "presentation/GrayscaleEffect.h"

#include "platform/render/RenderImage.h"

void GrayscaleEffect::Start() {
    if (grayShader.empty()) {
        engine().log().error("Please assign the grayscale shader!");
        setEnabled(false);
        return;
    }
    grayMaterial.emplace(grayShader);
}

void GrayscaleEffect::OnRenderImage(engine::RenderImage& image) {
    // Without a material nothing is blitted, which leaves the picture as it was rendered.
    if (!grayMaterial) return;
    prepare(*grayMaterial);
    image.Blit(*grayMaterial);
}

void GrayscaleEffect::describe(engine::Describe<GrayscaleEffect>& d) {
    d.field("grayShader", &GrayscaleEffect::grayShader);
}

ENGINE_REGISTER_COMPONENT(GrayscaleEffect);
