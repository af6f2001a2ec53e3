/*
 * Gives components their pooled memory, their way to the owning object, scene and engine, and the
 * switch between live and not live. Sequences and delayed calls go to the scene's scheduler, while
 * commands are looked up by name in the component's type. Nearly all of it goes through
 * gameObject_ or type_, which start null and must be set first.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SlabPool.h"

namespace engine {

namespace {

SlabPool& componentPool() {
    // Never destroyed: a component of a static object may go after every other static.
    static SlabPool& pool = *new SlabPool(16, 1024);
    return pool;
}

}  // namespace

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return componentPool().allocate(size);
}

// The virtual destructor makes size that of the object's real type, even when it is deleted
// through a Component pointer, so it matches the size given to allocate.
void Component::operator delete(void* memory, std::size_t size) noexcept {
    componentPool().release(memory, size);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
Engine& Component::engine() const {
    return gameObject_->scene().engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::setEnabledFlag(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // While the scene is being constructed only the flag changes: no event is sent and no hook
    // runs.
    if (scene().constructing()) return;
    if (auto* events = engine().events()) events->enabledChanged(*this, on);
    if (!gameObject_->activeInHierarchy() || destroying_) return;
    if (on && !live_) {
        // Set before the hook runs, so that a hook which switches the component again sees the new
        // state.
        live_ = true;
        OnEnable();
        if (!started_) scene().requestStart(*this);
    } else if (!on && live_) {
        live_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
    // A dying component is freed at the end of the frame; nothing could stop its sequence then.
    if (destroying_ || gameObject_->destroying_) return {};
    return scene().scheduler().start(*this, std::move(sequence));
}

void Component::StopCoroutine(SequenceHandle handle) {
    scene().scheduler().stop(handle);
}

void Component::StopAllCoroutines() {
    scene().scheduler().stopAllOf(*this);
}

void Component::Invoke(std::string_view command, float delay) {
    if (const CommandInfo* info = type_->command(command);
        info && info->argument == ArgumentKind::None) {
        scene().scheduler().invoke(*this, *info, delay);
        return;
    }
    engine().log().warning("Invoke: " + type_->name + " has no command \"" + std::string(command) +
                           "\" without arguments");
}

void Component::CancelInvoke(std::string_view command) {
    scene().scheduler().cancelInvoke(*this, command);
}

void Component::CancelInvoke() {
    scene().scheduler().cancelInvoke(*this, {});
}

bool Component::IsInvoking(std::string_view command) const {
    return scene().scheduler().isInvoking(*this, command);
}

bool Component::runCommand(std::string_view command, const CommandArgument& argument) {
    const CommandInfo* info = type_->command(command);
    // This check must come before run: the wrappers made by Describe read the argument with
    // std::get, which throws if the variant holds another kind. The default argument holds no
    // value, so it fits only commands of kind None.
    if (!info || !info->accepts(argument)) return false;
    if (auto* events = engine().events()) events->commandCalled(*this, command);
    info->run(*this, argument);
    return true;
}

}  // namespace engine
