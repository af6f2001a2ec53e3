/*
 * Turns a value in memory into JSON by switching on the kind its ValueType gives. Simple kinds are
 * read through a cast, while lists and records call valueToJson again for each element or field.
 * The type must match what the pointer points at, as the casts check nothing. References come out
 * as a path and a state, not as the "#id" of a scene file, so the result is not always input for
 * ValueReader.
 */
#include "platform/content/ValueJson.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ValueTypes.h"

namespace engine {
namespace {

// 0.1f printed as 0.1, not as the double 0.10000000149011612.
nlohmann::ordered_json number(float value) {
    // -0.0f equals 0.0f, so this assignment replaces either zero with the positive one.
    if (value == 0.0f) value = 0.0f;  // no "-0.0"
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // and strtod turns that text into a double. to_chars adds no terminator, so one byte is held
    // back for it.
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

template <class T>
const T& as(const void* value) {
    return *static_cast<const T*>(value);
}

// Each component goes through number(), so vectors print as cleanly as single floats.
nlohmann::ordered_json numbers(std::initializer_list<float> values) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (float value : values) array.push_back(number(value));
    return array;
}

// The stored reference is resolved first, so one whose target is gone gives a null target; both
// casts then fail and the answer is null.
nlohmann::ordered_json reference(const ValueType& type, const void* value) {
    Object* target = Object::resolve(type.getReference(value));
    if (auto* object = dynamic_cast<GameObject*>(target))
        return {{"path", object->path()}, {"active", object->activeSelf()}};
    if (auto* component = dynamic_cast<Component*>(target))
        return {{"path", component->gameObject().path()}, {"enabled", component->enabled()}};
    return nullptr;
}

// A value without a name is printed as its number instead of failing: with three names, 1 gives
// the second name and 3 gives 3.
nlohmann::ordered_json enumeration(const ValueType& type, const void* value) {
    const int number = type.getEnum(value);
    const auto& names = type.enumInfo->names;
    if (number >= 0 && number < static_cast<int>(names.size())) return names[number];
    return number;
}

}  // namespace

nlohmann::ordered_json valueToJson(const ValueType& type, const void* value) {
    switch (type.kind) {
        case ValueKind::Bool:
            return as<bool>(value);
        case ValueKind::Int:
            return as<int>(value);
        case ValueKind::Float:
            return number(as<float>(value));
        case ValueKind::String:
            return as<std::string>(value);
        case ValueKind::Vector2: {
            const auto& v = as<Vector2>(value);
            return numbers({v.x, v.y});
        }
        case ValueKind::Vector3: {
            const auto& v = as<Vector3>(value);
            return numbers({v.x, v.y, v.z});
        }
        case ValueKind::Vector4: {
            const auto& v = as<Vector4>(value);
            return numbers({v.x, v.y, v.z, v.w});
        }
        // Different Euler angles can describe the same rotation, so these may not be the ones
        // written in the scene file.
        case ValueKind::Quaternion: {
            const Vector3 angles = as<Quaternion>(value).eulerAngles();
            return numbers({angles.x, angles.y, angles.z});
        }
        case ValueKind::Color: {
            const auto& c = as<Color>(value);
            return numbers({c.r, c.g, c.b, c.a});
        }
        case ValueKind::Rect: {
            const auto& r = as<Rect>(value);
            return numbers({r.x, r.y, r.width, r.height});
        }
        case ValueKind::Curve: {
            nlohmann::ordered_json keys = nlohmann::ordered_json::array();
            for (const Keyframe& key : as<AnimationCurve>(value).keys())
                keys.push_back(numbers({key.time, key.value, key.inTangent, key.outTangent}));
            return keys;
        }
        case ValueKind::Enum:
            return enumeration(type, value);
        case ValueKind::Reference:
            return reference(type, value);
        case ValueKind::List: {
            nlohmann::ordered_json items = nlohmann::ordered_json::array();
            // The list is only read here, in spite of the cast.
            void* list = const_cast<void*>(value);  // listAt is shared with the writers
            for (std::size_t i = 0, n = type.listSize(value); i < n; ++i)
                items.push_back(valueToJson(*type.element, type.listAt(list, i)));
            return items;
        }
        case ValueKind::Record: {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            // Insertion order is what ordered_json keeps, so the fields print in the order of the
            // record's own list.
            for (const FieldInfo& field : type.record->fields)
                fields[field.name] = valueToJson(*field.type, field.in(value));
            return fields;
        }
    }
    // Each case above returns; this serves a kind that has none.
    return nullptr;
}

}  // namespace engine
