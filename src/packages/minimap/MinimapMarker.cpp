/*
 * Registers the marker component, whose enabled state MinimapRenderer copies into its view.
 */
#include "packages/minimap/MinimapMarker.h"

namespace packages {

void MinimapMarker::describe(engine::Describe<MinimapMarker>& d) {
    d.field("icon", &MinimapMarker::icon);
}

ENGINE_REGISTER_COMPONENT(MinimapMarker);

}  // namespace packages
