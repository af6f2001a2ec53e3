#pragma once

#include "platform/core/Component.h"

namespace engine {

template <class T>
class Describe;

// The base of the widgets a player works: they take input only while interactable and
// live (enabled, on an active object).
class Selectable : public Behaviour {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    static void describe(Describe<Selectable>& d);

protected:
    Selectable() = default;
};

}  // namespace engine
