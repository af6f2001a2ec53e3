#pragma once

#include "packages/minimap/MinimapCamera.h"
#include "platform/core/Core.h"

namespace packages {

// The minimap widget: shows what one minimap camera sees. The game hands it the camera of
// whoever the player is now. Painting comes with the presentation issue.
class MinimapRenderer : public engine::Behaviour {
public:
    engine::Ref<MinimapCamera> shownCamera;

    static void describe(engine::Describe<MinimapRenderer>& d);
};

}  // namespace packages
