#pragma once

#include "platform/core/Core.h"

namespace packages {

// The minimap camera on a player object: the minimap is drawn around the object that carries
// the enabled camera the renderer shows, size metres to each side.
class MinimapCamera : public engine::Behaviour {
public:
    float height = 60;  // above its object
    float size = 40;    // half the width of ground shown

    static void describe(engine::Describe<MinimapCamera>& d);
};

}  // namespace packages
