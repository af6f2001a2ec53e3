#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <vector>

#include "app/desktop/GlShader.h"
#include "app/desktop/Quad.h"
#include "app/desktop/QuadRuns.h"
#include "app/desktop/VertexArray.h"

namespace app::desktop {

// Collects quads and draws them at the end, in the order given, blended over what is already
// drawn, in as few calls as their programs and textures allow. Edges are smoothed in the
// shaders (rounded corners included), so no multisampling is needed for the UI.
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
    struct Program {
        std::unique_ptr<GlShader> shader;
        GLint screen = -1, sampler = -1;
    };

    std::array<Program, 4> programs_;  // by QuadShader
    VertexArray vertexArray_;
    std::vector<Vertex> vertices_;
    QuadRuns runs_;
};

}  // namespace app::desktop
