/*
 * Keeps a game object's components and its cached activeInHierarchy_ flag, and turns changes of
 * that flag into Awake, OnEnable and OnDisable calls. SetActive changes the object's own flag,
 * refreshActivation combines it with the parent's cached state, and becomeActive or becomeInactive
 * applies the difference and goes on into the children. None of these hooks run while the scene is
 * constructing, so the code that builds objects has to call refreshActivation afterwards.
 * AddComponent runs the same wake-up sequence for a component added to an object that is already
 * active.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {

// Hooks may reparent or add children while activation walks them, so it walks a copy: on the
// stack for the usual few, so that switching an object on or off takes nothing from the heap.
template <class Visit>
void forEachChildOf(const Transform& transform, Visit visit) {
    constexpr std::size_t kOnStack = 32;
    const std::vector<Transform*>& children = transform.children();
    if (children.size() > kOnStack) {
        const std::vector<Transform*> copy = children;
        for (Transform* child : copy) visit(*child);
        return;
    }
    std::array<Transform*, kOnStack> copy;
    const auto end = std::copy(children.begin(), children.end(), copy.begin());
    for (auto at = copy.begin(); at != end; ++at) visit(**at);
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string objectName, bool isTemplate)
    : name(std::move(objectName)), scene_(&scene), isTemplate_(isTemplate) {
    Scene::Construction quiet(scene);
    // The transform goes in first, so the destructor's reverse order removes it last.
    transform_ = static_cast<Transform*>(AddComponent(ComponentType::of<Transform>()));
}

GameObject::~GameObject() {
    // Children first, in reverse, so that no component outlives what it was built on.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::parentActiveInHierarchy() const {
    const Transform* parent = transform_->parent();
    return parent ? parent->gameObject().activeInHierarchy_ : true;
}

// The event reports the object's own flag, even when an inactive parent means that nothing wakes.
void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Building a scene or a copy is not something that happened in the game.
    if (!isTemplate_ && !scene_->constructing())
        if (auto* events = scene_->engine().events()) events->activeChanged(*this, on);
    refreshActivation();
}

void GameObject::refreshActivation() {
    if (isTemplate_ || destroying_ || scene_->constructing()) return;
    // Under an inactive parent this is false even with activeSelf_ true; when the parent wakes,
    // its walk over the children comes back here and the result turns true.
    const bool shouldBeActive = activeSelf_ && parentActiveInHierarchy();
    if (shouldBeActive && !activeInHierarchy_) becomeActive();
    if (!shouldBeActive && activeInHierarchy_) becomeInactive();
}

void GameObject::becomeActive() {
    // Set before any hook runs: children read it as their parent's state, and a hook that calls
    // SetActive(false) needs it true for becomeInactive to follow.
    activeInHierarchy_ = true;
    // By index: an Awake may add components, and any hook may deactivate us again.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& component = *components_[i];
        if (component.destroying_) continue;
        if (!component.awakened_) {
            component.awakened_ = true;
            component.Awake();
        }
        // Tested again because Awake may have switched the object or the component off, or a
        // nested activation may already have enabled it.
        if (activeInHierarchy_ && component.enabled_ && !component.live_) {
            component.live_ = true;
            component.OnEnable();
            if (!component.started_) scene_->requestStart(component);
        }
    }
    forEachChildOf(*transform_, [this](Transform& child) {
        if (activeInHierarchy_) child.gameObject().refreshActivation();
    });
}

void GameObject::becomeInactive() {
    // Cleared first, so that the children find their parent inactive and follow.
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        scene_->scheduler().stopAllOf(component);
        if (component.live_) {
            component.live_ = false;
            component.OnDisable();
        }
    }
    forEachChildOf(*transform_, [](Transform& child) { child.gameObject().refreshActivation(); });
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        scene_->engine().log().error("cannot make a component of type " + type.name);
        return nullptr;
    }
    auto made = type.create();
    // Owner and type must be set before attach, which reads both.
    made->gameObject_ = this;
    made->type_ = &type;
    Component& component = *made;
    components_.push_back(std::move(made));
    scene_->attach(component);
    if (activeInHierarchy_ && !scene_->constructing()) {
        component.awakened_ = true;
        component.Awake();
        if (activeInHierarchy_ && component.enabled_ && !component.live_) {
            component.live_ = true;
            component.OnEnable();
            scene_->requestStart(component);
        }
    }
    return &component;
}

// Compares type addresses, so only the exact type matches; the template overload also accepts base
// types and interfaces.
Component* GameObject::GetComponent(const ComponentType& type) const {
    for (const auto& component : components_)
        if (&component->type() == &type) return component.get();
    return nullptr;
}

std::string GameObject::path() const {
    std::string result = name;
    for (const Transform* at = transform_->parent(); at; at = at->parent())
        result = at->gameObject().name + "/" + result;
    return scene_->name() + "/" + result;
}

}  // namespace engine
