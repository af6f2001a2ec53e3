#pragma once

#include <string>

#include "platform/core/Core.h"

namespace packages {

// The icon of a player object on the minimap; shown while enabled. Drawing it comes with the
// presentation issue.
class MinimapMarker : public engine::Behaviour {
public:
    std::string icon = "player";

    static void describe(engine::Describe<MinimapMarker>& d);
};

}  // namespace packages
