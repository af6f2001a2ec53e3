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

// A saved row that holds no value of its type (a number beyond the type's range, text in an
// int row, an unknown type name): kept as the file has it, in text, and read as the default.
struct UnreadableValue {
    std::string type;
    std::string text;
};

StoreType typeOf(const StoreValue& value);
// "int", "float", "string": the names the store file and the event trace use.
std::string_view toString(StoreType type);
std::optional<StoreType> storeTypeNamed(std::string_view name);

// The value as JSON: a number (shortest text that reads back to the same float; null when
// not finite, which JSON cannot hold) or a quoted, escaped string.
std::string toJson(const StoreValue& value);
// The text as a quoted, escaped JSON string.
std::string quoteJson(std::string_view text);

}  // namespace engine
