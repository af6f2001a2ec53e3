/*
 * Runs a camera's image effects and carries out the grey-scale ones on the GL. apply() has the
 * camera fill image_ with passes, then hands each pass that isGreyScale() accepts to greyScale(),
 * in the order listed. Each of these resolves the view's rectangle first and then draws over it
 * from the copy.
 */
#include "app/desktop/ImageEffects.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/desktop/CameraView.h"
#include "app/desktop/FrameTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace app::desktop {
namespace {

// At intensity 0.5 pure red (1, 0, 0) has luminance 0.299 and comes out as about (0.65, 0.15,
// 0.15).
constexpr const char* kGreyFragment = R"(#version 330 core
in vec2 vNdc;
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec4 uRegion;  // the viewport inside the picture: offset xy, size zw (0..1)
uniform float uIntensity;
out vec4 fragment;
void main() {
    vec3 colour = texture(uPicture, uRegion.xy + vUv * uRegion.zw).rgb;
    float luminance = dot(colour, vec3(0.299, 0.587, 0.114));
    fragment = vec4(mix(colour, vec3(luminance), clamp(uIntensity, 0.0, 1.0)), 1.0);
}
)";

}  // namespace

ImageEffects::ImageEffects() : grey_(FullScreenTriangle::kVertexShader, kGreyFragment) {
    picture_ = grey_.uniform("uPicture");
    region_ = grey_.uniform("uRegion");
    intensity_ = grey_.uniform("uIntensity");
}

bool ImageEffects::isGreyScale(const engine::Material& material) {
    std::string name = material.shader;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("gray") != std::string::npos || name.find("grey") != std::string::npos;
}

int ImageEffects::apply(engine::Camera& camera, const CameraView& view, const FrameTarget& target) {
    image_.width = view.width;
    image_.height = view.height;
    // image_ is reused from call to call, so the passes of the last camera must go first.
    image_.passes.clear();
    camera.renderImageEffects(image_);
    int calls = 0;
    for (const engine::Material* pass : image_.passes) {
        if (!pass || !isGreyScale(*pass)) continue;
        greyScale(*pass, view, target);
        ++calls;
    }
    return calls;
}

void ImageEffects::greyScale(const engine::Material& material, const CameraView& view,
                             const FrameTarget& target) {
    // Must precede the draw, which reads sceneCopy().
    target.resolve(view.x, view.y, view.width, view.height);
    grey_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.sceneCopy());
    GlShader::set(picture_, 0);
    const float width = static_cast<float>(target.sceneWidth());
    const float height = static_cast<float>(target.sceneHeight());
    // A view at x 960, 960 wide, in a scene 1920 wide gives offset 0.5 and size 0.5.
    glUniform4f(region_, view.x / width, view.y / height, view.width / width, view.height / height);
    GlShader::set(intensity_,
                  material.HasProperty("_Intensity") ? material.GetFloat("_Intensity") : 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    triangle_.draw();
    // Only culling is switched back on; depth test and blending stay off on return, so later
    // drawing sets what it needs.
    glEnable(GL_CULL_FACE);
}

}  // namespace app::desktop
