#include "app/desktop/MeshDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/desktop/CameraView.h"
#include "app/desktop/SceneContents.h"
#include "app/desktop/SceneLook.h"
#include "app/desktop/ViewVolume.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace app::desktop {
namespace {

constexpr const char* kVersion = "#version 330 core\n";

constexpr const char* kInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
)";

constexpr const char* kLighting = R"(
const int kMaxLights = 8;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];  // w 0: directional, xyz the way the light travels
uniform vec3 uLightDirection[kMaxLights]; // spot lights
uniform vec3 uLightColour[kMaxLights];    // colour times intensity
uniform vec2 uLightShape[kMaxLights];     // range, cosine of the spot's half angle (-2: none)

vec3 lightAt(vec3 world, vec3 normal) {
    vec3 total = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float reach = 1.0;
        if (uLightPosition[i].w == 0.0) {
            toLight = -uLightPosition[i].xyz;
        } else {
            vec3 offset = uLightPosition[i].xyz - world;
            float distance = length(offset);
            toLight = offset / max(distance, 1e-4);
            float t = clamp(distance / max(uLightShape[i].x, 1e-4), 0.0, 1.0);
            reach = (1.0 - t * t) / (1.0 + 25.0 * t * t);
            if (uLightShape[i].y > -1.5) {
                float along = dot(-toLight, uLightDirection[i]);
                reach *= smoothstep(uLightShape[i].y, mix(uLightShape[i].y, 1.0, 0.2), along);
            }
        }
        total += uLightColour[i] * max(dot(normal, toLight), 0.0) * reach;
    }
    return total;
}
)";

constexpr const char* kSurface = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColour;
uniform vec4 uColour;
uniform vec3 uCameraPosition;
uniform int uFogMode;                     // 0 none, 1 linear, 2 exponential, 3 squared
uniform vec4 uFogColour;
uniform vec3 uFogRange;                   // start, end, density
uniform int uTextured;
uniform vec4 uTextureTransform;           // scale xy, offset zw
uniform sampler2D uTexture;
out vec4 fragment;

vec4 baseColour() {
    vec4 base = uColour * vColour;
    if (uTextured != 0)
        base.rgb *= texture(uTexture, vUv * uTextureTransform.xy + uTextureTransform.zw).rgb;
    return base;
}

// Fog goes by each pixel's own distance: a large ground triangle near the camera would
// otherwise take the fog of its far corners.
vec4 fogged(vec3 lit, float alpha) {
    float distance = length(vWorld - uCameraPosition);
    float keep = 1.0;
    if (uFogMode == 1)
        keep = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2)
        keep = exp(-uFogRange.z * distance);
    else if (uFogMode == 3)
        keep = exp(-pow(uFogRange.z * distance, 2.0));
    return vec4(mix(uFogColour.rgb, lit, keep), alpha);
}
)";

// Light per pixel: point and spot lights fall off across a face.
constexpr const char* kPixelLitVertex = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kPixelLitFragment = R"(
in vec3 vNormal;
void main() {
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec4 base = baseColour();
    fragment = fogged(base.rgb * lightAt(vWorld, normal), base.a);
}
)";

// Light per vertex: a face of the city's flat-sided shapes takes the same light from the sun
// either way; only the fall-off of point and spot lights softens.
constexpr const char* kVertexLitVertex = R"(
out vec3 vWorld;
out vec3 vLight;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLight = lightAt(world.xyz, normalize(uNormalMatrix * aNormal));
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kVertexLitFragment = R"(
in vec3 vLight;
void main() {
    vec4 base = baseColour();
    fragment = fogged(base.rgb * vLight, base.a);
}
)";

std::string vertexShader(bool perVertex) {
    return std::string(kVersion) + kInputs + kLighting +
           (perVertex ? kVertexLitVertex : kPixelLitVertex);
}

std::string fragmentShader(bool perVertex) {
    if (perVertex) return std::string(kVersion) + kSurface + kVertexLitFragment;
    return std::string(kVersion) + kLighting + kSurface + kPixelLitFragment;
}

// The inverse transpose of the model matrix's rotation and scale, for normals.
void normalMatrix(const engine::Matrix4x4& model, float out[9]) {
    const engine::Matrix4x4 inverse = model.inverse();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) out[column * 3 + row] = inverse(column, row);
}

}  // namespace

MeshDrawer::MeshDrawer(bool lightsPerVertex)
    : shader_(vertexShader(lightsPerVertex).c_str(), fragmentShader(lightsPerVertex).c_str()) {
    model_ = shader_.uniform("uModel");
    viewProjection_ = shader_.uniform("uViewProjection");
    normalMatrix_ = shader_.uniform("uNormalMatrix");
    colour_ = shader_.uniform("uColour");
    ambient_ = shader_.uniform("uAmbient");
    cameraPosition_ = shader_.uniform("uCameraPosition");
    lightCount_ = shader_.uniform("uLightCount");
    lightPosition_ = shader_.uniform("uLightPosition");
    lightDirection_ = shader_.uniform("uLightDirection");
    lightColour_ = shader_.uniform("uLightColour");
    lightShape_ = shader_.uniform("uLightShape");
    fogMode_ = shader_.uniform("uFogMode");
    fogColour_ = shader_.uniform("uFogColour");
    fogRange_ = shader_.uniform("uFogRange");
    textured_ = shader_.uniform("uTextured");
    textureTransform_ = shader_.uniform("uTextureTransform");
    sampler_ = shader_.uniform("uTexture");
}

void MeshDrawer::setFrame(const CameraView& view, const SceneContents& contents,
                          const SceneLook& look) {
    shader_.use();
    GlShader::set(viewProjection_, view.viewProjection);
    GlShader::set(cameraPosition_, view.position);
    glUniform3f(ambient_, look.ambient.r, look.ambient.g, look.ambient.b);

    float positions[kMaxLights * 4] = {}, directions[kMaxLights * 3] = {};
    float colours[kMaxLights * 3] = {}, shapes[kMaxLights * 2] = {};
    int count = 0;
    for (const engine::Light* light : contents.lights) {
        if (count == kMaxLights) break;
        // A light switched down to nothing (a brake light at rest) adds nothing anywhere.
        if (light->intensity <= 0.0f) continue;
        const engine::Transform& place = light->transform();
        const bool directional = light->type == engine::LightType::Directional;
        const engine::Vector3 at = directional ? place.forward() : place.position();
        const engine::Vector3 along = place.forward();
        positions[count * 4 + 0] = at.x;
        positions[count * 4 + 1] = at.y;
        positions[count * 4 + 2] = at.z;
        positions[count * 4 + 3] = directional ? 0.0f : 1.0f;
        directions[count * 3 + 0] = along.x;
        directions[count * 3 + 1] = along.y;
        directions[count * 3 + 2] = along.z;
        colours[count * 3 + 0] = light->color.r * light->intensity;
        colours[count * 3 + 1] = light->color.g * light->intensity;
        colours[count * 3 + 2] = light->color.b * light->intensity;
        shapes[count * 2 + 0] = light->range;
        shapes[count * 2 + 1] = light->type == engine::LightType::Spot
                                    ? std::cos(light->spotAngle * 0.5f * engine::Mathf::Deg2Rad)
                                    : -2.0f;
        ++count;
    }
    GlShader::set(lightCount_, count);
    glUniform4fv(lightPosition_, kMaxLights, positions);
    glUniform3fv(lightDirection_, kMaxLights, directions);
    glUniform3fv(lightColour_, kMaxLights, colours);
    glUniform2fv(lightShape_, kMaxLights, shapes);

    GlShader::set(fogMode_, look.fogMode);
    GlShader::set(fogColour_, look.fogColour);
    glUniform3f(fogRange_, look.fogStart, look.fogEnd, look.fogDensity);
    GlShader::set(sampler_, 0);
    texture_.bind(GL_TEXTURE0);
}

void MeshDrawer::drawItem(const DrawItem& item) {
    float normals[9];
    normalMatrix(item.model, normals);
    GlShader::set(model_, item.model);
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, normals);
    const engine::Material& material = *item.material;
    GlShader::set(colour_, material.color);
    const bool textured = !material.textures.empty();
    GlShader::set(textured_, textured ? 1 : 0);
    if (textured) {
        engine::Vector2 scale = material.GetTextureScale(engine::Material::kMainTexture);
        if (scale == engine::Vector2::zero()) scale = engine::Vector2::one();
        const engine::Vector2 offset = material.mainTextureOffset();
        glUniform4f(textureTransform_, scale.x, scale.y, offset.x, offset.y);
    }
    item.mesh->draw();
}

void MeshDrawer::gather(const engine::Camera& camera, const CameraView& view,
                        const SceneContents& contents) {
    static const engine::Material kDefault;
    const ViewVolume volume = ViewVolume::of(view.viewProjection);
    opaque_.clear();
    transparent_.clear();
    const auto seenBy = [&](int layer) {
        return (static_cast<unsigned>(camera.cullingMask) & (1u << (layer & 31))) != 0;
    };
    for (const StaticBatches::Batch& batch : batches_.batches()) {
        if (!seenBy(batch.layer) || !volume.mayShow(batch.bounds) ||
            view.tooSmallToSee(batch.bounds, batch.largestRadius))
            continue;
        DrawItem item;
        item.mesh = batch.mesh.get();
        item.material = batch.material;
        item.model = engine::Matrix4x4::identity();
        item.bounds = batch.bounds;
        item.distance = (item.bounds.center - view.position).sqrMagnitude();
        opaque_.push_back(item);
    }
    for (std::size_t i = 0; i < contents.renderers.size(); ++i) {
        if (batches_.batched(i)) continue;
        const SceneContents::Drawn& drawn = contents.renderers[i];
        const engine::MeshRenderer& renderer = *drawn.renderer;
        if (!seenBy(renderer.gameObject().layer)) continue;
        DrawItem item;
        item.mesh = meshes_.meshFor(*drawn.filter);
        if (!item.mesh || item.mesh->empty()) continue;
        item.model = renderer.transform().localToWorldMatrix();
        item.bounds = worldBounds(item.mesh->bounds(), item.model);
        if (!volume.mayShow(item.bounds) ||
            view.tooSmallToSee(item.bounds, item.bounds.extents().magnitude()))
            continue;
        item.material = renderer.renderedMaterial(0);
        if (!item.material) item.material = &kDefault;
        item.distance = (item.bounds.center - view.position).sqrMagnitude();
        (seeThrough(*item.material) ? transparent_ : opaque_).push_back(item);
    }
    sortFrontToBack(opaque_);
    sortBackToFront(transparent_);
}

int MeshDrawer::drawOpaque(const engine::Camera& camera, const CameraView& view,
                           const SceneContents& contents, const SceneLook& look) {
    gather(camera, view, contents);
    if (opaque_.empty() && transparent_.empty()) return 0;
    setFrame(view, contents, look);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque_) drawItem(item);
    return static_cast<int>(opaque_.size());
}

int MeshDrawer::drawSeeThrough() {
    if (transparent_.empty()) return 0;
    shader_.use();
    texture_.bind(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent_) drawItem(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return static_cast<int>(transparent_.size());
}

}  // namespace app::desktop
