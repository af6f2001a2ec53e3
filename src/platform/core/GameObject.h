#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

// A named object in a scene: a transform, a tag, a layer, an active flag and components.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(std::string_view other) const { return tag == other; }
    // Templates are stored in the scene for copying and never run.
    bool isTemplate() const { return isTemplate_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentType::of<T>()));
    }
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and then its descendants, depth first; inactive ones on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // visit(T&) for each of those, in the same order, without making a list (per-frame code).
    template <class T, class Visit>
    void visitComponentsInChildren(bool includeInactive, Visit&& visit) const;
    // This object and then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    Component* GetComponent(const ComponentType& type) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // "SceneName/root/child/..." by object names.
    std::string path() const;

    ~GameObject() override;  // only the scene destroys objects, at the end of a frame

private:
    friend class Component;
    friend class Scene;
    friend class Transform;

    GameObject(Scene& scene, std::string name, bool isTemplate);

    // Brings the subtree's cached activeInHierarchy in line with the flags, running
    // Awake/OnEnable or OnDisable where it changes.
    void refreshActivation();
    void becomeActive();
    void becomeInactive();
    bool parentActiveInHierarchy() const;

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroying_ = false;
};

// The component as a T, or null. A component's type is its most derived type, so whether it
// is a T is the same for every component of that type: the cast runs once per pair of types.
template <class T>
T* componentAs(Component& component) {
    const std::size_t slot = reflection::lookupSlot<T>();
    const ComponentType& type = component.type();
    switch (type.kinship(slot)) {
        case ComponentType::Kinship::IsNot:
            return nullptr;
        case ComponentType::Kinship::Is:
            if constexpr (std::is_base_of_v<Component, T>)
                return static_cast<T*>(&component);
            else
                return dynamic_cast<T*>(&component);  // an interface beside Component
        case ComponentType::Kinship::Unknown:
            break;
    }
    T* match = dynamic_cast<T*>(&component);
    type.learnKinship(slot, match != nullptr);
    return match;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* match = componentAs<T>(*component)) return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* match = componentAs<T>(*component)) found.push_back(match);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T, class Visit>
void GameObject::visitComponentsInChildren(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (const auto& component : components_)
        if (T* match = componentAs<T>(*component)) visit(*match);
    for (Transform* child : transform_->children())
        child->gameObject().visitComponentsInChildren<T>(includeInactive, visit);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    visitComponentsInChildren<T>(includeInactive, [&](T& match) { found.push_back(&match); });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = transform_; at; at = at->parent()) {
        const GameObject& object = at->gameObject();
        if (!includeInactive && !object.activeInHierarchy_ && !object.isTemplate_) continue;
        if (auto* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

// Component's forwarding helpers, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
