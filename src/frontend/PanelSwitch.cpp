/*
 * Registers the switch with the engine; the header holds its behaviour.
 */
#include "frontend/PanelSwitch.h"

ENGINE_REGISTER_COMPONENT(PanelSwitch);
