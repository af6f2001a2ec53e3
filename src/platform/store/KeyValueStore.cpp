#include "platform/store/KeyValueStore.h"

#include <type_traits>

namespace engine {

namespace {

template <class T>
constexpr StoreType typeFor() {
    if constexpr (std::is_same_v<T, std::int32_t>) return StoreType::Int;
    if constexpr (std::is_same_v<T, float>) return StoreType::Float;
    return StoreType::String;
}

}  // namespace

template <class T>
const T* KeyValueStore::find(const std::string& key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    if (const T* value = std::get_if<T>(&found->second)) return value;
    if (mismatchWarned_.insert(key).second) {
        diagnostics_.log.warning("Saved key \"" + key + "\" holds a " +
                                 std::string(toString(typeOf(found->second))) + ", read as " +
                                 std::string(toString(typeFor<T>())) + ": using the default");
    }
    return nullptr;
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    const auto* value = find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    const auto* value = find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* value = find<std::string>(key);
    return value ? *value : defaultValue;
}

void KeyValueStore::set(const std::string& key, StoreValue value) {
    persist(key, value);
    if (diagnostics_.events != nullptr) {
        diagnostics_.events->storeWritten(key, toString(typeOf(value)), toJson(value));
    }
    values_[key] = std::move(value);
}

void KeyValueStore::Save() {
    flush();
    if (diagnostics_.events != nullptr) diagnostics_.events->storeSaved();
}

std::vector<StoreEntry> KeyValueStore::entries() const {
    std::vector<StoreEntry> sorted;
    sorted.reserve(values_.size());
    for (const auto& [key, value] : values_) sorted.push_back({key, value});
    return sorted;
}

}  // namespace engine
