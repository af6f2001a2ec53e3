#pragma once

#include "packages/vehicle/MobileControls.h"

namespace engine {
class KeyValueStore;
}

// The car control scheme the player picks in the menu's settings, kept across launches.
// "Control" tells the arrow buttons (1) from the other two (0); "ControlTilt" tells which of
// those two it was, so that tilt and the steering wheel both come back as chosen.
class ControlSchemeChoice {
public:
    // Sets the car controller package's scheme and saves the choice.
    static void choose(engine::KeyValueStore& store, packages::MobileControlScheme scheme);
    // Puts the saved choice back into the package's scheme; with nothing saved the package
    // keeps its own default.
    static void restore(engine::KeyValueStore& store);
};
