#pragma once

#include "platform/core/Core.h"

namespace packages {

// The route line on the minimap, from a start object to a destination object. Path finding
// along the roads comes with the presentation issue; the two ends are set by the game.
class MinimapRoute : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> destinationPoint;

    static void describe(engine::Describe<MinimapRoute>& d);
};

}  // namespace packages
