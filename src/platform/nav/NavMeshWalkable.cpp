/*
 * Contributes one box, placed by its object's transform, to the geometry NavMeshSurface collects;
 * the box is read at each build, so later changes need a rebuild to count.
 */
#include "platform/nav/NavMeshWalkable.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshGeometry.h"

namespace engine {

void NavMeshWalkable::describe(Describe<NavMeshWalkable>& d) {
    d.field("center", &NavMeshWalkable::center)
        .field("size", &NavMeshWalkable::size)
        .field("walkable", &NavMeshWalkable::walkable);
}

void NavMeshWalkable::appendTo(NavMeshGeometry& geometry) const {
    geometry.addBox(transform(), center, size, walkable);
}

ENGINE_REGISTER_COMPONENT(NavMeshWalkable);

}  // namespace engine
