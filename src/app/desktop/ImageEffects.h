#pragma once

#include "app/desktop/FullScreenTriangle.h"
#include "app/desktop/GlShader.h"
#include "platform/render/RenderImage.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace app::desktop {

class FrameTarget;
struct CameraView;

// The after-render effects of a camera (its components' OnRenderImage). Each pass the
// effects ask for redraws the camera's picture so far through the pass's material. Known
// shaders: any whose name holds "gray" or "grey" turns the picture grey to the degree of its
// "_Intensity" (fully when it has none). A pass with a shader we do not know leaves the
// picture as it is. Returns the number of draw calls.
class ImageEffects {
public:
    ImageEffects();
    int apply(engine::Camera& camera, const CameraView& view, const FrameTarget& target);

    static bool isGreyScale(const engine::Material& material);

private:
    void greyScale(const engine::Material& material, const CameraView& view,
                   const FrameTarget& target);

    GlShader grey_;
    FullScreenTriangle triangle_;
    engine::RenderImage image_;
    GLint picture_, region_, intensity_;
};

}  // namespace app::desktop
