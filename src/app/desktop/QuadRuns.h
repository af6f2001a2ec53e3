#pragma once

#include <vector>

#include "app/desktop/Quad.h"

namespace app::desktop {

// The program that draws a quad: the cheapest one that gives its look. Only rounded corners
// and partial fills need the shaped program's distance field; every other quad just smooths
// its straight edges, and text and pictures each sample their texture their own way.
enum class QuadShader { Flat, Text, Picture, Shaped };

QuadShader shaderFor(const Quad& quad);

// A stretch of consecutive quads drawn by one call: same program, same texture.
struct QuadRun {
    QuadShader shader = QuadShader::Flat;
    unsigned texture = 0;
    int firstQuad = 0;
    int quadCount = 0;
};

// Groups quads, in the order given, into as few draw calls as their programs and textures
// allow. The order is kept because each quad is blended over the ones before it.
class QuadRuns {
public:
    void clear();
    void add(const Quad& quad);
    const std::vector<QuadRun>& runs() const { return runs_; }

private:
    std::vector<QuadRun> runs_;
    int quads_ = 0;
};

}  // namespace app::desktop
