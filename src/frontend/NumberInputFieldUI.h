#pragma once

#include "platform/core/Core.h"

namespace engine {
class InputField;
}

// Turns the input field beside it into a numbers-only field with the number pad.
class NumberInputFieldUI : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> inputField;

    static void describe(engine::Describe<NumberInputFieldUI>& d);

    void Start() override;

    void OnValueChanged();
};
