#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Scheduler.h"

namespace engine {

class Engine;

// One loaded scene: its objects (in creation order), its root objects (in hierarchy order),
// object templates, the timed sequences of its components and its systems (physics, ...).
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }
    Scheduler& scheduler() { return scheduler_; }

    // A new active root object (or a child of parent).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A template: kept for Instantiate, never active, never found by searches.
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);

    // Copies an object with its whole subtree; references from inside the copy to inside the
    // original are remapped to the copies. The copy is active if the original's flag says so.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    // Destroys at the end of this frame, or after delay seconds of scaled time.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);

    // Searches over active objects unless told otherwise, in hierarchy order.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Every non-template object, depth first from the roots in order.
    std::vector<GameObject*> objectsInHierarchyOrder() const;
    // The same order without a list: visit(GameObject&) returns true to stop there. Returns
    // whether a visit stopped. The visit must not change the hierarchy.
    template <class Visit>
    bool visitInHierarchyOrder(Visit&& visit) const;
    const std::vector<Transform*>& roots() const { return roots_; }

    // A system of this scene, made on first use (physics world, animation, ...).
    template <class S>
    S& system();
    template <class S>
    S* findSystem() const;

    // Engine entry points, in frame order.
    void activate();  // after loading: Awake/OnEnable for everything active
    void runPendingStarts();
    void fixedUpdate();
    void systemsFixedStep(float step);
    void update();
    void lateUpdate();
    void systemsLateUpdate(float deltaTime);
    void endOfFrame();  // due destroys
    void applicationPause(bool paused);
    void unload();  // OnDisable/OnDestroy for everything, sequences ended

    // While a scene file or a copy is being built no lifecycle call runs.
    class Construction {
    public:
        explicit Construction(Scene& scene) : scene_(scene) { ++scene_.constructing_; }
        ~Construction() { --scene_.constructing_; }

    private:
        Scene& scene_;
    };
    bool constructing() const { return constructing_ > 0; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& create(std::string name, Transform* parent, bool isTemplate);
    void attach(Component& component);
    void requestStart(Component& component) { pendingStart_.push_back(&component); }
    void teardown(GameObject& object);
    void teardown(Component& component);
    void free(GameObject& object);
    void rootsChanged(Transform& transform, Transform* oldParent);
    template <class Call>
    void runHook(std::vector<Component*>& list, Call call);
    template <class Visit>
    static bool visitFrom(const Transform& at, Visit& visit);
    template <class Test>
    GameObject* firstActive(Test test) const;

    struct DelayedDestroy {
        ObjectHandle target;
        double due;
    };

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_, pendingStart_;
    std::vector<ObjectHandle> destroyNow_;
    std::vector<DelayedDestroy> destroyLater_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    int constructing_ = 0;
    bool unloading_ = false;
};

template <class Visit>
bool Scene::visitFrom(const Transform& at, Visit& visit) {
    if (visit(at.gameObject())) return true;
    for (const Transform* child : at.children())
        if (visitFrom(*child, visit)) return true;
    return false;
}

template <class Visit>
bool Scene::visitInHierarchyOrder(Visit&& visit) const {
    for (const Transform* root : roots_)
        if (visitFrom(*root, visit)) return true;
    return false;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    visitInHierarchyOrder([&](GameObject& object) {
        if (!includeInactive && !object.activeInHierarchy()) return false;
        found = object.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    visitInHierarchyOrder([&](GameObject& object) {
        if (!includeInactive && !object.activeInHierarchy()) return false;
        for (const auto& component : object.components())
            if (T* match = componentAs<T>(*component)) found.push_back(match);
        return false;
    });
    return found;
}

template <class S>
S& Scene::system() {
    if (S* existing = findSystem<S>()) return *existing;
    auto made = std::make_unique<S>(*this);
    S& result = *made;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(made));
    return result;
}

template <class S>
S* Scene::findSystem() const {
    for (const auto& [type, system] : systems_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
    return nullptr;
}

template <class T>
T* Component::FindObjectOfType(bool includeInactive) const {
    return scene().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::FindObjectsOfType(bool includeInactive) const {
    return scene().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
