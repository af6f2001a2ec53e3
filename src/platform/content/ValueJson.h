#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"

namespace engine {

// A described value as JSON (records keep their declaration order), for the script's print command
// and for tests: numbers, strings and bools as themselves (floats in their shortest exact form),
// vectors, colours, rects and Euler angles (degrees, each in [0, 360)) as arrays, enums by name,
// curves as
// [[time, value, inTangent, outTangent], ...], an object reference as
// {"path": ..., "active": activeSelf}, a component reference as {"path": ..., "enabled": ...},
// a null or destroyed reference as null, lists as arrays and records as objects.
nlohmann::ordered_json valueToJson(const ValueType& type, const void* value);

}  // namespace engine
