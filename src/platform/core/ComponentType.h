#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Command.h"
#include "platform/core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeName.h"

namespace engine {

class Component;

// Which per-frame hooks a type overrides: only those go on the scene's update lists.
enum HookFlags : unsigned {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

// Everything the engine knows about a component type: its name, its fields in declaration
// order, its public commands and how to make one.
struct ComponentType : RecordInfo {
    std::function<std::unique_ptr<Component>()> create;
    std::vector<CommandInfo> commands;
    unsigned hooks = 0;

    const CommandInfo* command(std::string_view commandName) const;

    // Types are known by name once registered (ENGINE_REGISTER_COMPONENT) or first used.
    static const ComponentType* find(std::string_view typeName);
    static std::vector<const ComponentType*> all();  // sorted by name

    template <class T>
    static const ComponentType& of();

    // Whether this type's components are a T, for the T of a lookup slot
    // (reflection::lookupSlot<T>). Learned from one cast and kept, so that a search over an
    // object's components never casts again for the types it passes over.
    enum class Kinship : signed char { Unknown, Is, IsNot };
    Kinship kinship(std::size_t slot) const {
        return slot < kinships_.size() ? kinships_[slot] : Kinship::Unknown;
    }
    void learnKinship(std::size_t slot, bool is) const;

private:
    static const ComponentType& add(std::unique_ptr<ComponentType> type);

    mutable std::vector<Kinship> kinships_;
};

namespace reflection {

std::size_t newLookupSlot();

// A small number of its own for every type that components are looked up as.
template <class T>
std::size_t lookupSlot() {
    static const std::size_t slot = newLookupSlot();
    return slot;
}

template <class T>
unsigned hooksOf() {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks |= kHookLateUpdate;
    return hooks;
}

}  // namespace reflection

template <class T>
const ComponentType& ComponentType::of() {
    static const ComponentType& type = [] {
        auto made = std::make_unique<ComponentType>();
        made->name = reflection::shortName<T>();
        made->hooks = reflection::hooksOf<T>();
        if constexpr (std::is_default_constructible_v<T>)
            made->create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (reflection::Record<T>) {
            Describe<T> description(*made, &made->commands);
            T::describe(description);
        }
        return std::cref(add(std::move(made)));
    }();
    return type;
}

}  // namespace engine

// Makes a component type known by name before anything uses it (scene files need that).
#define ENGINE_REGISTER_COMPONENT(Type)                                              \
    [[maybe_unused]] static const ::engine::ComponentType& engineRegistered_##Type = \
        ::engine::ComponentType::of<Type>()

// Describing a reference field looks into game objects (a component field given an object
// takes the object's component); last, because GameObject's header needs ComponentType.
#include "platform/core/GameObject.h"
