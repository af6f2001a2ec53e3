#pragma once

#include "platform/core/Core.h"

namespace packages {

// Marks the object the HUD waypoints measure from: the player, whichever role it is in. Only
// the enabled one counts.
class WaypointPlayer : public engine::Behaviour {};

}  // namespace packages
