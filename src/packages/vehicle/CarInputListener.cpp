#include "packages/vehicle/CarInputListener.h"

namespace packages {

void CarInputListener::describe(engine::Describe<CarInputListener>& d) {
    d.field("throttle", &CarInputListener::throttle)
        .field("brake", &CarInputListener::brake)
        .field("steer", &CarInputListener::steer);
}

ENGINE_REGISTER_COMPONENT(CarInputListener);

}  // namespace packages
