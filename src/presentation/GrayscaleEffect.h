#pragma once

#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/render/Material.h"

// A full-screen grey-scale pass on its camera: each rendered picture goes to the screen
// through a material of the grey-scale shader, as the shader's defaults make it.
class GrayscaleEffect : public engine::Behaviour {
public:
    std::string grayShader;  // the shader's name; the desktop greys pictures for "Gray"/"Grey"
    // Made at start from grayShader; none while the shader is missing. It is run-time state,
    // so copies of the object make their own.
    std::optional<engine::Material> grayMaterial;

    void Start() override;
    void OnRenderImage(engine::RenderImage& image) override;

    static void describe(engine::Describe<GrayscaleEffect>& d);

protected:
    // Sets the material's properties for this frame's pass.
    virtual void prepare(engine::Material& /*material*/) {}
};
