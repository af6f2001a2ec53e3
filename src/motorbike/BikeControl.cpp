#include "motorbike/BikeControl.h"

ENGINE_REGISTER_COMPONENT(BikeControl);
