/*
 * Turns the text of a print command into one JSON value by trying its forms in a fixed order: the
 * exact built-in words, the "store " prefix, a reading of an object, and last a field path. A
 * later form sees only text that the earlier ones let pass. Objects and fields are looked up in
 * the scene that is active at the time of the call. A failed lookup leaves as LookupError, but an
 * absent store key gives null.
 */
#include "app/PrintExpression.h"

#include <string>

#include "app/ComponentSearch.h"
#include "app/FieldPath.h"
#include "app/JsonNumbers.h"
#include "app/ObjectReading.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace app {

namespace {

// The key must match exactly. A value that is neither text nor float is taken as an int32, so
// another type in the variant would need its own branch, or std::get throws.
nlohmann::ordered_json storedValue(engine::KeyValueStore& store, std::string_view key) {
    for (const engine::StoreEntry& entry : store.entries()) {
        if (entry.key != key) continue;
        if (const auto* text = std::get_if<std::string>(&entry.value)) return *text;
        if (const auto* number = std::get_if<float>(&entry.value)) return floatToJson(*number);
        return std::get<std::int32_t>(entry.value);
    }
    return nullptr;
}

// "PATH.reading" reads an object itself (see readObject). A bare name stands for an object
// only where no component type has that name and the reading is one an object has, so every
// Type.field keeps its meaning. Empty when the expression is not of this form.
std::optional<nlohmann::ordered_json> objectReading(const engine::Scene& scene,
                                                    std::string_view expression) {
    // The last dot splits: "Yard/Lamp.1.position" gives the target "Yard/Lamp.1" and the reading
    // "position".
    const auto dot = expression.rfind('.');
    if (dot == std::string_view::npos) return {};
    const std::string target(expression.substr(0, dot));
    const std::string_view reading = expression.substr(dot + 1);
    if (target.find('/') == std::string::npos &&
        (!isObjectReading(reading) || target.find_first_of(".[") != std::string::npos ||
         engine::ComponentType::find(target)))
        return {};
    const engine::GameObject* object = findObject(scene, target);
    if (!object)
        throw LookupError("there is no object \"" + target + "\" in scene \"" + scene.name() +
                          "\"");
    // Only a target with a slash can come out empty here; a bare name with an unknown reading has
    // already gone back to the caller.
    if (auto value = readObject(*object, reading)) return value;
    throw LookupError("cannot read \"" + std::string(expression) +
                      "\": an object has position, eulerAngles and velocity, not \"" +
                      std::string(reading) + "\"");
}

}  // namespace

nlohmann::ordered_json PrintExpression::evaluate(engine::Engine& engine,
                                                 std::string_view expression) {
    if (expression == "time.scale") return floatToJson(engine.time().timeScale());
    if (expression == "time.game") return floatToJson(engine.time().time());
    if (expression == "listener.volume") return floatToJson(engine.audio().listenerVolume());
    if (expression == "scene") return engine.activeScene().name();
    if (expression == "camera") return screenCamera(engine.activeScene());
    if (expression.starts_with("store ")) {
        // "store " is 6 characters long. More spaces before the key are dropped, but those inside
        // it stay.
        std::string_view key = expression.substr(6);
        while (key.starts_with(' ')) key.remove_prefix(1);
        if (key.empty()) throw LookupError("print store needs a KEY");
        return storedValue(engine.store(), key);
    }
    if (auto value = objectReading(engine.activeScene(), expression)) return std::move(*value);
    return FieldPath::resolve(engine.activeScene(), expression).toJson();
}

}  // namespace app
