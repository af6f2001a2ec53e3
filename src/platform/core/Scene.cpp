/*
 * Owns the scene's game objects and carries them from creation or copying through the hooks of
 * each frame to destruction. New objects are linked into the hierarchy first and woken by
 * refreshActivation afterwards, while attach enters their components in the hook lists as plain
 * pointers. Destroy only queues handles; endOfFrame runs the teardown hooks, takes the dying
 * components out of those lists and only then frees them. Hooks can change nearly everything here,
 * so the passes that call them go by index or over a copy.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), scheduler_(engine.time()) {}

Scene::~Scene() {
    // Runs the remaining OnDisable and OnDestroy hooks while the objects and systems still exist;
    // it does nothing if the scene was already unloaded.
    unload();
    objects_.clear();  // components go before the systems they registered with
    systems_.clear();
}

GameObject& Scene::create(std::string objectName, Transform* parent, bool isTemplate) {
    objects_.push_back(
        std::unique_ptr<GameObject>(new GameObject(*this, std::move(objectName), isTemplate)));
    GameObject& object = *objects_.back();
    // The link has to be in place before refreshActivation, which reads the parent's active state.
    if (parent) {
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_);
    } else if (!isTemplate) {
        // A template without a parent stays out of roots_, so activate and unload do not reach it.
        roots_.push_back(object.transform_);
    }
    object.refreshActivation();
    return object;
}

GameObject& Scene::CreateGameObject(std::string objectName, Transform* parent) {
    // A child of a template becomes a template too, and so gets no hooks.
    return create(std::move(objectName), parent, parent && parent->gameObject().isTemplate());
}

GameObject& Scene::CreateTemplate(std::string objectName, Transform* parent) {
    return create(std::move(objectName), parent, true);
}

// A component whose type has both the Update and the LateUpdate bit goes into two lists. Templates
// go into none.
void Scene::attach(Component& component) {
    if (component.gameObject().isTemplate()) return;
    const unsigned hooks = component.type().hooks;
    if (hooks & kHookUpdate) updaters_.push_back(&component);
    if (hooks & kHookFixedUpdate) fixedUpdaters_.push_back(&component);
    if (hooks & kHookLateUpdate) lateUpdaters_.push_back(&component);
}

// Expects the transform to have its new parent already. A root that gets a parent is only erased,
// a child that loses its parent is only appended, and a root that stays a root moves to the end.
void Scene::rootsChanged(Transform& transform, Transform* oldParent) {
    if (transform.gameObject().isTemplate()) return;
    if (!oldParent) std::erase(roots_, &transform);
    if (!transform.parent()) roots_.push_back(&transform);
}

// --- copies -------------------------------------------------------------------------------

namespace {

struct CopyMap {
    std::map<const Object*, Object*> copies;  // original -> copy, for remapping references
    std::vector<std::pair<const Component*, Component*>> components;
};

// References are copied as they are, so until Instantiate remaps them the copy still points at the
// original's objects.
void copyFields(const Component& from, Component& to) {
    for (const auto& field : from.type().fields) field.type->copy(field.in(&to), field.in(&from));
}

}  // namespace

// Works in two passes: clone the whole subtree while noting which copy belongs to which original,
// then redirect the references. The second pass needs the finished map, since a reference may
// point at an object cloned later. If a door refers to its own handle and to the player, the copy
// refers to the copied handle and to the same player.
GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    CopyMap map;
    GameObject* copy = nullptr;
    {
        Construction quiet(*this);
        const GameObject* top = nullptr;
        std::function<GameObject&(const GameObject&, Transform*)> clone =
            [&](const GameObject& from, Transform* under) -> GameObject& {
            // Passing false makes the copy of a template an ordinary object that can run.
            GameObject& to = create(from.name, under, false);
            if (!top) top = &to;
            to.tag = from.tag;
            to.layer = from.layer;
            to.activeSelf_ = from.activeSelf_;
            map.copies[&from] = &to;
            for (const auto& component : from.components()) {
                // The new object's constructor has already made its transform, so that one is
                // filled in instead of adding a second.
                Component* made = component.get() == from.transform_
                                      ? to.transform_
                                      : to.AddComponent(component->type());
                // A type that cannot be created is left out of the map too, so references to that
                // component keep pointing at the original.
                if (!made) continue;
                copyFields(*component, *made);
                made->enabled_ = component->enabled_;
                map.copies[component.get()] = made;
                map.components.push_back({component.get(), made});
            }
            // A copy placed inside its own original is not part of what it copies.
            for (Transform* child : from.transform().children())
                if (&child->gameObject() != top) clone(child->gameObject(), to.transform_);
            return to;
        };
        copy = &clone(original, parent);
        for (auto& [from, to] : map.components)
            for (const auto& field : to->type().fields)
                forEachReference(
                    *field.type, field.in(to), [&](const ValueType& type, void* value) {
                        // A null or dead reference resolves to null, which is not a key in the
                        // map, and stays unchanged.
                        auto found = map.copies.find(Object::resolve(type.getReference(value)));
                        if (found != map.copies.end()) type.setReference(value, found->second);
                    });
    }
    // Wakes the copy only now, when its fields and references are complete.
    copy->refreshActivation();
    return *copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    GameObject* copy;
    {
        // Placed before it wakes, so that Awake sees where it is.
        Construction quiet(*this);
        // The refreshActivation at the end of this call returns early while the Construction above
        // is open.
        copy = &Instantiate(original, parent);
        copy->transform().setPositionAndRotation(position, rotation);
    }
    copy->refreshActivation();
    return *copy;
}

// --- destroying ---------------------------------------------------------------------------

void Scene::Destroy(GameObject& object, float delay) {
    // Queues a handle, so a target that is freed before its turn resolves to null. A delay of zero
    // or less means the end of this frame.
    if (delay > 0)
        destroyLater_.push_back({object.handle(), engine_.time().gameTimeExact() + delay});
    else
        destroyNow_.push_back(object.handle());
}

void Scene::Destroy(Component& component, float delay) {
    // The game object keeps a plain pointer to its transform and uses it unchecked, so the two
    // must live equally long.
    if (&component == &component.gameObject().transform()) {
        engine_.log().warning("a transform cannot be destroyed; destroy its game object instead");
        return;
    }
    if (delay > 0)
        destroyLater_.push_back({component.handle(), engine_.time().gameTimeExact() + delay});
    else
        destroyNow_.push_back(component.handle());
}

// Leaves OnDestroy to the caller, so that an object can disable all its components before the
// first of them hears that it is destroyed.
void Scene::teardown(Component& component) {
    component.destroying_ = true;
    scheduler_.stopAllOf(component);
    scheduler_.forgetCalls(component);
    if (component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
}

void Scene::teardown(GameObject& object) {
    // An object queued twice, or both directly and through its parent, gets its hooks only once.
    if (object.destroying_) return;
    object.destroying_ = true;
    const auto children = object.transform().children();
    // Children finish first: for root/child/leaf, OnDestroy reaches leaf, then child, then root.
    for (Transform* child : children) teardown(child->gameObject());
    for (std::size_t i = 0; i < object.components_.size(); ++i) teardown(*object.components_[i]);
    // A component that never had Awake gets no OnDestroy.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (object.components_[i]->awakened_) object.components_[i]->OnDestroy();
    object.activeInHierarchy_ = false;
}

void Scene::endOfFrame() {
    const double now = engine_.time().gameTimeExact();
    for (auto& later : destroyLater_)
        if (later.due <= now) {
            destroyNow_.push_back(later.target);
            // The null handle marks the entry for the erase below. At time 12.6 an entry due at
            // 12.5 moves over, and one due at 13.0 stays.
            later.target = {};
        }
    std::erase_if(destroyLater_,
                  [](const DelayedDestroy& later) { return later.target.index == 0; });
    if (destroyNow_.empty()) return;

    // Destroying may ask for more destroys (an OnDestroy destroying another object).
    while (!destroyNow_.empty()) {
        const auto batch = std::move(destroyNow_);
        destroyNow_.clear();
        for (ObjectHandle handle : batch) {
            // If the target is already gone this is null, both casts give null and the handle is
            // skipped.
            Object* target = Object::resolve(handle);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                if (object->destroying_) continue;
                teardown(*object);
                // Only the top of the subtree is unlinked; its descendants are freed along with
                // it.
                if (Transform* parent = object->transform().parent())
                    std::erase(parent->children_, &object->transform());
                else
                    std::erase(roots_, &object->transform());
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                if (component->destroying_) continue;
                teardown(*component);
                if (component->awakened_) component->OnDestroy();
            }
        }
    }
    // The object's flag also catches a component that was added by one of the object's own
    // OnDestroy hooks.
    auto dying = [](Component* component) {
        return component->destroying_ || component->gameObject().destroying_;
    };
    // The lists do not own their components, so the pointers must go before the components are
    // freed below.
    for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_, &pendingStart_})
        std::erase_if(*list, dying);
    // Dying objects take their components with them, so only the survivors are trimmed one by one.
    for (auto& object : objects_)
        if (!object->destroying_)
            std::erase_if(object->components_, [](const auto& c) { return c->destroying_; });
    std::erase_if(objects_, [](const auto& object) { return object->destroying_; });
}

// Runs the teardown hooks but frees no objects; they stay allocated, marked as destroying, until
// the destructor clears objects_.
void Scene::unload() {
    if (unloading_) return;
    unloading_ = true;
    const auto roots = roots_;
    for (Transform* root : roots) teardown(root->gameObject());
    scheduler_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    lateUpdaters_.clear();
    pendingStart_.clear();
    destroyNow_.clear();
    destroyLater_.clear();
}

// --- the frame ----------------------------------------------------------------------------

void Scene::activate() {
    // A root made by an Awake during this walk is woken by create, so the copy need not contain
    // it.
    const auto roots = roots_;
    for (Transform* root : roots) root->gameObject().refreshActivation();
}

void Scene::runPendingStarts() {
    // By index: a Start may make objects whose components then ask for their own Start.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i];
        // An object switched off and on again before its first Start may have asked twice, and
        // started_ lets only one through. One that is off now is skipped, and becomeActive asks
        // again for it later.
        if (component->started_ || !component->isActiveAndEnabled()) continue;
        component->started_ = true;
        component->Start();
    }
    pendingStart_.clear();
}

template <class Call>
void Scene::runHook(std::vector<Component*>& list, Call call) {
    // Components added during the pass wait for the next frame. A live component is enabled on
    // an active object and not being destroyed: its own flag answers without a visit to its
    // object.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        // A Destroy called from a hook only queues its target, so the pointers further on stay
        // valid during the pass.
        Component* component = list[i];
        if (component->started_ && component->live_) call(*component);
    }
}

void Scene::fixedUpdate() {
    runHook(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
}

void Scene::systemsFixedStep(float step) {
    // The size is read again each turn, so a system added by a step is still reached in this pass,
    // unlike a component in runHook.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->fixedStep(step);
}

void Scene::update() {
    runHook(updaters_, [](Component& c) { c.Update(); });
}

void Scene::lateUpdate() {
    runHook(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

void Scene::systemsLateUpdate(float deltaTime) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->lateUpdate(deltaTime);
}

void Scene::applicationPause(bool paused) {
    for (GameObject* object : objectsInHierarchyOrder()) {
        // The list was made before the first hook ran, so an object that a hook has switched off
        // since is skipped here.
        if (!object->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i)
            if (object->components_[i]->live_) object->components_[i]->OnApplicationPause(paused);
    }
}

// --- searching ----------------------------------------------------------------------------

template <class Test>
GameObject* Scene::firstActive(Test test) const {
    GameObject* found = nullptr;
    visitInHierarchyOrder([&](GameObject& object) {
        // The visitor returns false to go on and true to end the walk at the first match.
        if (!object.activeInHierarchy() || !test(object)) return false;
        found = &object;
        return true;
    });
    return found;
}

std::vector<GameObject*> Scene::objectsInHierarchyOrder() const {
    std::vector<GameObject*> ordered;
    ordered.reserve(objects_.size());
    visitInHierarchyOrder([&](GameObject& object) {
        ordered.push_back(&object);
        return false;
    });
    return ordered;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    // Without its slash, "/Canvas/Menu" looks for "Menu" under roots named "Canvas", while "/Menu"
    // becomes a plain name that matches at any depth.
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    if (const auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Transform* root : roots_) {
            if (root->gameObject().name != rootName) continue;
            Transform* found = root->Find(nameOrPath.substr(slash + 1));
            // Roots may share a name, so a missing or inactive result under one root moves the
            // search on to the next.
            if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
        return nullptr;
    }
    return firstActive([&](const GameObject& object) { return object.name == nameOrPath; });
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    return firstActive([&](const GameObject& object) { return object.tag == tag; });
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    visitInHierarchyOrder([&](GameObject& object) {
        if (object.activeInHierarchy() && object.tag == tag) found.push_back(&object);
        return false;
    });
    return found;
}

}  // namespace engine
