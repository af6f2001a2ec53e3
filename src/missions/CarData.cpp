/*
 * Only exposes a vehicle tag's two values by field name.
 */
#include "missions/CarData.h"

void CarData::describe(engine::Describe<CarData>& d) {
    d.field("Vehicletype", &CarData::Vehicletype).field("vehicelindex", &CarData::vehicelindex);
}

ENGINE_REGISTER_COMPONENT(CarData);
