#pragma once

#include "platform/core/Core.h"

// The motorbike controller: while enabled, the motorbike takes the player's input. The
// simulation (wheels, gearbox, engine, nitro, wheelie) comes with the motorbike issue; for now
// the level code only switches the enabled flag.
class BikeControl : public engine::Behaviour {};
