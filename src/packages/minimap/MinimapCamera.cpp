/*
 * Registers the camera settings, of which MinimapRenderer reads the size for its view.
 */
#include "packages/minimap/MinimapCamera.h"

namespace packages {

void MinimapCamera::describe(engine::Describe<MinimapCamera>& d) {
    d.field("height", &MinimapCamera::height).field("size", &MinimapCamera::size);
}

ENGINE_REGISTER_COMPONENT(MinimapCamera);

}  // namespace packages
