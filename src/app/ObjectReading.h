#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// What print reads off an object itself, in world space: "position" and "eulerAngles" (each
// angle in [0, 360), as the engine reads them back) as [x, y, z], and "velocity", its
// Rigidbody's (LookupError when it has none). Empty for any other name.
std::optional<nlohmann::ordered_json> readObject(const engine::GameObject& object,
                                                 std::string_view name);

// Whether readObject knows this name.
bool isObjectReading(std::string_view name);

// The object whose camera draws the screen, as {"path", "position"}; null when none does.
nlohmann::ordered_json screenCamera(const engine::Scene& scene);

}  // namespace app
