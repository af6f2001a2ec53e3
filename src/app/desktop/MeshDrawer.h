#pragma once

#include <vector>

#include "app/desktop/DrawList.h"
#include "app/desktop/GlShader.h"
#include "app/desktop/MeshCache.h"
#include "app/desktop/ProceduralTexture.h"
#include "app/desktop/StaticBatches.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
}  // namespace engine

namespace app::desktop {

struct CameraView;
struct SceneContents;
struct SceneLook;

// Draws mesh renderers with their material colour, diffuse light from the scene's lights
// (up to kMaxLights, the strongest first as listed), the ambient colour and fog. Only what
// may show in the camera's view, and spans more than a speck of it, is drawn, the still city in
// batches: opaque materials first,
// nearest first, then see-through ones (alpha below 1 or a transparent render queue) from back to
// front. Returns the number of draw calls.
class MeshDrawer {
public:
    // Lit per vertex, the pixels cost a software rasterizer far less to shade.
    explicit MeshDrawer(bool lightsPerVertex);

    // The camera's opaque meshes; then, after anything drawn behind them, its see-through
    // ones (the lists of the last drawOpaque).
    int drawOpaque(const engine::Camera& camera, const CameraView& view,
                   const SceneContents& contents, const SceneLook& look);
    int drawSeeThrough();
    // Follows the frame's meshes into and out of the still city's batches; once a frame.
    void prepare(const SceneContents& contents) { batches_.update(contents); }
    void collect() { meshes_.collect(); }

    static constexpr int kMaxLights = 8;

private:
    void gather(const engine::Camera& camera, const CameraView& view,
                const SceneContents& contents);
    void setFrame(const CameraView& view, const SceneContents& contents, const SceneLook& look);
    void drawItem(const DrawItem& item);

    GlShader shader_;
    MeshCache meshes_;
    StaticBatches batches_;
    ProceduralTexture texture_;
    std::vector<DrawItem> opaque_, transparent_;
    GLint model_, viewProjection_, normalMatrix_, colour_, ambient_, cameraPosition_;
    GLint lightCount_, lightPosition_, lightDirection_, lightColour_, lightShape_;
    GLint fogMode_, fogColour_, fogRange_, textured_, textureTransform_, sampler_;
};

}  // namespace app::desktop
