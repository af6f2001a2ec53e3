#pragma once

#include <nlohmann/json.hpp>

#include "platform/math/Vector3.h"

namespace app {

// A float as the JSON number with the fewest digits that reads back to the same float
// (0.1f is 0.1, not 0.10000000149011612); null when it is not finite, which JSON cannot hold.
nlohmann::ordered_json floatToJson(float value);

// A vector as [x, y, z], each as floatToJson writes it.
nlohmann::ordered_json vectorToJson(engine::Vector3 value);

// Seconds rounded to milliseconds, as the trace writes times.
nlohmann::ordered_json millisecondsToJson(double seconds);

}  // namespace app
