/*
 * Registers MeshCollider as a component type; its methods are inline in the header.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider);

}  // namespace engine
