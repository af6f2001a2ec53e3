#include "app/PrintExpression.h"

#include <string>

#include "app/ComponentSearch.h"
#include "app/FieldPath.h"
#include "app/JsonNumbers.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace app {

namespace {

nlohmann::ordered_json storedValue(engine::KeyValueStore& store, std::string_view key) {
    for (const engine::StoreEntry& entry : store.entries()) {
        if (entry.key != key) continue;
        if (const auto* text = std::get_if<std::string>(&entry.value)) return *text;
        if (const auto* number = std::get_if<float>(&entry.value)) return floatToJson(*number);
        return std::get<std::int32_t>(entry.value);
    }
    return nullptr;
}

}  // namespace

nlohmann::ordered_json PrintExpression::evaluate(engine::Engine& engine,
                                                 std::string_view expression) {
    if (expression == "time.scale") return floatToJson(engine.time().timeScale());
    if (expression == "time.game") return floatToJson(engine.time().time());
    if (expression == "listener.volume") return floatToJson(engine.audio().listenerVolume());
    if (expression == "scene") return engine.activeScene().name();
    if (expression.starts_with("store ")) {
        std::string_view key = expression.substr(6);
        while (key.starts_with(' ')) key.remove_prefix(1);
        if (key.empty()) throw LookupError("print store needs a KEY");
        return storedValue(engine.store(), key);
    }
    return FieldPath::resolve(engine.activeScene(), expression).toJson();
}

}  // namespace app
