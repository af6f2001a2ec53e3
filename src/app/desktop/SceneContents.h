#pragma once

#include <vector>

namespace engine {
class Light;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace app::desktop {

// What a frame draws, gathered in one walk over the active objects of the scene (hierarchy
// order). The lists are kept between frames so that the walk allocates nothing once warm.
struct SceneContents {
    struct Drawn {
        engine::MeshRenderer* renderer;
        const engine::MeshFilter* filter;
    };
    std::vector<Drawn> renderers;        // enabled, with a mesh to draw
    std::vector<engine::Light*> lights;  // enabled
    std::vector<engine::ParticleSystem*> particles;

    void gather(const engine::Scene& scene);
};

}  // namespace app::desktop
