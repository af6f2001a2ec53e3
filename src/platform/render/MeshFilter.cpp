/*
 * Builds the mesh from the primitive on first use and keeps it, so changing primitive later leaves
 * it as it is.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/ComponentType.h"

namespace engine {

void MeshFilter::describe(Describe<MeshFilter>& d) {
    d.field("primitive", &MeshFilter::primitive);
}

Mesh& MeshFilter::mesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>(Mesh::Primitive(primitive));
    return *mesh_;
}

ENGINE_REGISTER_COMPONENT(MeshFilter);

}  // namespace engine
