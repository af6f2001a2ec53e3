/*
 * Defines the shared steering scheme, which starts as touch screen.
 */
#include "packages/vehicle/MobileControls.h"

namespace packages {

MobileControlScheme MobileControls::scheme = MobileControlScheme::TouchScreen;

}  // namespace packages
