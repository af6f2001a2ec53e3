/*
 * Describes the interactable flag, which Slider takes in by inheriting this description.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Describe.h"

namespace engine {

void Selectable::describe(Describe<Selectable>& d) {
    d.field("interactable", &Selectable::interactable);
}

}  // namespace engine
