#pragma once

#include "platform/core/GameObject.h"

namespace engine {

// The nearest object at or above `from` with a live component handling H: the one a pointer
// event on `from` goes to.
template <class H>
GameObject* handlerAbove(GameObject* from) {
    for (Transform* at = from ? &from->transform() : nullptr; at; at = at->parent()) {
        GameObject& object = at->gameObject();
        for (const auto& component : object.components())
            if (dynamic_cast<H*>(component.get()) && component->isActiveAndEnabled())
                return &object;
    }
    return nullptr;
}

}  // namespace engine
