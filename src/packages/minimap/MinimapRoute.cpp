#include "packages/minimap/MinimapRoute.h"

namespace packages {

void MinimapRoute::describe(engine::Describe<MinimapRoute>& d) {
    d.field("startPoint", &MinimapRoute::startPoint)
        .field("destinationPoint", &MinimapRoute::destinationPoint);
}

ENGINE_REGISTER_COMPONENT(MinimapRoute);

}  // namespace packages
