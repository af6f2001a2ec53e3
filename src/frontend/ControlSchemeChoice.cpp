/*
 * Stores the chosen control scheme as two 0-or-1 keys and turns them back into a scheme.
 */
#include "frontend/ControlSchemeChoice.h"

#include "frontend/SavedKeys.h"
#include "platform/store/KeyValueStore.h"

using packages::MobileControlScheme;

void ControlSchemeChoice::choose(engine::KeyValueStore& store, MobileControlScheme scheme) {
    packages::MobileControls::scheme = scheme;
    // Both keys are rewritten on each choice, so going from Gyro (0, 1) to SteeringWheel leaves
    // (0, 0), not a stale tilt.
    SavedKeys::controlScheme.write(store, scheme == MobileControlScheme::TouchScreen ? 1 : 0);
    SavedKeys::controlTilt.write(store, scheme == MobileControlScheme::Gyro ? 1 : 0);
}

void ControlSchemeChoice::restore(engine::KeyValueStore& store) {
    if (!SavedKeys::controlScheme.exists(store)) return;
    // Checked first, so a 1 here wins whatever the tilt key holds.
    if (SavedKeys::controlScheme.read(store) == 1)
        packages::MobileControls::scheme = MobileControlScheme::TouchScreen;
    else if (SavedKeys::controlTilt.read(store) == 1)
        packages::MobileControls::scheme = MobileControlScheme::Gyro;
    else
        packages::MobileControls::scheme = MobileControlScheme::SteeringWheel;
}
