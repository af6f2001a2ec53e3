#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/desktop/GpuMesh.h"
#include "platform/render/Mesh.h"

namespace engine {
class MeshFilter;
}

namespace app::desktop {

// The GL copies of the meshes the scene draws. Built-in shapes are uploaded once and shared;
// a mesh that code built is uploaded again when its version changes and dropped once
// nothing holds it any more (the cache watches it without keeping it alive).
class MeshCache {
public:
    // What the filter draws, or null for nothing.
    const GpuMesh* meshFor(const engine::MeshFilter& filter);
    // Drops uploads whose mesh has gone; once a frame.
    void collect();

private:
    struct Built {
        std::weak_ptr<engine::Mesh> source;
        std::uint64_t version = 0;
        std::unique_ptr<GpuMesh> uploaded;
    };

    const GpuMesh& primitive(engine::PrimitiveType type);

    std::array<std::unique_ptr<GpuMesh>, 7> primitives_;
    // By address; the weak pointer tells a reused address from the mesh that was there.
    std::unordered_map<const engine::Mesh*, Built> built_;
};

}  // namespace app::desktop
