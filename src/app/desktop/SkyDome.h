#pragma once

#include "app/desktop/FullScreenTriangle.h"
#include "app/desktop/GlShader.h"

namespace engine {
class Material;
}

namespace app::desktop {

struct CameraView;

// The sky behind a camera that clears to the skybox: a gradient dome from the horizon to the
// zenith over a darker ground, with a sun and a band of soft clouds that turn with the
// skybox material's "_Rotation" (degrees about the vertical). The material's colour tints
// the zenith; without a skybox material the dome shows a clear day. Drawn after the opaque
// scene, into the pixels it left at the cleared depth.
class SkyDome {
public:
    SkyDome();
    void draw(const CameraView& view, const engine::Material* skybox);

private:
    GlShader shader_;
    FullScreenTriangle triangle_;
    GLint inverseViewProjection_, rotation_, zenith_, horizon_, ground_;
};

}  // namespace app::desktop
