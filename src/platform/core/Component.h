#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/Command.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Scene;
class Transform;
struct Collision;
struct ComponentType;
struct RenderImage;

// Base of everything attached to a game object. The engine calls the hooks below from its
// one frame loop (Engine::frame lists the order).
class Component : public Object {
public:
    ~Component() override;

    // Components come from a pool of slabs: those made one after another lie side by side for
    // the update passes, and objects made and destroyed in play reuse their memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const ComponentType& type() const { return *type_; }

    // Only behaviours can be switched off; every other component is always enabled.
    bool enabled() const { return enabled_; }
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    // Lifecycle. Awake once when the object first becomes active; OnEnable/OnDisable as the
    // component becomes live or stops being live; Start once before its first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Physics notifications, after the physics step of a fixed step. Sent to every component
    // of the object, enabled or not.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // After the object's camera has rendered (image effects).
    virtual void OnRenderImage(RenderImage& /*image*/) {}

    // Finding things, as seen from this component.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // Timed sequences: the sequence starts at once and runs to its first wait.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();

    // Delayed calls of this component's own commands by name, in scaled game time.
    void Invoke(std::string_view command, float delay);
    void CancelInvoke(std::string_view command);
    void CancelInvoke();
    bool IsInvoking(std::string_view command) const;

    // Runs a registered command now (buttons, scripts, delayed calls go through here).
    // Returns false if this type has no such command or the argument does not fit.
    bool runCommand(std::string_view command, const CommandArgument& argument = {});

protected:
    Component() = default;
    void setEnabledFlag(bool on);

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool destroying_ = false;
};

// A component that can be switched on and off. A disabled behaviour gets no updates; its
// sequences and delayed calls run on.
class Behaviour : public Component {
public:
    void setEnabled(bool on) { setEnabledFlag(on); }
};

}  // namespace engine
