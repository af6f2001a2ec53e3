#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/desktop/GpuMesh.h"
#include "platform/core/Ref.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
class Material;
class MeshFilter;
}  // namespace engine

namespace app::desktop {

struct SceneContents;

// The city's still opaque meshes merged by material, layer and block of ground into a few
// large buffers placed in the world, so that the GL takes one draw where it took hundreds and
// each block can still be left out when it is out of view. A mesh joins once it has kept its
// place, material and shape for kSettleFrames drawn frames; as soon as one of them changes or
// it stops being drawn, the batches are made again without it.
class StaticBatches {
public:
    static constexpr int kSettleFrames = 30;
    static constexpr float kBlockSize = 256;  // metres of ground a batch covers at most
    // Small meshes (lamps, signs, the parts of parked things) go in batches of their own over
    // smaller blocks, so that a far block of them can be left out where they would be specks.
    static constexpr float kSmallRadius = 1.0f;
    static constexpr float kSmallBlockSize = 64;

    struct Batch {
        const engine::Material* material = nullptr;
        int layer = 0;
        std::unique_ptr<GpuMesh> mesh;
        engine::Bounds bounds;    // in the world
        float largestRadius = 0;  // of the spheres around the meshes in it
    };

    // Follows this frame's renderers (once a frame, before drawing).
    void update(const SceneContents& contents);
    // Whether the renderer at this place in the contents is drawn by a batch.
    bool batched(std::size_t index) const { return batched_[index] != 0; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    struct Track {
        engine::Ref<engine::MeshRenderer> renderer;
        std::uint64_t pose = 0;  // the change counts along the parent chain
        const engine::Material* material = nullptr;
        const engine::Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        int settled = 0;
        bool inBatch = false;
        std::uint64_t seen = 0;
    };

    const engine::Mesh* meshOf(const engine::MeshFilter& filter);
    void rebuild(const SceneContents& contents);

    std::unordered_map<const engine::MeshRenderer*, Track> tracks_;
    std::array<std::unique_ptr<engine::Mesh>, 7> primitives_;
    std::vector<Batch> batches_;
    std::vector<char> batched_;
    std::uint64_t frame_ = 0;
};

// Whether a material draws see-through (alpha below 1 or a transparent render queue).
bool seeThrough(const engine::Material& material);

}  // namespace app::desktop
