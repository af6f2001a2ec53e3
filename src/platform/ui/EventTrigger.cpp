/*
 * Passes presses and releases on to the commands bound in scene data, naming itself as the event's
 * owner and dropping the pointer's position and id.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::describe(Describe<EventTrigger>& d) {
    d.field("pointerDown", &EventTrigger::pointerDown).field("pointerUp", &EventTrigger::pointerUp);
}

void EventTrigger::OnPointerDown(const PointerEvent&) {
    pointerDown.Invoke(*this);
}

void EventTrigger::OnPointerUp(const PointerEvent&) {
    pointerUp.Invoke(*this);
}

}  // namespace engine
