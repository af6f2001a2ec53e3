#pragma once

#include <vector>

#include "app/desktop/GlShader.h"
#include "app/desktop/VertexArray.h"

namespace app::desktop {

struct CameraView;
struct SceneContents;

// Particles as soft round quads facing the camera, tinted by each particle's colour and the
// system's material colour, blended over the scene without writing depth. Returns the number
// of draw calls (one per system).
class ParticleDrawer {
public:
    ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    int draw(const CameraView& view, const SceneContents& contents);

private:
    struct Vertex {
        float position[3];
        float corner[2];
        float colour[4];
    };

    GlShader shader_;
    GLint viewProjection_;
    VertexArray vertexArray_;
    std::vector<Vertex> vertices_;
};

}  // namespace app::desktop
