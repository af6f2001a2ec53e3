#include "level/Checkpoints.h"

#include "platform/physics/Collider.h"

namespace {

void setActive(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t index,
               bool on) {
    if (index >= list.size()) return;
    if (engine::GameObject* object = list[index].get()) object->SetActive(on);
}

}  // namespace

void Checkpoints::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Helicopter")) StartCoroutine(advance());
}

engine::Sequence Checkpoints::advance() {
    setActive(checkPoints, 1, true);
    co_await engine::wait(0.01f);
    setActive(checkPoints, 0, false);
}

void Checkpoints::describe(engine::Describe<Checkpoints>& d) {
    d.field("checkPoints", &Checkpoints::checkPoints);
}

ENGINE_REGISTER_COMPONENT(Checkpoints);
