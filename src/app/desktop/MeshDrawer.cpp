/*
 * Draws a camera's meshes lit and fogged, in two halves with room for the sky between them.
 * drawOpaque() gathers the visible items into two sorted lists, fixes the lights and fog in frame_
 * and draws the solid items. drawSeeThrough() uses the same lists and frame_, so it must follow
 * drawOpaque() for the same camera. Each item selects a program by texture, lamps and fog;
 * programs are compiled at first use and kept, while pass_ and current_ spare them repeated
 * uniform uploads and binds.
 */
#include "app/desktop/MeshDrawer.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

// GLSL wants #version ahead of everything else, so both shader builders start with this and put
// their #defines after it.
constexpr const char* kVersion = "#version 330 core\n";

// The locations must match the attributes that GpuMesh enables: 0 position, 1 normal, 2 texture
// coordinate, 3 colour.
constexpr const char* kInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
)";

// Included in both stages, since sunlight may be worked out in either. The C++ kMaxLights must not
// exceed the one here. A lamp fades to exactly zero at its range: halfway there t is 0.5 and reach
// is 0.75 / 7.25, about 0.10. A spot light fades in from its edge over the first fifth of the
// cosine's way to 1: with a half angle of 30 degrees, from 0.866 to about 0.893.
constexpr const char* kLighting = R"(
const int kMaxLights = 8;
uniform vec3 uAmbient;
uniform int uDirectionalCount;  // the first lights are directional
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];  // w 0: directional, xyz the way the light travels
uniform vec3 uLightDirection[kMaxLights]; // spot lights
uniform vec3 uLightColour[kMaxLights];    // colour times intensity
uniform vec2 uLightShape[kMaxLights];     // range, cosine of the spot's half angle (-2: none)

// The ambient colour and the directional lights.
vec3 sunlightAt(vec3 normal) {
    vec3 total = uAmbient;
    for (int i = 0; i < uDirectionalCount; ++i)
        total += uLightColour[i] * max(dot(normal, -uLightPosition[i].xyz), 0.0);
    return total;
}

// The point and spot lights.
vec3 lampLightAt(vec3 world, vec3 normal) {
    vec3 total = vec3(0.0);
    for (int i = uDirectionalCount; i < uLightCount; ++i) {
        vec3 offset = uLightPosition[i].xyz - world;
        float distance = length(offset);
        vec3 toLight = offset / max(distance, 1e-4);
        float t = clamp(distance / max(uLightShape[i].x, 1e-4), 0.0, 1.0);
        float reach = (1.0 - t * t) / (1.0 + 25.0 * t * t);
        if (uLightShape[i].y > -1.5) {
            float along = dot(-toLight, uLightDirection[i]);
            reach *= smoothstep(uLightShape[i].y, mix(uLightShape[i].y, 1.0, 0.2), along);
        }
        total += uLightColour[i] * max(dot(normal, toLight), 0.0) * reach;
    }
    return total;
}
)";

// keep is the share of the lit colour that survives the fog. Linear fog from 10 to 50 leaves half
// at distance 30. With density 0.02, both exponential modes leave about 0.37 at distance 50, but
// at 25 the squared one leaves 0.78 against 0.61. Alpha is not fogged.
constexpr const char* kSurface = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColour;
uniform vec4 uColour;
uniform vec3 uCameraPosition;
uniform vec4 uFogColour;
uniform vec3 uFogRange;                   // start, end, density
uniform vec4 uTextureTransform;           // scale xy, offset zw
uniform sampler2D uTexture;
out vec4 fragment;

vec4 baseColour() {
    vec4 base = uColour * vColour;
#if TEXTURED
    base.rgb *= texture(uTexture, vUv * uTextureTransform.xy + uTextureTransform.zw).rgb;
#endif
    return base;
}

// FOG_MODE 0 none, 1 linear, 2 exponential, 3 squared. Fog goes by each pixel's own distance:
// a large ground triangle near the camera would otherwise take the fog of its far corners.
vec4 fogged(vec3 lit, float alpha) {
    float distance = length(vWorld - uCameraPosition);
#if FOG_MODE == 1
    float keep = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float keep = exp(-uFogRange.z * distance);
#elif FOG_MODE == 3
    float keep = exp(-pow(uFogRange.z * distance, 2.0));
#else
    float keep = 1.0;
#endif
    return vec4(mix(uFogColour.rgb, lit, keep), alpha);
}
)";

// Light per pixel: point and spot lights fall off across a face. Sunlight per vertex
// (SUN_PER_VERTEX, on a software GL): a face of the city's flat-sided shapes takes the same
// light from the sun either way. Point and spot lights stay per pixel, in the programs for
// meshes they reach: across a large face they would fall off between its corners.
constexpr const char* kMeshVertex = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
#if SUN_PER_VERTEX
out vec3 vLight;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#if SUN_PER_VERTEX
    vNormal = normalize(vNormal);
    vLight = sunlightAt(vNormal);
#endif
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

// The normal is normalised again because interpolation between vertices shortens it. Back faces
// turn it round so that they are lit from the side being looked at.
constexpr const char* kPixelLitFragment = R"(
in vec3 vNormal;
void main() {
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec4 base = baseColour();
    fragment = fogged(base.rgb * (sunlightAt(normal) + lampLightAt(vWorld, normal)), base.a);
}
)";

// Pairs only with a vertex shader built with SUN_PER_VERTEX 1, which supplies vLight. The lamp
// loop is compiled in only for LAMP_LIT.
constexpr const char* kVertexLitFragment = R"(
in vec3 vNormal;
in vec3 vLight;
void main() {
    vec4 base = baseColour();
    vec3 light = vLight;
#if LAMP_LIT
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    light += lampLightAt(vWorld, normal);
#endif
    fragment = fogged(base.rgb * light, base.a);
}
)";

// perVertex must have the same value here and in fragmentShader(), or the two stages disagree
// about vLight.
std::string vertexShader(bool perVertex) {
    return std::string(kVersion) + "#define SUN_PER_VERTEX " + (perVertex ? "1" : "0") + "\n" +
           kInputs + kLighting + kMeshVertex;
}

// The texture, the lamps and the fog are chosen when a program is compiled rather than by
// uniforms: a software rasterizer runs both sides of a branch for every pixel, taken or not.
std::string fragmentShader(bool perVertex, const MeshDrawer::ProgramChoice& choice) {
    const std::string choices = std::string(kVersion) + "#define TEXTURED " +
                                (choice.textured ? "1" : "0") + "\n#define LAMP_LIT " +
                                (choice.lampLit ? "1" : "0") + "\n#define FOG_MODE " +
                                std::to_string(choice.fogMode) + "\n";
    // The order counts: GLSL needs functions declared before use, so the main functions come last.
    // The per-pixel main does not look at LAMP_LIT.
    return choices + kLighting + kSurface + (perVertex ? kVertexLitFragment : kPixelLitFragment);
}

// The inverse transpose of the model matrix's rotation and scale, for normals.
void normalMatrix(const engine::Matrix4x4& model, float out[9]) {
    const engine::Matrix4x4 inverse = model.inverse();
    // Swapping the two indices makes the transpose, stored by columns as glUniformMatrix3fv
    // expects with GL_FALSE. A model stretched to twice its width halves a normal's x, which keeps
    // it at right angles to the surface; the shaders restore its length.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) out[column * 3 + row] = inverse(column, row);
}

}  // namespace

// The source strings are temporaries that live only until the shader's constructor returns.
MeshDrawer::Program::Program(bool lightsPerVertex, const ProgramChoice& choice)
    : shader(vertexShader(lightsPerVertex).c_str(),
             fragmentShader(lightsPerVertex, choice).c_str()) {
    // The linker drops uniforms that the chosen #defines leave unused. GL's location for those is
    // -1, and uploads to -1 do nothing.
    model = shader.uniform("uModel");
    viewProjection = shader.uniform("uViewProjection");
    normalMatrix = shader.uniform("uNormalMatrix");
    colour = shader.uniform("uColour");
    ambient = shader.uniform("uAmbient");
    cameraPosition = shader.uniform("uCameraPosition");
    directionalCount = shader.uniform("uDirectionalCount");
    lightCount = shader.uniform("uLightCount");
    lightPosition = shader.uniform("uLightPosition");
    lightDirection = shader.uniform("uLightDirection");
    lightColour = shader.uniform("uLightColour");
    lightShape = shader.uniform("uLightShape");
    fogColour = shader.uniform("uFogColour");
    fogRange = shader.uniform("uFogRange");
    textureTransform = shader.uniform("uTextureTransform");
    sampler = shader.uniform("uTexture");
}

MeshDrawer::MeshDrawer(bool lightsPerVertex) : lightsPerVertex_(lightsPerVertex) {}

// Copies into frame_ what stays the same for a whole pass; use() uploads it to each program the
// pass needs.
void MeshDrawer::setFrame(const CameraView& view, const SceneContents& contents,
                          const SceneLook& look) {
    // A new pass number makes the values held by every program stale, so each uploads frame_ again
    // when next used.
    ++pass_;
    // Other code may have bound its own program since the last pass, so the first use() must bind
    // again.
    current_ = nullptr;
    frame_.viewProjection = view.viewProjection;
    frame_.cameraPosition = view.position;
    frame_.ambient = look.ambient;
    // The mode becomes part of an index into programs_, so it must stay in range.
    frame_.fogMode = std::clamp(look.fogMode, 0, kFogModes - 1);
    frame_.fogColour = look.fogColour;
    frame_.fogRange = {look.fogStart, look.fogEnd, look.fogDensity};

    // The first kMaxLights lit ones as listed (a light switched down to nothing, such as a
    // brake light at rest, adds nothing anywhere), the directional ones first.
    const engine::Light* chosen[kMaxLights];
    int count = 0;
    for (const engine::Light* light : contents.lights)
        if (count < kMaxLights && light->intensity > 0.0f) chosen[count++] = light;
    const auto directional = [](const engine::Light* light) {
        return light->type == engine::LightType::Directional;
    };
    // The split is what the shaders rely on: sunlight loops from 0 to directionalCount, lamps from
    // there to lightCount. Being stable, the partition keeps the listed order within each group.
    frame_.directionalCount =
        static_cast<int>(std::stable_partition(chosen, chosen + count, directional) - chosen);
    frame_.lightCount = count;
    for (int i = 0; i < count; ++i) {
        const engine::Light& light = *chosen[i];
        const engine::Transform& place = light.transform();
        // For a directional light the position slot holds the direction the light travels, which
        // the shader negates to point towards the light.
        const engine::Vector3 at = directional(&light) ? place.forward() : place.position();
        const engine::Vector3 along = place.forward();
        const float lit[] = {at.x, at.y, at.z, directional(&light) ? 0.0f : 1.0f};
        std::copy(lit, lit + 4, frame_.positions + i * 4);
        const float way[] = {along.x, along.y, along.z};
        std::copy(way, way + 3, frame_.directions + i * 3);
        const float colour[] = {light.color.r * light.intensity, light.color.g * light.intensity,
                                light.color.b * light.intensity};
        std::copy(colour, colour + 3, frame_.colours + i * 3);
        frame_.shapes[i * 2 + 0] = light.range;
        // spotAngle is the full cone, hence the half: 60 degrees gives cos 30, about 0.866. No
        // cosine is below -1, so -2 can mark a light without a cone, and the shader tests for it
        // with -1.5.
        frame_.shapes[i * 2 + 1] = light.type == engine::LightType::Spot
                                       ? std::cos(light.spotAngle * 0.5f * engine::Mathf::Deg2Rad)
                                       : -2.0f;
    }
    // Unit 0 is the one that use() points the sampler at.
    texture_.bind(GL_TEXTURE0);
}

// Returns the program for a choice, bound and holding this pass's uniforms. setFrame() must have
// run first.
const MeshDrawer::Program& MeshDrawer::use(const ProgramChoice& choice) {
    // Gives each combination its own slot: fog mode 1, textured and without lamps is (1 * 2 + 1) *
    // 2 + 0 = 6.
    auto& slot = programs_[static_cast<std::size_t>((choice.fogMode * 2 + choice.textured) * 2 +
                                                    choice.lampLit)];
    if (!slot) slot = std::make_unique<Program>(lightsPerVertex_, choice);
    Program& program = *slot;
    if (&program == current_) return program;
    current_ = &program;
    program.shader.use();
    // A program keeps its uniforms while others are bound, so coming back to it within a pass
    // needs only the bind.
    if (program.pass == pass_) return program;
    program.pass = pass_;
    GlShader::set(program.viewProjection, frame_.viewProjection);
    GlShader::set(program.cameraPosition, frame_.cameraPosition);
    glUniform3f(program.ambient, frame_.ambient.r, frame_.ambient.g, frame_.ambient.b);
    GlShader::set(program.directionalCount, frame_.directionalCount);
    GlShader::set(program.lightCount, frame_.lightCount);
    // The full arrays are sent whatever the count; entries from lightCount on may be left from an
    // earlier pass, but the shader loops stop before them.
    glUniform4fv(program.lightPosition, kMaxLights, frame_.positions);
    glUniform3fv(program.lightDirection, kMaxLights, frame_.directions);
    glUniform3fv(program.lightColour, kMaxLights, frame_.colours);
    glUniform2fv(program.lightShape, kMaxLights, frame_.shapes);
    GlShader::set(program.fogColour, frame_.fogColour);
    glUniform3f(program.fogRange, frame_.fogRange.x, frame_.fogRange.y, frame_.fogRange.z);
    GlShader::set(program.sampler, 0);
    return program;
}

// Measures from each lamp to the nearest point of the box. For a box spanning x 0 to 10 and a lamp
// level with it at x 13 with range 4, the nearest point is at 10, and 9 < 16 counts as reached. A
// lamp at its range or beyond gives no light, so leaving it out changes nothing. A spot light is
// tested as a full sphere, which may include a mesh outside its cone but never misses one inside.
bool MeshDrawer::reachedByLamps(const engine::Bounds& bounds) const {
    const engine::Vector3 low = bounds.min(), high = bounds.max();
    for (int i = frame_.directionalCount; i < frame_.lightCount; ++i) {
        const float* at = frame_.positions + i * 4;
        const engine::Vector3 lamp{at[0], at[1], at[2]};
        const engine::Vector3 nearest{std::clamp(lamp.x, low.x, high.x),
                                      std::clamp(lamp.y, low.y, high.y),
                                      std::clamp(lamp.z, low.z, high.z)};
        const float range = frame_.shapes[i * 2];
        if ((nearest - lamp).sqrMagnitude() < range * range) return true;
    }
    return false;
}

void MeshDrawer::drawItem(const DrawItem& item) {
    const engine::Material& material = *item.material;
    const bool textured = !material.textures.empty();
    // Lit per pixel, every light reaches every mesh.
    const bool lampLit = !lightsPerVertex_ || reachedByLamps(item.bounds);
    // Binds the program, so it must come before the uniforms below: glUniform calls act on the
    // program in use.
    const Program& program = use({textured, lampLit, frame_.fogMode});
    float normals[9];
    normalMatrix(item.model, normals);
    GlShader::set(program.model, item.model);
    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normals);
    GlShader::set(program.colour, material.color);
    if (textured) {
        engine::Vector2 scale = material.GetTextureScale(engine::Material::kMainTexture);
        // A zero scale would make the whole mesh sample a single texel, so it is read as no
        // scaling.
        if (scale == engine::Vector2::zero()) scale = engine::Vector2::one();
        const engine::Vector2 offset = material.mainTextureOffset();
        glUniform4f(program.textureTransform, scale.x, scale.y, offset.x, offset.y);
    }
    item.mesh->draw();
}

// Fills opaque_ and transparent_ with what this camera can see. Each item passes three tests: its
// layer, the view volume and its size on screen.
void MeshDrawer::gather(const engine::Camera& camera, const CameraView& view,
                        const SceneContents& contents) {
    // Static because the items keep a pointer to it until drawSeeThrough() has run.
    static const engine::Material kDefault;
    const ViewVolume volume = ViewVolume::of(view.viewProjection);
    opaque_.clear();
    transparent_.clear();
    const auto seenBy = [&](int layer) {
        // The & 31 keeps the shift within the mask's 32 bits; shifting by more would be undefined.
        return (static_cast<unsigned>(camera.cullingMask) & (1u << (layer & 31))) != 0;
    };
    for (const StaticBatches::Batch& batch : batches_.batches()) {
        // The size test takes the batch's largestRadius, whereas the single meshes below use half
        // the diagonal of their own box.
        if (!seenBy(batch.layer) || !volume.mayShow(batch.bounds) ||
            view.tooSmallToSee(batch.bounds, batch.largestRadius))
            continue;
        DrawItem item;
        item.mesh = batch.mesh.get();
        item.material = batch.material;
        // Batches are drawn without a model transform, and their bounds are used as world bounds.
        // They always go in the opaque list.
        item.model = engine::Matrix4x4::identity();
        item.bounds = batch.bounds;
        // Squared distance is enough for sorting and saves a square root.
        item.distance = (item.bounds.center - view.position).sqrMagnitude();
        opaque_.push_back(item);
    }
    for (std::size_t i = 0; i < contents.renderers.size(); ++i) {
        // Batches refer to renderers by their index in contents.renderers, so they must have been
        // built from this same list. A batched renderer is skipped, or it would be drawn twice.
        if (batches_.batched(i)) continue;
        const SceneContents::Drawn& drawn = contents.renderers[i];
        const engine::MeshRenderer& renderer = *drawn.renderer;
        if (!seenBy(renderer.gameObject().layer)) continue;
        DrawItem item;
        item.mesh = meshes_.meshFor(*drawn.filter);
        if (!item.mesh || item.mesh->empty()) continue;
        item.model = renderer.transform().localToWorldMatrix();
        item.bounds = worldBounds(item.mesh->bounds(), item.model);
        // Tested only after the mesh is found and its box moved into world space, since both tests
        // need world bounds.
        if (!volume.mayShow(item.bounds) ||
            view.tooSmallToSee(item.bounds, item.bounds.extents().magnitude()))
            continue;
        item.material = renderer.renderedMaterial(0);
        if (!item.material) item.material = &kDefault;
        item.distance = (item.bounds.center - view.position).sqrMagnitude();
        (seeThrough(*item.material) ? transparent_ : opaque_).push_back(item);
    }
    // Near solid items first, so the depth test can reject the hidden pixels of farther ones.
    sortFrontToBack(opaque_);
    // Blending mixes with what is already there, so the far items must be drawn first.
    sortBackToFront(transparent_);
}

int MeshDrawer::drawOpaque(const engine::Camera& camera, const CameraView& view,
                           const SceneContents& contents, const SceneLook& look) {
    gather(camera, view, contents);
    // Leaving without setFrame() is harmless to the second half, because drawSeeThrough() then
    // finds its list empty too.
    if (opaque_.empty() && transparent_.empty()) return 0;
    setFrame(view, contents, look);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque_) drawItem(item);
    return static_cast<int>(opaque_.size());
}

// Draws the transparent items of the last gather() with the frame_ already set. The pass number is
// unchanged, so programs used for the solid items keep their uniforms, and a program first needed
// here gets them from use().
int MeshDrawer::drawSeeThrough() {
    if (transparent_.empty()) return 0;
    current_ = nullptr;  // the sky's program came between
    texture_.bind(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by solid ones but write no depth, so they cannot hide
    // each other.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent_) drawItem(item);
    // Depth writes must come back on, because the mask also stops glClear from clearing the depth
    // buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return static_cast<int>(transparent_.size());
}

}  // namespace app::desktop
