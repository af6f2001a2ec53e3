/*
 * Finds the meshes that have stopped changing and merges them into world-space batches. Each frame
 * update compares every renderer with its Track from the frame before, counts how long it has
 * stayed the same, and decides whether the batches still hold. If they do not, rebuild sorts all
 * settled opaque meshes into groups and makes every batch afresh; there is no partial update. The
 * callers then draw batches() and skip the renderers for which batched() is true.
 */
#include "app/desktop/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/desktop/MeshMerge.h"
#include "app/desktop/SceneContents.h"
#include "app/desktop/ViewVolume.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"

namespace app::desktop {
namespace {

// Counts only grow, so the sum along the chain changes whenever any pose on it does.
std::uint64_t poseOf(const engine::Transform& transform) {
    std::uint64_t sum = 0;
    // Parents count because moving one moves the mesh without touching the mesh's own count.
    for (const engine::Transform* t = &transform; t; t = t->parent()) sum += t->changeCount();
    return sum;
}

}  // namespace

bool seeThrough(const engine::Material& material) {
    return material.color.a < 0.999f || material.renderQueue >= 2500;
}

// The filter's own mesh wins over its primitive. Each primitive shape is built once and kept, so
// its pointer stays the same from frame to frame, as the comparison in update requires.
const engine::Mesh* StaticBatches::meshOf(const engine::MeshFilter& filter) {
    if (const auto& mesh = filter.sharedMesh()) return mesh.get();
    if (filter.primitive == engine::PrimitiveType::None) return nullptr;
    auto& slot = primitives_[static_cast<std::size_t>(filter.primitive)];
    if (!slot) slot = std::make_unique<engine::Mesh>(engine::Mesh::Primitive(filter.primitive));
    return slot.get();
}

void StaticBatches::update(const SceneContents& contents) {
    ++frame_;
    bool remake = false;
    std::size_t batchedSeen = 0, batchedTotal = 0;
    for (const SceneContents::Drawn& drawn : contents.renderers) {
        const engine::Material* material = drawn.renderer->renderedMaterial(0);
        const engine::Mesh* mesh = meshOf(*drawn.filter);
        const std::uint64_t version = mesh ? mesh->version() : 0;
        const std::uint64_t pose = poseOf(drawn.renderer->transform());
        // A renderer met for the first time gets an empty Track here, which fails the comparison
        // below and starts its count at 1.
        Track& track = tracks_[drawn.renderer];
        const bool same = track.renderer.get() == drawn.renderer && track.pose == pose &&
                          track.material == material && track.mesh == mesh &&
                          track.meshVersion == version;
        if (!same) {
            // A change matters to the batches just when the mesh is in one, which would go on
            // drawing it in its old state. Clearing inBatch below makes the renderer settle again
            // from the start.
            if (track.inBatch) remake = true;
            // This frame is the first of its stillness.
            track = {drawn.renderer, pose, material, mesh, version, 1, false, frame_};
            continue;
        }
        track.seen = frame_;
        if (track.inBatch) ++batchedSeen;
        // The equality asks for a rebuild once, on the frame the count reaches 30, which is 29
        // unchanged frames after the first. See-through meshes count on past it without asking
        // again.
        if (!track.inBatch && ++track.settled == kSettleFrames && material && mesh &&
            !seeThrough(*material))
            remake = true;
    }
    // The total is taken before an entry is dropped, so it includes batched meshes that were not
    // drawn this frame. With 100 in batches and 98 seen, the numbers differ and the batches are
    // remade.
    std::erase_if(tracks_, [&](const auto& entry) {
        if (entry.second.inBatch) ++batchedTotal;
        return entry.second.seen != frame_;
    });
    // A batched mesh not drawn this frame has been switched off or destroyed.
    if (batchedSeen != batchedTotal) remake = true;
    // batched_ is indexed by place in the contents, so a different number of renderers needs new
    // flags even when no batch has changed.
    if (remake || batched_.size() != contents.renderers.size()) rebuild(contents);
}

// Groups by material, layer, size class and ground block, then merges each group into one mesh.
// All settled meshes are taken in, not just the one that caused the rebuild.
void StaticBatches::rebuild(const SceneContents& contents) {
    using Key = std::tuple<const engine::Material*, int, bool, int, int>;
    struct Group {
        std::vector<PlacedMesh> parts;
        float largestRadius = 0;
    };
    std::map<Key, Group> groups;
    batched_.assign(contents.renderers.size(), 0);
    for (std::size_t i = 0; i < contents.renderers.size(); ++i) {
        const SceneContents::Drawn& drawn = contents.renderers[i];
        Track& track = tracks_[drawn.renderer];
        track.inBatch = track.seen == frame_ && track.settled >= kSettleFrames && track.material &&
                        track.mesh && !seeThrough(*track.material);
        if (!track.inBatch) continue;
        const engine::Matrix4x4 model = drawn.renderer->transform().localToWorldMatrix();
        const engine::Bounds placed = worldBounds(track.mesh->bounds(), model);
        // Measured after placing, so a small mesh scaled up counts as large.
        const float radius = placed.extents().magnitude();
        const bool small = radius < kSmallRadius;
        const float block = small ? kSmallBlockSize : kBlockSize;
        const Key key{track.material, drawn.renderer->gameObject().layer, small,
                      static_cast<int>(std::floor(placed.center.x / block)),
                      static_cast<int>(std::floor(placed.center.z / block))};
        Group& group = groups[key];
        group.parts.push_back({track.mesh, model});
        group.largestRadius = std::max(group.largestRadius, radius);
        batched_[i] = 1;
    }
    batches_.clear();
    for (const auto& [key, group] : groups) {
        const engine::Mesh merged = mergeInWorld(group.parts);
        Batch batch;
        batch.material = std::get<0>(key);
        batch.layer = std::get<1>(key);
        batch.bounds = merged.bounds();
        batch.largestRadius = group.largestRadius;
        batch.mesh = std::make_unique<GpuMesh>(merged);
        batches_.push_back(std::move(batch));
    }
}

}  // namespace app::desktop
