/*
 * Starts a short coroutine when a collider tagged Helicopter enters, switching entry 1 on and,
 * 0.01 seconds of game time later, entry 0 off. Other colliders are ignored.
 */
#include "level/Checkpoints.h"

#include "platform/core/SceneReferences.h"
#include "platform/physics/Collider.h"

using engine::entry;
using engine::setActive;

void Checkpoints::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Helicopter")) StartCoroutine(advance());
}

engine::Sequence Checkpoints::advance() {
    setActive(entry(checkPoints, 1), true);
    co_await engine::wait(0.01f);
    setActive(entry(checkPoints, 0), false);
}

void Checkpoints::describe(engine::Describe<Checkpoints>& d) {
    d.field("checkPoints", &Checkpoints::checkPoints);
}

ENGINE_REGISTER_COMPONENT(Checkpoints);
