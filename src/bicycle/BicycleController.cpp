#include "bicycle/BicycleController.h"

ENGINE_REGISTER_COMPONENT(BicycleController);
