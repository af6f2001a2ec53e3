/*
 * Describes the two shadow flags after the fields inherited from Renderer, and registers the
 * component type.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/ComponentType.h"

namespace engine {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.inherit<Renderer>()
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

ENGINE_REGISTER_COMPONENT(MeshRenderer);

}  // namespace engine
