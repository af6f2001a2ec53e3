/*
 * Turns 2D quads into one vertex list and draws it with four shader programs chosen by look.
 * begin() empties the lists and sets the screen size, add() appends six vertices per accepted quad
 * while runs_ records which neighbours can share a call, and end() uploads everything and replays
 * the runs. The two lists must stay in step, because a run finds its vertices purely by quad
 * index. Everything the shaders need travels in the vertices, so quads with different colours,
 * sizes or fills can still share a run.
 */
#include "app/desktop/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/math/Mathf.h"

namespace app::desktop {
namespace {

// SHAPED: rounded corners and partial fills, worked out per pixel. Straight-edged quads shade
// in a straight ramp, so their vertices carry it.
constexpr const char* kQuadVertex = R"(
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
#if SHAPED
out vec4 vShape;
out vec4 vFill;
#endif
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vUv = aUv;
#if SHAPED
    vColour = aColour;
    vShape = aShape;
    vFill = aFill;
#else
    vColour = vec4(aColour.rgb * (1.0 + aShape.y * 0.5 * aLocal.y / max(aHalf.y, 1e-4)), aColour.a);
#endif
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// GLSL wants the version line before anything else, so the SHAPED switch is inserted between it
// and the shared body. Both variants shade alike: a shading of 0.2 multiplies the colour by 1.1 at
// the top edge and 0.9 at the bottom.
std::string quadVertex(bool shaped) {
    return std::string("#version 330 core\n#define SHAPED ") + (shaped ? "1" : "0") + "\n" +
           kQuadVertex;
}

// Works in the quad's own unrotated space, where f runs from 0 to 1 across the rectangle. The box
// distance is negative inside, so coverage is 0.5 on the outline and 1 from half a pixel inwards.
// A radial fill measures the angle from its starting side: origin 2 starts at 90 degrees, so a
// clockwise amount of 0.25 shows the quarter from the top round to the right. A full amount skips
// the angle test, so rounding can't leave a gap at the seam. Whole numbers arrive as floats and
// are rounded by adding 0.5.
constexpr const char* kShapedFragment = R"(#version 330 core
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

// Coverage comes from the distance to the nearest straight edge. A pixel centre 0.25 inside gets
// 0.75, while one 0.5 or more inside gets 1, so quads aligned to whole pixels keep crisp edges.
constexpr const char* kPlainFragmentHead = R"(#version 330 core
in vec2 vLocal;
in vec2 vHalf;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragment;
float edge() {
    vec2 inside = vHalf - abs(vLocal);
    return clamp(0.5 + min(inside.x, inside.y), 0.0, 1.0);
}
)";

constexpr const char* kFlatMain = R"(
void main() { fragment = vec4(vColour.rgb, vColour.a * edge()); }
)";

constexpr const char* kTextMain = R"(
void main() { fragment = vec4(vColour.rgb, vColour.a * texture(uTexture, vUv).a * edge()); }
)";

constexpr const char* kPictureMain = R"(
void main() {
    vec4 colour = vColour * texture(uTexture, vUv);
    fragment = vec4(colour.rgb, colour.a * edge());
}
)";

}  // namespace

// The attribute numbers here must match the layout locations in kQuadVertex, and the component
// counts must match the arrays in Vertex.
QuadBatch::QuadBatch()
    : vertexArray_(sizeof(Vertex), {{0, 2, offsetof(Vertex, position)},
                                    {1, 2, offsetof(Vertex, local)},
                                    {2, 2, offsetof(Vertex, half)},
                                    {3, 2, offsetof(Vertex, uv)},
                                    {4, 4, offsetof(Vertex, colour)},
                                    {5, 4, offsetof(Vertex, shape)},
                                    {6, 4, offsetof(Vertex, fill)}}) {
    const std::string head = kPlainFragmentHead;
    // Each program is stored at its QuadShader value, the same index end() uses to look it up. The
    // flat program never samples, so its uTexture may be dropped when linking; GL ignores a
    // uniform set at location -1.
    const auto make = [&](QuadShader kind, bool shaped, const std::string& fragment) {
        Program& program = programs_[static_cast<std::size_t>(kind)];
        program.shader = std::make_unique<GlShader>(quadVertex(shaped).c_str(), fragment.c_str());
        program.screen = program.shader->uniform("uScreen");
        program.sampler = program.shader->uniform("uTexture");
    };
    make(QuadShader::Flat, false, head + kFlatMain);
    make(QuadShader::Text, false, head + kTextMain);
    make(QuadShader::Picture, false, head + kPictureMain);
    make(QuadShader::Shaped, true, kShapedFragment);
}

// Must come before the frame's first add(). Uniform values stay with their program, so setting
// them here for all four lets end() switch programs without setting them again.
void QuadBatch::begin(int screenWidth, int screenHeight) {
    vertices_.clear();
    runs_.clear();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
    for (const Program& program : programs_) {
        program.shader->use();
        glUniform2f(program.screen, static_cast<float>(screenWidth),
                    static_cast<float>(screenHeight));
        GlShader::set(program.sampler, 0);
    }
}

void QuadBatch::add(const Quad& quad) {
    // Quads that would show nothing leave before either list is touched, so runs_ and vertices_
    // can't drift apart.
    if (quad.rect.width <= 0 || quad.rect.height <= 0 || quad.colour.a <= 0) return;
    if (quad.fill.method != QuadFill::Method::Whole && quad.fill.amount <= 0) return;
    runs_.add(quad);
    const float halfWidth = quad.rect.width * 0.5f, halfHeight = quad.rect.height * 0.5f;
    const engine::Vector2 centre = quad.rect.center();
    // Limited to half the shorter side: a 100 by 20 quad asking for a radius of 50 gets 10, which
    // makes a pill.
    const float radius = std::clamp(quad.cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    const float angle = quad.rotation * engine::Mathf::Deg2Rad;
    const float c = std::cos(angle), s = std::sin(angle);
    const float mode = quad.texture == 0 ? 0.0f : (quad.textureIsCoverage ? 1.0f : 2.0f);
    const float method = static_cast<float>(quad.fill.method);
    const auto corner = [&](float u, float v) {
        // The corner's position relative to the pivot, with u and v running from 0 to 1 from the
        // bottom left. At 90 degrees, a point 10 pixels right of the pivot ends up 10 above it.
        // Without rotation the sine and cosine are left out.
        const float x = centre.x + (u - 0.5f) * quad.rect.width - quad.pivot.x;
        const float y = centre.y + (v - 0.5f) * quad.rect.height - quad.pivot.y;
        Vertex vertex{};
        vertex.position[0] = quad.rotation == 0 ? x + quad.pivot.x : quad.pivot.x + x * c - y * s;
        vertex.position[1] = quad.rotation == 0 ? y + quad.pivot.y : quad.pivot.y + x * s + y * c;
        // Kept unrotated, so the edge and fill tests in the shaders also hold for a turned quad.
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
    // Two triangles as six separate vertices; end() multiplies by six to find a run's vertices, so
    // the two must change together.
    corner(0, 0), corner(1, 0), corner(1, 1);
    corner(0, 0), corner(1, 1), corner(0, 1);
}

// Doesn't empty the lists, so a second call without begin() would draw the same quads again. After
// drawing, blending is switched off, but depth testing and culling stay disabled for whatever
// draws next.
int QuadBatch::end() {
    const std::vector<QuadRun>& runs = runs_.runs();
    if (!runs.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5
        // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        vertexArray_.bind();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        for (const QuadRun& run : runs) {
            programs_[static_cast<std::size_t>(run.shader)].shader->use();
            glBindTexture(GL_TEXTURE_2D, run.texture);
            // A run starting at quad 3 with 2 quads draws 12 vertices from vertex 18.
            glDrawArrays(GL_TRIANGLES, run.firstQuad * 6, run.quadCount * 6);
        }
        glDisable(GL_BLEND);
    }
    return static_cast<int>(runs.size());
}

}  // namespace app::desktop
