#pragma once

#include "app/desktop/ImageEffects.h"
#include "app/desktop/MeshDrawer.h"
#include "app/desktop/ParticleDrawer.h"
#include "app/desktop/RenderQuality.h"
#include "app/desktop/SceneContents.h"
#include "app/desktop/SkyDome.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace app::desktop {

class FrameTarget;
struct SceneLook;

// The 3D picture of a scene: every enabled camera on an active object, in rising depth
// order, into its viewport rectangle with its field of view and clip planes. Each clears as
// its clear flags say, then draws the opaque meshes, the sky dome where they left the
// background (Skybox), the see-through meshes, particles and finally its image effects. Without a
// scene the picture is only cleared. Returns the number of draw calls.
class SceneRenderer {
public:
    explicit SceneRenderer(const RenderQuality& quality) : meshes_(quality.lightsPerVertex) {}

    int draw(engine::Scene* scene, const FrameTarget& target);

private:
    int drawCamera(engine::Camera& camera, const SceneLook& look, const FrameTarget& target);

    MeshDrawer meshes_;
    ParticleDrawer particles_;
    SkyDome sky_;
    ImageEffects effects_;
    SceneContents contents_;
};

}  // namespace app::desktop
