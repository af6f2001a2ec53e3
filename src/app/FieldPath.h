#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
class Component;
class Object;
class Scene;
struct ValueType;
}  // namespace engine

namespace app {

// Where an expression like "DailyReward.timerText.text" or "GameManager.levels[2].active"
// leads: a component, a described value inside one, or a plain reading (an object's active
// flag, a component's enabled flag, a name).
struct FieldTarget {
    enum class Kind { Component, Value, Plain };

    Kind kind = Kind::Plain;
    engine::Component* component = nullptr;   // Component
    const engine::ValueType* type = nullptr;  // Value
    void* address = nullptr;                  // Value
    nlohmann::ordered_json plain;             // Plain

    // The object this leads to: the component itself, or the target of a reference value.
    // Null for anything else and for a null reference.
    engine::Object* object() const;

    // For print: an object reference as {"path", "active" (in the hierarchy)}, a component
    // as {"path", "enabled"}, a list as {"length", "items"}, numbers, bools and strings as
    // themselves, other values as the content files write them.
    nlohmann::ordered_json toJson() const;
};

// Walks "Type.field", then ".name" (a field of the referenced component or record; on an
// object reference "active", "activeSelf", "name", "tag" or a reading of readObject; on a
// component "enabled", "active" and readObject's readings of its object where it has no such
// field) and "[i]" (an item of a list). The component is the
// first of that type on an active object of the scene, failing that on an inactive one.
// Throws LookupError saying which step found nothing.
class FieldPath {
public:
    static FieldTarget resolve(const engine::Scene& scene, std::string_view expression);
};

// A described value for print (see FieldTarget::toJson).
nlohmann::ordered_json printedValue(const engine::ValueType& type, const void* value);

}  // namespace app
