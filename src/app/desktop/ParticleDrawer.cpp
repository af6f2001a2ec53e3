/*
 * Builds camera-facing quads on the CPU and streams them to the GL one particle system at a time.
 * The constructor ties the vertex layout to the shader's three inputs; draw() then sets the GL
 * state it needs, refills the shared vertices_ for each system, uploads it and draws it. Solid
 * geometry has to be in the depth buffer beforehand for it to hide the particles behind it.
 */
#include "app/desktop/ParticleDrawer.h"

#include "app/desktop/CameraView.h"
#include "app/desktop/SceneContents.h"
#include "platform/render/ParticleSystem.h"

namespace app::desktop {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vCorner = aCorner;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The corner runs from -1 to 1 on both axes, so its length is the distance from the quad's centre.
// Alpha is full up to 0.35, half at 0.675 and gone at 1.0; the square's own corners, at about
// 1.41, are discarded.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColour;
out vec4 fragment;
void main() {
    float edge = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragment = vec4(vColour.rgb, vColour.a * edge);
}
)";

}  // namespace

ParticleDrawer::ParticleDrawer()
    : shader_(kVertex, kFragment),
      vertexArray_(sizeof(Vertex), {{0, 3, offsetof(Vertex, position)},
                                    {1, 2, offsetof(Vertex, corner)},
                                    {2, 4, offsetof(Vertex, colour)}}) {
    viewProjection_ = shader_.uniform("uViewProjection");
}

int ParticleDrawer::draw(const CameraView& view, const SceneContents& contents) {
    if (contents.particles.empty()) return 0;
    shader_.use();
    GlShader::set(viewProjection_, view.viewProjection);
    vertexArray_.bind();
    glEnable(GL_DEPTH_TEST);
    // Depth is still tested but not written, so overlapping particles blend instead of cutting
    // holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    int calls = 0;
    for (const engine::ParticleSystem* system : contents.particles) {
        const engine::MaterialAsset* asset = system->material.get();
        const engine::Color tint = asset ? asset->material.color : engine::Color::white();
        vertices_.clear();
        for (const engine::Particle& particle : system->particles()) {
            const engine::Color c = particle.color * tint;
            const float half = particle.size * 0.5f;
            // The corner factors are -1 or 1, so these are half extents: a size of 2 gives a half
            // of 1 and a quad 2 units wide.
            const engine::Vector3 across = view.right * half, upward = view.up * half;
            const auto corner = [&](float u, float v) {
                const engine::Vector3 p = particle.position + across * u + upward * v;
                vertices_.push_back({{p.x, p.y, p.z}, {u, v}, {c.r, c.g, c.b, c.a}});
            };
            corner(-1, -1), corner(1, -1), corner(1, 1);
            corner(-1, -1), corner(1, 1), corner(-1, 1);
        }
        // Each upload replaces the buffer's whole contents, which is why one buffer can serve
        // every system in turn.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        ++calls;
    }
    // A depth clear obeys this mask, so leaving it off would stop later clears from resetting the
    // depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    return calls;
}

}  // namespace app::desktop
