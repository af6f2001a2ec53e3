/*
 * Routes pointer clicks through Click(), which invokes onClick only while the button is
 * interactable and tells its caller whether it did.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::describe(Describe<Button>& d) {
    d.inherit<Selectable>().field("onClick", &Button::onClick);
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke(*this);
    return true;
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace engine
