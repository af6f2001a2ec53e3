#include "app/desktop/QuadBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace app::desktop {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColour;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vUv;
out vec4 vColour;
out vec4 vShape;
out vec4 vFill;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vUv = aUv;
    vColour = aColour;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vHalf;
in vec2 vUv;
in vec4 vColour;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragment;

float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

bool filled(vec2 f) {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1) return origin == 0 ? f.x <= amount : f.x >= 1.0 - amount;
    if (method == 2) return origin == 0 ? f.y <= amount : f.y >= 1.0 - amount;
    if (method == 3) {
        const float turn = 6.2831853;
        vec2 v = f - 0.5;
        float start = float(origin) * 0.25 * turn - 0.25 * turn;  // bottom, right, top, left
        float a = atan(v.y, v.x) - start;
        if (vFill.w > 0.5) a = -a;  // clockwise on a y-up screen turns the angle down
        a = mod(a, turn);
        return amount >= 1.0 || a <= amount * turn;
    }
    return true;
}

void main() {
    vec2 f = vLocal / max(vHalf, vec2(1e-4)) * 0.5 + 0.5;
    if (!filled(f)) discard;
    float coverage = clamp(0.5 - roundedBox(vLocal, vHalf, vShape.x), 0.0, 1.0);
    vec4 colour = vColour;
    int mode = int(vShape.z + 0.5);
    if (mode == 1) colour.a *= texture(uTexture, vUv).a;
    else if (mode == 2) colour *= texture(uTexture, vUv);
    colour.rgb *= 1.0 + vShape.y * (f.y - 0.5);
    fragment = vec4(colour.rgb, colour.a * coverage);
}
)";

}  // namespace

QuadBatch::QuadBatch()
    : shader_(kVertex, kFragment),
      vertexArray_(sizeof(Vertex), {{0, 2, offsetof(Vertex, position)},
                                    {1, 2, offsetof(Vertex, local)},
                                    {2, 2, offsetof(Vertex, half)},
                                    {3, 2, offsetof(Vertex, uv)},
                                    {4, 4, offsetof(Vertex, colour)},
                                    {5, 4, offsetof(Vertex, shape)},
                                    {6, 4, offsetof(Vertex, fill)}}) {
    screen_ = shader_.uniform("uScreen");
    sampler_ = shader_.uniform("uTexture");
}

void QuadBatch::begin(int screenWidth, int screenHeight) {
    vertices_.clear();
    texture_ = 0;
    calls_ = 0;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
    shader_.use();
    glUniform2f(screen_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    GlShader::set(sampler_, 0);
}

void QuadBatch::add(const Quad& quad) {
    if (quad.rect.width <= 0 || quad.rect.height <= 0 || quad.colour.a <= 0) return;
    if (quad.fill.method != QuadFill::Method::Whole && quad.fill.amount <= 0) return;
    if (quad.texture != texture_ && quad.texture != 0) {
        flush();
        texture_ = quad.texture;
    }
    const float halfWidth = quad.rect.width * 0.5f, halfHeight = quad.rect.height * 0.5f;
    const engine::Vector2 centre = quad.rect.center();
    const float radius = std::clamp(quad.cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    const float angle = quad.rotation * engine::Mathf::Deg2Rad;
    const float c = std::cos(angle), s = std::sin(angle);
    const float mode = quad.texture == 0 ? 0.0f : (quad.textureIsCoverage ? 1.0f : 2.0f);
    const float method = static_cast<float>(quad.fill.method);
    const auto corner = [&](float u, float v) {
        const float x = centre.x + (u - 0.5f) * quad.rect.width - quad.pivot.x;
        const float y = centre.y + (v - 0.5f) * quad.rect.height - quad.pivot.y;
        Vertex vertex{};
        vertex.position[0] = quad.rotation == 0 ? x + quad.pivot.x : quad.pivot.x + x * c - y * s;
        vertex.position[1] = quad.rotation == 0 ? y + quad.pivot.y : quad.pivot.y + x * s + y * c;
        vertex.local[0] = (u - 0.5f) * quad.rect.width;
        vertex.local[1] = (v - 0.5f) * quad.rect.height;
        vertex.half[0] = halfWidth;
        vertex.half[1] = halfHeight;
        vertex.uv[0] = u;
        vertex.uv[1] = 1.0f - v;  // pictures are stored from the top row down
        vertex.colour[0] = quad.colour.r;
        vertex.colour[1] = quad.colour.g;
        vertex.colour[2] = quad.colour.b;
        vertex.colour[3] = quad.colour.a;
        vertex.shape[0] = radius;
        vertex.shape[1] = quad.shading;
        vertex.shape[2] = mode;
        vertex.fill[0] = method;
        vertex.fill[1] = quad.fill.amount;
        vertex.fill[2] = static_cast<float>(quad.fill.origin);
        vertex.fill[3] = quad.fill.clockwise ? 1.0f : 0.0f;
        vertices_.push_back(vertex);
    };
    corner(0, 0), corner(1, 0), corner(1, 1);
    corner(0, 0), corner(1, 1), corner(0, 1);
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    vertexArray_.bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    ++calls_;
}

int QuadBatch::end() {
    flush();
    glDisable(GL_BLEND);
    return calls_;
}

}  // namespace app::desktop
