/*
 * Paints the sky with one full-screen triangle, whose fragment shader works out a view direction
 * for each pixel and colours it by height and heading. The constructor builds the shader and looks
 * up its uniform locations once. Each draw then fills them from the camera and the material, and
 * sets the depth, blend and cull state it needs.
 */
#include "app/desktop/SkyDome.h"

#include "app/desktop/CameraView.h"
#include "platform/render/Material.h"

namespace app::desktop {
namespace {

constexpr const char* kFragment = R"(#version 330 core
in vec2 vNdc;
in vec2 vUv;
uniform mat4 uInverseViewProjection;
uniform float uRotation;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragment;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
    // The dome turns under the view: a point at heading h shows what was at h - rotation.
    float angle = radians(uRotation);
    float c = cos(angle), s = sin(angle);
    vec3 d = vec3(c * direction.x - s * direction.z, direction.y, s * direction.x + c * direction.z);
    float height = d.y;
    vec3 sky = mix(uHorizon, uZenith, pow(clamp(height, 0.0, 1.0), 0.55));
    vec3 sun = normalize(vec3(0.45, 0.35, 0.82));
    float towardSun = max(dot(d, sun), 0.0);
    sky += vec3(1.0, 0.93, 0.75) * (pow(towardSun, 600.0) * 1.2 + pow(towardSun, 12.0) * 0.18);
    float heading = atan(d.x, d.z);
    vec2 cloudPlace = vec2(heading * 3.0, height * 9.0);
    float cloud = smoothstep(0.55, 0.85, noise(cloudPlace) * 0.65 + noise(cloudPlace * 2.3) * 0.35);
    cloud *= smoothstep(0.02, 0.12, height) * (1.0 - smoothstep(0.35, 0.6, height));
    sky = mix(sky, vec3(0.97, 0.98, 1.0), cloud * 0.75);
    vec3 ground = mix(uHorizon * 0.85, uGround, clamp(-height * 5.0, 0.0, 1.0));
    fragment = vec4(height >= 0.0 ? sky : ground, 1.0);
}
)";

}  // namespace

SkyDome::SkyDome() : shader_(FullScreenTriangle::kVertexShader, kFragment) {
    inverseViewProjection_ = shader_.uniform("uInverseViewProjection");
    rotation_ = shader_.uniform("uRotation");
    zenith_ = shader_.uniform("uZenith");
    horizon_ = shader_.uniform("uHorizon");
    ground_ = shader_.uniform("uGround");
}

void SkyDome::draw(const CameraView& view, const engine::Material* skybox) {
    engine::Color zenith{0.22f, 0.47f, 0.82f};
    if (skybox) zenith = zenith * skybox->color;
    shader_.use();
    GlShader::set(inverseViewProjection_, view.viewProjection.inverse());
    GlShader::set(rotation_, skybox ? skybox->GetFloat("_Rotation") : 0.0f);
    glUniform3f(zenith_, zenith.r, zenith.g, zenith.b);
    glUniform3f(horizon_, 0.74f, 0.85f, 0.94f);
    glUniform3f(ground_, 0.36f, 0.38f, 0.37f);
    // The triangle lies on the far plane: it shades only what the opaque scene left uncovered.
    glEnable(GL_DEPTH_TEST);
    // Pixels on the far plane equal the cleared depth, so a strict GL_LESS would reject the whole
    // sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    triangle_.draw();
    // Depth writes must come back on, because glClear also obeys the mask. Blending stays off and
    // the depth test stays at GL_LEQUAL for whatever draws next.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace app::desktop
