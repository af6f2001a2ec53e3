#pragma once

#include <string>

#include "platform/core/Core.h"

namespace packages {

// The icon of a player object on the minimap, turned the way the object heads; shown while
// enabled.
class MinimapMarker : public engine::Behaviour {
public:
    std::string icon = "player";

    static void describe(engine::Describe<MinimapMarker>& d);
};

}  // namespace packages
