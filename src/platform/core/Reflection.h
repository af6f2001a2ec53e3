#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class GameObject;
struct RecordInfo;

// What kind of value a described field holds. One description of every field drives scene
// loading, Instantiate, the script's print command and the event trace.
enum class ValueKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Curve,
    Enum,
    Reference,
    List,
    Record,
};

struct EnumInfo {
    std::vector<std::string> names;  // names[i] is the name of value i
};

// Type-erased operations on one value type; only the members of its kind are set.
struct ValueType {
    ValueKind kind;
    std::string name;  // for messages: "int", "Vector3", "Ref<Rigidbody>", "list<float>", ...

    // every kind: copy a value (references copied as they are; Instantiate remaps them after)
    void (*copy)(void* destination, const void* source) = nullptr;

    // Enum
    const EnumInfo* enumInfo = nullptr;
    int (*getEnum)(const void* value) = nullptr;
    void (*setEnum)(void* value, int number) = nullptr;

    // Reference: to a GameObject or to a component type
    bool referencesGameObject = false;
    ObjectHandle (*getReference)(const void* value) = nullptr;
    // Sets the reference if the target has the right type; false otherwise.
    bool (*setReference)(void* value, Object* target) = nullptr;
    // The target this reference would take on the given object (itself, or its component).
    Object* (*targetOn)(GameObject& object) = nullptr;

    // List
    const ValueType* element = nullptr;
    std::size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, std::size_t size) = nullptr;
    void* (*listAt)(void* list, std::size_t index) = nullptr;

    // Record
    const RecordInfo* record = nullptr;
};

struct FieldInfo {
    std::string name;
    const ValueType* type;
    std::function<void*(void*)> address;  // owner -> the field inside it

    void* in(void* owner) const { return address(owner); }
    const void* in(const void* owner) const { return address(const_cast<void*>(owner)); }
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;  // declaration order

    const FieldInfo* field(std::string_view fieldName) const;
};

// Calls visit(valueType, address) for every reference inside a value, however deeply nested.
void forEachReference(const ValueType& type, void* value,
                      const std::function<void(const ValueType&, void*)>& visit);

}  // namespace engine
