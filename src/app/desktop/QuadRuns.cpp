/*
 * Picks a program for each quad and extends the last run or starts a new one. Only the last run is
 * ever compared, which preserves the drawing order.
 */
#include "app/desktop/QuadRuns.h"

namespace app::desktop {

QuadShader shaderFor(const Quad& quad) {
    if (quad.cornerRadius > 0 || quad.fill.method != QuadFill::Method::Whole)
        return QuadShader::Shaped;
    if (quad.texture == 0) return QuadShader::Flat;
    return quad.textureIsCoverage ? QuadShader::Text : QuadShader::Picture;
}

void QuadRuns::clear() {
    runs_.clear();
    quads_ = 0;
}

void QuadRuns::add(const Quad& quad) {
    const QuadShader shader = shaderFor(quad);
    // A quad without a picture samples nothing, so it joins whatever texture is bound.
    const bool sameRun = !runs_.empty() && runs_.back().shader == shader &&
                         (quad.texture == 0 || quad.texture == runs_.back().texture);
    if (sameRun) {
        ++runs_.back().quadCount;
    } else {
        // Order matters here: a shaped quad with texture 7 followed by a plain shaped one makes
        // one run, but the reverse makes two, since the first run is then fixed at texture 0.
        runs_.push_back({shader, quad.texture, quads_, 1});
    }
    ++quads_;
}

}  // namespace app::desktop
