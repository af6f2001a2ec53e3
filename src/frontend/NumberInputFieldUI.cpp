/*
 * Configures the assigned input field for whole numbers once at start, then logs its text each
 * time the change command runs.
 */
#include "frontend/NumberInputFieldUI.h"

#include "platform/ui/InputField.h"

ENGINE_REGISTER_COMPONENT(NumberInputFieldUI);

void NumberInputFieldUI::describe(engine::Describe<NumberInputFieldUI>& d) {
    d.field("inputField", &NumberInputFieldUI::inputField)
        .command("OnValueChanged", &NumberInputFieldUI::OnValueChanged);
}

void NumberInputFieldUI::Start() {
    // Without an assigned field the component does nothing, here and in the change command.
    if (!inputField) return;
    inputField->contentType = engine::ContentType::IntegerNumber;
    inputField->keyboardType = engine::KeyboardType::NumberPad;
}

void NumberInputFieldUI::OnValueChanged() {
    if (inputField) engine().log().info("Current number: " + inputField->text());
}
