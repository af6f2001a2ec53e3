#pragma once

#include <memory>
#include <string>
#include <string_view>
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

    template <class T> T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentType::of<T>()));
    }
    Component* AddComponent(const ComponentType& type);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object and then its descendants, depth first; inactive ones on request.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object and then its ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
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

template <class T> T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : transform_->children())
        for (T* below : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            found.push_back(below);
    return found;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = transform_; at; at = at->parent()) {
        const GameObject& object = at->gameObject();
        if (!includeInactive && !object.activeInHierarchy_ && !object.isTemplate_) continue;
        if (auto* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

// Component's forwarding helpers, defined here where GameObject is complete.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
