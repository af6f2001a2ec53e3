#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

// The value a script's print command writes: time.scale, time.game (scaled seconds since
// launch), listener.volume, scene (the active scene's name), store KEY (null when absent),
// camera (screenCamera), PATH.position, PATH.eulerAngles or PATH.velocity (an object by path,
// or by name where no component type has that name; see readObject), or a field path
// (FieldPath). Throws LookupError when the value cannot be found.
class PrintExpression {
public:
    static nlohmann::ordered_json evaluate(engine::Engine& engine, std::string_view expression);
};

}  // namespace app
