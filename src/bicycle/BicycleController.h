#pragma once

#include "platform/core/Core.h"

// The bicycle controller: while enabled, the bicycle takes the player's input. The simulation
// (drive, steering, pedalling, stunts, rider) comes with the bicycle issue; for now the level
// code only switches the enabled flag.
class BicycleController : public engine::Behaviour {};
