/*
 * Turns a C++ type into a ValueType: a kind, a name and functions that work on untyped pointers,
 * so that code without the type can copy, read and write its values. valueTypeOf builds the
 * description on first use and keeps it. makeValueType chooses the branch, asks valueTypeOf for
 * the element of a list and lets a record describe itself. None of the functions check their
 * pointers, which must point to live values of the described type.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace engine {

template <class T>
class Describe;
// Declared ahead because a list's description needs that of its element, while the definition
// below needs makeValueType.
template <class T>
const ValueType& valueTypeOf();

// Give an enum names in files and traces by specialising this:
//   template <> struct EnumNames<Gear> { static inline const EnumInfo info{{"Neutral", "First"}};
//   };
template <class E>
struct EnumNames {
    // An enum without its own specialisation still compiles and gets this empty info.
    static inline const EnumInfo info{};
};

namespace reflection {

// Uses the type's own assignment, so strings and vectors are copied properly; the destination must
// already hold a constructed value.
template <class T>
void copyValue(void* destination, const void* source) {
    *static_cast<T*>(destination) = *static_cast<const T*>(source);
}

// Fills in what all kinds share; the branches for enums, references, lists and records add their
// own members afterwards.
template <class T>
ValueType leafType(ValueKind kind, std::string name) {
    ValueType type{kind, std::move(name)};
    type.copy = &copyValue<T>;
    return type;
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
    using Element = T;
};

// Holds for a class whose describe can be called without an object and takes a Describe of that
// same class.
template <class T>
concept Record = std::is_class_v<T> && requires(Describe<T>& description) {
    T::describe(description);
};

// Kept a template so that GameObject need not be complete where this header is read.
template <class T, class Holder>
Object* targetOn(Holder& object) {
    if constexpr (std::is_same_v<T, Holder>) {
        return &object;
    } else {
        return object.template GetComponent<T>();
    }
}

template <class T>
std::string shortName();

RecordInfo* newRecord(std::string name);  // kept for the process, like every type description

template <class T>
ValueType makeValueType() {
    // The first match wins, and records come last: a class named in an earlier branch stays a
    // plain value even if it has a describe of its own.
    if constexpr (std::is_same_v<T, bool>)
        return leafType<T>(ValueKind::Bool, "bool");
    else if constexpr (std::is_same_v<T, int>)
        return leafType<T>(ValueKind::Int, "int");
    else if constexpr (std::is_same_v<T, float>)
        return leafType<T>(ValueKind::Float, "float");
    else if constexpr (std::is_same_v<T, std::string>)
        return leafType<T>(ValueKind::String, "string");
    else if constexpr (std::is_same_v<T, Vector2>)
        return leafType<T>(ValueKind::Vector2, "Vector2");
    else if constexpr (std::is_same_v<T, Vector3>)
        return leafType<T>(ValueKind::Vector3, "Vector3");
    else if constexpr (std::is_same_v<T, Vector4>)
        return leafType<T>(ValueKind::Vector4, "Vector4");
    else if constexpr (std::is_same_v<T, Quaternion>)
        return leafType<T>(ValueKind::Quaternion, "Quaternion");
    else if constexpr (std::is_same_v<T, Color>)
        return leafType<T>(ValueKind::Color, "Color");
    else if constexpr (std::is_same_v<T, Rect>)
        return leafType<T>(ValueKind::Rect, "Rect");
    else if constexpr (std::is_same_v<T, AnimationCurve>)
        return leafType<T>(ValueKind::Curve, "AnimationCurve");
    else if constexpr (std::is_enum_v<T>) {
        ValueType type = leafType<T>(ValueKind::Enum, "enum");
        type.enumInfo = &EnumNames<T>::info;
        // Values cross as int whatever the enum's underlying type. The setter does not check that
        // the number belongs to a named value.
        type.getEnum = [](const void* value) {
            return static_cast<int>(*static_cast<const T*>(value));
        };
        type.setEnum = [](void* value, int number) {
            *static_cast<T*>(value) = static_cast<T>(number);
        };
        return type;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        ValueType type = leafType<T>(ValueKind::Reference, "Ref<" + shortName<Target>() + ">");
        type.referencesGameObject = std::is_same_v<Target, GameObject>;
        type.getReference = [](const void* value) {
            return static_cast<const T*>(value)->handle();
        };
        type.setReference = [](void* value, Object* target) {
            auto* typed = dynamic_cast<Target*>(target);
            // Null is accepted and clears the reference. An object of the wrong type also casts to
            // null, so the target is tested as well; then the old reference stays and the caller
            // gets false.
            if (target && !typed) return false;
            *static_cast<T*>(value) = T(typed);
            return true;
        };
        type.targetOn = &targetOn<Target, GameObject>;
        return type;
    } else if constexpr (IsList<T>::value) {
        using Element = typename IsList<T>::Element;
        // Described first because its name becomes part of this one: a vector of vectors of int is
        // named "list<list<int>>". The reference is to a static, so keeping its address is sound.
        const ValueType& element = valueTypeOf<Element>();
        ValueType type = leafType<T>(ValueKind::List, "list<" + element.name + ">");
        type.element = &element;
        type.listSize = [](const void* list) { return static_cast<const T*>(list)->size(); };
        // Resizing can move the elements, so pointers obtained from listAt before it must not be
        // used afterwards.
        type.listResize = [](void* list, std::size_t size) { static_cast<T*>(list)->resize(size); };
        // The index is not checked and must be below listSize.
        type.listAt = [](void* list, std::size_t index) -> void* {
            return &(*static_cast<T*>(list))[index];
        };
        return type;
    } else if constexpr (Record<T>) {
        RecordInfo* record = newRecord(shortName<T>());
        // The description writes into the record, so describe has to run before the record is put
        // to use.
        Describe<T> description(*record);
        T::describe(description);
        ValueType type = leafType<T>(ValueKind::Record, record->name);
        type.record = record;
        return type;
    } else {
        // The condition depends on T so that it fails only when a type actually reaches this
        // branch, not whenever the header is read.
        static_assert(sizeof(T) == 0, "this field type cannot be described");
    }
}

}  // namespace reflection

template <class T>
const ValueType& valueTypeOf() {
    // The static is built once per type, on the first call, even with several threads. Later calls
    // return the same address, so callers may keep it.
    static const ValueType type = reflection::makeValueType<T>();
    return type;
}

}  // namespace engine
