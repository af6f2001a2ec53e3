/*
 * Registers the player marker, which has no behaviour of its own.
 */
#include "packages/waypoints/WaypointPlayer.h"

namespace packages {

ENGINE_REGISTER_COMPONENT(WaypointPlayer);

}  // namespace packages
