#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

// A scene reference may be unset, point at a destroyed object or index past the end of its
// list. The game skips what is missing so that the rest of a step still runs: each of these
// reads a missing reference as nothing to do.

template <class T>
T* entry(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

inline void setActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
inline void setActive(const Ref<GameObject>& object, bool on) {
    setActive(object.get(), on);
}

template <class T>
T* componentOn(const GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
void enableOn(const GameObject* object, bool on) {
    if (T* component = componentOn<T>(object)) component->setEnabled(on);
}

}  // namespace engine
