#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

// Holds the mesh an object's renderer draws: a built-in shape named in the scene, or a mesh
// that code builds. Copies of the object (Instantiate) start again from the shape.
class MeshFilter final : public Component {
public:
    PrimitiveType primitive = PrimitiveType::None;

    bool hasMesh() const { return mesh_ != nullptr || primitive != PrimitiveType::None; }
    // The mesh, made from the shape (or empty) on first use.
    Mesh& mesh();
    // Several filters may share one mesh (null takes the mesh away).
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }

    static void describe(Describe<MeshFilter>& d);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
