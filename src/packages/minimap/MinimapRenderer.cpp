#include "packages/minimap/MinimapRenderer.h"

namespace packages {

void MinimapRenderer::describe(engine::Describe<MinimapRenderer>& d) {
    d.field("shownCamera", &MinimapRenderer::shownCamera);
}

ENGINE_REGISTER_COMPONENT(MinimapRenderer);

}  // namespace packages
