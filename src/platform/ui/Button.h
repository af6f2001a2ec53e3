#pragma once

#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A push button: a click runs onClick.
class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    // Presses it as a player would (scripts, the developer console). False, and nothing
    // runs, while the button is not interactable.
    bool Click();

    void OnPointerClick(const PointerEvent& event) override;

    static void describe(Describe<Button>& d);
};

}  // namespace engine
