#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// Commands bound to pressing and releasing an element: hold-to-act buttons set up in a
// scene file (a throttle button calling BikeAccelForward 1 on down and 0 on up).
class EventTrigger : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    UiEvent<> pointerDown;
    UiEvent<> pointerUp;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    static void describe(Describe<EventTrigger>& d);
};

}  // namespace engine
