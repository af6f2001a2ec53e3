#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "app/desktop/GlShader.h"
#include "app/desktop/VertexArray.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace app::desktop {

// How much of a quad shows, as a filled UI image says.
struct QuadFill {
    enum class Method { Whole, Horizontal, Vertical, Radial };
    Method method = Method::Whole;
    float amount = 1;
    int origin = 0;  // horizontal 0 left 1 right; vertical 0 bottom 1 top; radial 0 bottom 1 right
                     // 2 top 3 left
    bool clockwise = true;
};

// One flat 2D shape in screen pixels (origin bottom-left, y up).
struct Quad {
    engine::Rect rect;
    engine::Color colour = engine::Color::white();
    float cornerRadius = 0;  // pixels; half the shorter side makes a disc or a pill
    float rotation = 0;      // degrees, counter-clockwise about pivot
    engine::Vector2 pivot;   // screen pixels
    QuadFill fill;
    float shading = 0;               // lighter at the top and darker at the bottom by this much
    GLuint texture = 0;              // 0: plain colour
    bool textureIsCoverage = false;  // the texture's alpha masks the colour (text)
};

// Collects quads and draws them in as few calls as the textures allow, in the order given,
// blended over what is already drawn. Edges are smoothed in the shader (rounded corners
// included), so no multisampling is needed for the UI.
class QuadBatch {
public:
    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void begin(int screenWidth, int screenHeight);
    void add(const Quad& quad);
    // Draws what is collected; returns the number of draw calls made since begin.
    int end();

private:
    struct Vertex {
        float position[2];
        float local[2];  // pixels from the quad's centre
        float half[2];   // half the quad's size
        float uv[2];
        float colour[4];
        float shape[4];  // corner radius, shading, texture mode (0 none 1 coverage 2 colour)
        float fill[4];   // method, amount, origin, clockwise
    };

    void flush();

    GlShader shader_;
    GLint screen_, sampler_;
    VertexArray vertexArray_;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    int calls_ = 0;
};

}  // namespace app::desktop
