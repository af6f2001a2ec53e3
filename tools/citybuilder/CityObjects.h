#pragma once

#include <nlohmann/json.hpp>

#include "CityPlan.h"

namespace citybuilder {

using Object = nlohmann::ordered_json;

// The scene object "City" that the plan describes: the asphalt under the whole grid, the
// roads' centre lines, the blocks with their buildings (each with a collider, window bands
// and a roof), the parks with their trees, a street lamp at every cell's corner and the river.
Object buildCity(const CityPlan& plan);

}  // namespace citybuilder
