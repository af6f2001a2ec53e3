#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// What a saved key holds: a 32-bit signed integer, a 32-bit float or a string. The type is
// kept with the value, so a key written as one type never reads back as another.
using StoreValue = std::variant<std::int32_t, float, std::string>;

enum class StoreType { Int, Float, String };

StoreType typeOf(const StoreValue& value);
// "int", "float", "string": the names the store file and the event trace use.
std::string_view toString(StoreType type);
std::optional<StoreType> storeTypeNamed(std::string_view name);

// The value as JSON: a number (shortest text that reads back to the same float; null when
// not finite, which JSON cannot hold) or a quoted, escaped string.
std::string toJson(const StoreValue& value);

}  // namespace engine
