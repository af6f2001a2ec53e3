#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class Component;
struct ComponentType;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// Something a script names is not there: the message says what and where to look.
class LookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The registered component type of that name; throws LookupError naming the unknown type.
const engine::ComponentType& componentTypeNamed(std::string_view name);

// The first component of exactly this type on an object active in the hierarchy, in
// hierarchy order; with orInactive, failing that the first one on any object. Null if none.
engine::Component* firstComponentOfType(const engine::Scene& scene,
                                        const engine::ComponentType& type, bool orInactive);

// The object at a path ("Scene/root/child" or "root/child") or with that name, active or not;
// active ones first. Null if none.
engine::GameObject* findObject(const engine::Scene& scene, std::string_view nameOrPath);

}  // namespace app
