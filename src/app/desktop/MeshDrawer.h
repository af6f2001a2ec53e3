#pragma once

#include <array>
#include <cstdint>
#include <memory>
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

    // What a mesh program is compiled for: the main texture, point and spot lights (when lit
    // per vertex: only meshes they reach), and the fog mode.
    struct ProgramChoice {
        bool textured = false;
        bool lampLit = false;
        int fogMode = 0;
    };

private:
    static constexpr int kFogModes = 4;

    // One choice, made when compiled; its camera uniforms are those of the pass it was last
    // used in.
    struct Program {
        Program(bool lightsPerVertex, const ProgramChoice& choice);
        GlShader shader;
        GLint model, viewProjection, normalMatrix, colour, ambient, cameraPosition;
        GLint directionalCount, lightCount, lightPosition, lightDirection, lightColour;
        GLint lightShape, fogColour, fogRange, textureTransform, sampler;
        std::uint64_t pass = 0;
    };
    // What every program of a camera's pass is given.
    struct PassValues {
        engine::Matrix4x4 viewProjection;
        engine::Vector3 cameraPosition, fogRange;
        engine::Color ambient, fogColour;
        int fogMode = 0, directionalCount = 0, lightCount = 0;
        float positions[kMaxLights * 4] = {}, directions[kMaxLights * 3] = {};
        float colours[kMaxLights * 3] = {}, shapes[kMaxLights * 2] = {};
    };

    void gather(const engine::Camera& camera, const CameraView& view,
                const SceneContents& contents);
    void setFrame(const CameraView& view, const SceneContents& contents, const SceneLook& look);
    const Program& use(const ProgramChoice& choice);
    // Whether a point or spot light of this pass reaches into these bounds.
    bool reachedByLamps(const engine::Bounds& bounds) const;
    void drawItem(const DrawItem& item);

    bool lightsPerVertex_;
    std::array<std::unique_ptr<Program>, kFogModes * 2 * 2> programs_;
    const Program* current_ = nullptr;
    std::uint64_t pass_ = 0;
    PassValues frame_;
    MeshCache meshes_;
    StaticBatches batches_;
    ProceduralTexture texture_;
    std::vector<DrawItem> opaque_, transparent_;
};

}  // namespace app::desktop
