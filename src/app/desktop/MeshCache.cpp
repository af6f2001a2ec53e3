/*
 * Finds or makes the GL copy of what a mesh filter shows, with a shared mesh taking precedence
 * over the filter's primitive.
 */
#include "app/desktop/MeshCache.h"

#include <unordered_map>

#include "platform/render/MeshFilter.h"

namespace app::desktop {

const GpuMesh& MeshCache::primitive(engine::PrimitiveType type) {
    auto& slot = primitives_[static_cast<std::size_t>(type)];
    if (!slot) slot = std::make_unique<GpuMesh>(engine::Mesh::Primitive(type));
    return *slot;
}

const GpuMesh* MeshCache::meshFor(const engine::MeshFilter& filter) {
    const std::shared_ptr<engine::Mesh>& mesh = filter.sharedMesh();
    if (!mesh) {
        if (filter.primitive == engine::PrimitiveType::None) return nullptr;
        return &primitive(filter.primitive);
    }
    Built& built = built_[mesh.get()];
    // A new entry fails this test because its weak pointer is empty. Replacing the upload destroys
    // the old GpuMesh, so pointers returned earlier for this mesh must not be kept.
    if (built.source.lock() != mesh || built.version != mesh->version() || !built.uploaded) {
        built.source = mesh;
        built.version = mesh->version();
        built.uploaded = std::make_unique<GpuMesh>(*mesh);
    }
    return built.uploaded.get();
}

void MeshCache::collect() {
    std::erase_if(built_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace app::desktop
