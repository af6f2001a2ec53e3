/*
 * Looks up component types, components and objects by name in a scene. Both scene searches walk
 * the objects in hierarchy order and prefer an active match, keeping the first inactive one only
 * as a fallback. An unknown type name throws LookupError, while a search that finds nothing
 * returns null, so callers must test for it.
 */
#include "app/ComponentSearch.h"

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace app {

namespace {

engine::Component* componentOn(const engine::GameObject& object,
                               const engine::ComponentType& type) {
    // Types are compared by address, and the first match in the object's component list wins.
    for (const auto& component : object.components())
        if (&component->type() == &type) return component.get();
    return nullptr;
}

// The path of an object without its scene's name: "root/child".
std::string pathInScene(const engine::GameObject& object) {
    const std::string full = object.path();
    // Cuts the scene's name and the slash after it: in a scene City, "City/Root/Child" becomes
    // "Root/Child".
    return full.substr(object.scene().name().size() + 1);
}

}  // namespace

const engine::ComponentType& componentTypeNamed(std::string_view name) {
    if (const auto* type = engine::ComponentType::find(name)) return *type;
    throw LookupError("there is no component type named \"" + std::string(name) +
                      "\" (type names are the class names, such as GameManager)");
}

engine::Component* firstComponentOfType(const engine::Scene& scene,
                                        const engine::ComponentType& type, bool orInactive) {
    engine::Component* inactive = nullptr;
    for (engine::GameObject* object : scene.objectsInHierarchyOrder()) {
        engine::Component* found = componentOn(*object, type);
        if (!found) continue;
        if (object->activeInHierarchy()) return found;
        // The search goes on after an inactive match, as an active one further down takes
        // precedence.
        if (orInactive && !inactive) inactive = found;
    }
    return inactive;
}

engine::GameObject* findObject(const engine::Scene& scene, std::string_view nameOrPath) {
    std::string_view wanted = nameOrPath;
    // The slash goes before the test for a path, so "/Car" is looked up as the plain name Car, at
    // any depth.
    if (wanted.starts_with('/')) wanted.remove_prefix(1);
    const bool isPath = wanted.find('/') != std::string_view::npos;

    engine::GameObject* inactive = nullptr;
    for (engine::GameObject* object : scene.objectsInHierarchyOrder()) {
        // A path may start with the scene's name or with the root object's.
        const bool matches = isPath ? object->path() == wanted || pathInScene(*object) == wanted
                                    : object->name == wanted;
        if (!matches) continue;
        if (object->activeInHierarchy()) return object;
        if (!inactive) inactive = object;
    }
    return inactive;
}

}  // namespace app
