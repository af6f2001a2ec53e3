#include "app/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

nlohmann::ordered_json floatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    *end = '\0';
    // The shortest float text read back as a double prints just as short from nlohmann.
    return std::strtod(text, nullptr);
}

nlohmann::ordered_json vectorToJson(engine::Vector3 value) {
    return {floatToJson(value.x), floatToJson(value.y), floatToJson(value.z)};
}

nlohmann::ordered_json millisecondsToJson(double seconds) {
    if (!std::isfinite(seconds)) return nullptr;
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace app
